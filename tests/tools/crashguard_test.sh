#!/bin/bash
# Checks that a crashing or hanging test process ends at once with one short message and a
# non-zero exit, for each kind of failure, also in a sanitizer build (whose reports must stay).
#   crashguard_test.sh CRASHING-TEST-BINARY SANITIZED(0|1)
set -uo pipefail
binary=$1
sanitized=$2
out=$(mktemp)
trap 'rm -f "$out"' EXIT
failures=0

# expect KIND PATTERN: runs the binary with KELVARA_CRASH=KIND and checks how it ended.
expect() {
    local kind=$1 pattern=$2 rc
    # At most 1 MB is kept, so an endless report cannot fill the disk.
    KELVARA_CRASH=$kind KELVARA_TEST_CLASS_TIMEOUT=2 QT_QPA_PLATFORM=offscreen \
        timeout -s KILL 30 "$binary" 2>&1 | head -c 1000000 >"$out"
    rc=${PIPESTATUS[0]}
    local size
    size=$(stat -c %s "$out")
    if [ "$rc" -eq 0 ] || [ "$rc" -eq 137 ]; then
        echo "$kind: exit code $rc (0 = not failed, 137 = still running after 30 s)"
        failures=$((failures + 1))
    elif [ "$size" -ge 1000000 ]; then
        echo "$kind: $size bytes of output"
        failures=$((failures + 1))
    elif ! grep -qE "$pattern" "$out"; then
        echo "$kind: no line matching '$pattern' in:"
        head -c 4000 "$out"
        failures=$((failures + 1))
    fi
}

if [ "$sanitized" = 1 ]; then
    expect segv 'AddressSanitizer: SEGV'
    expect thread 'AddressSanitizer: SEGV'
    expect overflow 'AddressSanitizer: stack-overflow'
else
    expect segv '^FAIL!  : CrashingTest::crashes\(\) ended by signal 11 \(SIGSEGV\)$'
    expect thread '^FAIL!  : CrashingTest::crashes\(\) ended by signal 11 \(SIGSEGV\)$'
    expect overflow '^FAIL!  : CrashingTest::crashes\(\) ended by signal 11 \(SIGSEGV\)$'
fi
expect abort '^FAIL!  : CrashingTest::crashes\(\) ended by signal 6 \(SIGABRT\)$'
expect hang '^FAIL!  : CrashingTest::crashes\(\) timed out: the test class ran longer than 2 s$'
exit "$failures"
