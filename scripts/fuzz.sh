#!/bin/bash
# Builds the libFuzzer targets with clang and runs them side by side for a short while: the table
# engine (fuzz_table), the configuration merge (fuzz_config) and the conversion of an old table
# (fuzz_conversion). Seeds come from sound tables (written by the engine and by python3-dbf), the
# configuration files in fuzz/config/ and the reproducers kept in fuzz/corpus/.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET[:PROCESSES]...]
#
# A target runs in one process unless PROCESSES says more. FUZZ_RUNS=N runs each target until N
# executions in all, however long that takes, instead of for a time. Every target runs in
# libFuzzer's fork mode, which goes on after a failing input; each failing input is kept in
# build-fuzz/fuzz-crashes/ and fails the script at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_table fuzz_config fuzz_conversion)
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKELVARA_FUZZ=ON -DKELVARA_SANITIZE=ON >/dev/null
cmake --build "$build" --target fuzz_seeds "${targets[@]%%:*}"

tables=$build/fuzz-tables
crashes=$build/fuzz-crashes
rm -rf "$tables" "$crashes"
mkdir -p "$tables" "$crashes"
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
"$build/fuzz/fuzz_seeds" "$tables"
/usr/bin/python3 fuzz/foreign_seeds.py "$tables"
for target in fuzz_table fuzz_conversion; do
    /usr/bin/python3 fuzz/pack_seeds.py "$build/$target-corpus" "$tables"/*.dbf
done
/usr/bin/python3 fuzz/pack_config_seeds.py "$build/fuzz_config-corpus" fuzz/config/*.fpw

if [ -n "${FUZZ_RUNS:-}" ]; then
    limit=(-runs="$FUZZ_RUNS")
else
    limit=(-max_total_time="$seconds")
fi
pids=()
for request in "${targets[@]}"; do
    target=${request%%:*}
    processes=1
    [ "$request" = "$target" ] || processes=${request#*:}
    corpus=$build/$target-corpus
    mkdir -p "$corpus"
    cp "fuzz/corpus/$target"/* "$corpus"/ 2>/dev/null || true
    "$build/fuzz/$target" -fork="$processes" -ignore_crashes=1 "${limit[@]}" -max_len=16384 \
        -timeout=20 -dict=fuzz/xbase.dict -artifact_prefix="$crashes/$target-" "$corpus" \
        >"$build/$target.log" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=$?
done

# The executions each target made, from the last progress line of its log.
for request in "${targets[@]}"; do
    target=${request%%:*}
    processes=1
    [ "$request" = "$target" ] || processes=${request#*:}
    runs=$(grep -oE '^#[0-9]+:' "$build/$target.log" | tail -1 | tr -d '#:')
    time=$(grep -oE '^INFO: exiting: [0-9]+ time: [0-9]+s' "$build/$target.log" | grep -oE '[0-9]+s$' |
        tr -d s)
    echo "$target: ${runs:-0} executions in ${time:-?} s on $processes processes," \
        "$(( ${runs:-0} / ${time:-1} / processes )) per second per process"
done
found=$(ls "$crashes")
if [ "$status" -ne 0 ] || [ -n "$found" ]; then
    echo "fuzz: failing inputs are in $crashes/ (logs in $build/*.log):" >&2
    echo "$found" >&2
    exit 1
fi
