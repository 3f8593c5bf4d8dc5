# Sourced by the CI and test scripts: `stage NAME COMMAND...` runs one stage and prints its
# duration, also when it fails.
stage() {
    local name=$1
    shift
    local start=$SECONDS status=0
    echo "=== stage: $name"
    "$@" || status=$?
    echo "=== stage: $name: $((SECONDS - start)) s$([ "$status" -eq 0 ] || echo ", FAILED ($status)")"
    return "$status"
}
