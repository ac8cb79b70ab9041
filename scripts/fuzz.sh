#!/bin/bash
# Builds the libFuzzer targets with clang and runs each for a short while: the table engine
# (fuzz_table), the configuration merge (fuzz_config) and the conversion of an old table
# (fuzz_conversion). Seeds come from sound tables (written by the engine and by python3-dbf), the
# configuration files in fuzz/config/ and the reproducers kept in fuzz/corpus/.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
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
cmake --build "$build" --target fuzz_seeds "${targets[@]}"

tables=$build/fuzz-tables
rm -rf "$tables"
mkdir -p "$tables"
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
"$build/fuzz/fuzz_seeds" "$tables"
/usr/bin/python3 fuzz/foreign_seeds.py "$tables"
for target in fuzz_table fuzz_conversion; do
    /usr/bin/python3 fuzz/pack_seeds.py "$build/$target-corpus" "$tables"/*.dbf
done
/usr/bin/python3 fuzz/pack_config_seeds.py "$build/fuzz_config-corpus" fuzz/config/*.fpw
for target in "${targets[@]}"; do
    corpus=$build/$target-corpus
    mkdir -p "$corpus" "$build/fuzz-crashes"
    cp "fuzz/corpus/$target"/* "$corpus"/ 2>/dev/null || true
    echo "== $target"
    status=0
    "$build/fuzz/$target" -max_total_time="$seconds" -max_len=16384 -timeout=20 \
        -dict=fuzz/xbase.dict -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-crashes/$target-" "$corpus" >"$build/$target.log" 2>&1 ||
        status=$?
    grep -E "^(stat::number_of_executed_units|stat::average_exec_per_sec|SUMMARY)" \
        "$build/$target.log" || true
    if [ "$status" -ne 0 ]; then
        tail -40 "$build/$target.log" >&2
        echo "fuzz: $target failed; the input is in $build/fuzz-crashes/" >&2
        exit 1
    fi
done
