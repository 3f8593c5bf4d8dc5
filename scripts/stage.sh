# Sourced by the CI and test scripts (which run with `set -euo pipefail`): `stage NAME COMMAND...`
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
