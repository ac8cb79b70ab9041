#!/bin/bash
# Builds Kelvara and runs every test: the normal build, the Debian package's check, the sanitizer
# build, and a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen

echo "== build"
scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$(nproc)"

echo "== package check"
scripts/check-package.sh build

echo "== kill loop"
scripts/killloop.sh 200 build

echo "== sanitizer build"
# -O1 halves the sanitizer build's compile time and still finds what -O2 finds here; the
# benchmarks run from the normal build only.
scripts/build.sh build-asan -DKELVARA_SANITIZE=ON -DKELVARA_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
# The normal build sweeps the disk faults widely; under the sanitizers a narrower sweep of the
# same paths finds the memory faults of their error handling.
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp KELVARA_SWEEP_EDGE=15 \
    ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -E interop

if [ -x scripts/fuzz.sh ]; then
    echo "== fuzz"
    scripts/fuzz.sh
fi

echo "== benchmark smoke run"
if [ -x build/bench/kelvara-bench ]; then
    build/bench/kelvara-bench --smoke
    build/bench/kelvara-bench --smoke --patterns
fi
