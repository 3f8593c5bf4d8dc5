# Sourced by the CI, test and demo scripts (which run with `set -euo pipefail`): `stage NAME COMMAND...`
# runs one stage and prints its duration, also when it fails. The command runs in this shell with
# errexit in force, also inside shell functions, so the first failing command of a stage fails it
# (and the script, whose EXIT trap then cleans up).
stage() {
    local stage_name=$1 stage_start=$SECONDS
    shift
    echo "=== stage: $stage_name"
    set -E
    trap 'echo "=== stage: $stage_name: $((SECONDS - stage_start)) s, FAILED ($?)"; trap - ERR' ERR
    "$@"
    trap - ERR
    echo "=== stage: $stage_name: $((SECONDS - stage_start)) s"
}

# Parallel jobs of builds and test runs: every core, unless QHN_JOBS says how many (a machine
# shared with other work, or a laptop that should stay usable).
jobs=${QHN_JOBS:-$(nproc)}
case "$jobs" in
'' | *[!0-9]* | 0)
    echo "QHN_JOBS must be a positive number of jobs, not '$jobs'" >&2
    exit 2
    ;;
esac
