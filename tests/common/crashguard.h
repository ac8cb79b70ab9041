#pragma once

namespace kelvara::test {

// Ends the test process at once when a test crashes or a test class overruns its time: one line
// on stderr naming the test, then _exit with 128 + the signal number. Qt's own crash handler is
// turned off (-nocrashhandler), since from the second qExec on it chains to itself and repeats
// its message for ever. Signals that already have a handler (the sanitizers') keep it.
void installCrashGuard();

// Arms the watchdog for one test class; disarms it when it goes out of scope. A limit of 0 seconds
// arms nothing.
class TestClassWatchdog {
public:
    TestClassWatchdog(const char* className, unsigned seconds);
    ~TestClassWatchdog();
    TestClassWatchdog(const TestClassWatchdog&) = delete;
    TestClassWatchdog& operator=(const TestClassWatchdog&) = delete;
};

} // namespace kelvara::test
