#!/bin/bash
# Simulates power cuts at every disk call of every save path, seed after seed, in parallel
# processes, until at least the given number of cuts has run: scripts/powercuts.sh [CUTS] [JOBS].
# Each seed cuts every call of every path once (KELVARA_SWEEP_ALL); the test prints each failure.
set -euo pipefail
cd "$(dirname "$0")/.."
cuts=${1:-100000}
jobs=${2:-8}
test=build/tests/test_diskfaults
[ -x "$test" ] || { echo "build $test first (cmake --build build --target test_diskfaults)" >&2; exit 2; }
per_seed=$(KELVARA_SWEEP_ALL=1 KELVARA_TESTS=PowerCutTest "$test" 2>&1 |
    sed -n 's/.* \([0-9]*\) power cuts simulated.*/\1/p')
[ -n "$per_seed" ] || { echo "the power cut test failed on seed 1" >&2; exit 1; }
seeds=$(((cuts - 1) / per_seed))
each=$(((seeds + jobs - 1) / jobs))
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
for ((j = 0; j < jobs; j++)); do
    first=$((2 + j * each))
    KELVARA_SWEEP_ALL=1 KELVARA_TEST_CLASS_TIMEOUT=0 QTEST_FUNCTION_TIMEOUT=86400000 \
        KELVARA_POWERCUT_SEEDS=$first:$each \
        KELVARA_TESTS=PowerCutTest "$test" >"$logs/$j.log" 2>&1 &
done
failed=0
wait
total=$per_seed
for log in "$logs"/*.log; do
    if grep -aq '^FAIL' "$log"; then
        grep -a '^FAIL' -A4 "$log"
        failed=1
    fi
    n=$(sed -n 's/.* \([0-9]*\) power cuts simulated.*/\1/p' "$log")
    [ -n "$n" ] || failed=1
    total=$((total + ${n:-0}))
done
echo "$total power cuts simulated over $((1 + jobs * each)) seeds; $([ $failed = 0 ] && echo 'every one survived' || echo 'some FAILED')"
exit $failed
