#!/bin/bash
# Configures and builds one build folder: build.sh DIR [cmake options...] [-- targets...]
# Without targets it builds everything.
set -euo pipefail
dir=$1; shift
options=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
[ $# -gt 0 ] && shift
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cd "$(dirname "$0")/.."
# Line tables only (-g1): stack traces and profiles keep their source lines, and the build takes a
# third less time than with full debug information. A caller's own flags come later and win.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "${options[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
