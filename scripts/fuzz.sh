#!/bin/bash
# Builds the table engine's libFuzzer target with clang and runs it for a short while on seeds
# made from sound tables (written by the engine and by python3-dbf) plus fuzz/corpus/.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKELVARA_FUZZ=ON -DKELVARA_SANITIZE=ON >/dev/null
cmake --build "$build" --target fuzz_table fuzz_seeds

tables=$build/fuzz-tables
corpus=$build/fuzz-corpus
rm -rf "$tables"
mkdir -p "$tables" "$corpus"
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
"$build/fuzz/fuzz_seeds" "$tables"
/usr/bin/python3 fuzz/foreign_seeds.py "$tables"
/usr/bin/python3 fuzz/pack_seeds.py "$corpus" "$tables"/*.dbf
cp fuzz/corpus/* "$corpus"/ 2>/dev/null || true

mkdir -p "$build/fuzz-crashes"
"$build/fuzz/fuzz_table" -max_total_time="$seconds" -max_len=16384 -timeout=20 \
    -artifact_prefix="$build/fuzz-crashes/" "$corpus"
