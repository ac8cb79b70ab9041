/*
 * Names the running test on stderr when a fatal signal or the time limit ends the process. The
 * watchdog leaves the class name and limit in static variables and starts an alarm; the signal
 * handler reads them and adds QTest's current function. The handler's own output uses write and
 * stack buffers, because a crash may have left the heap or stdio unusable.
 */
#include "crashguard.h"

#include <QTest>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace kelvara::test {
namespace {

// Read by the signal handler, so plain storage that needs no allocation.
char currentClass[128];
unsigned currentLimit;

void put(const char* text) {
    const ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
    static_cast<void>(ignored);
}

void putNumber(unsigned number) {
    // Filled from the end backwards: 300 is stored as 0, 0, 3 and reads 300. Twelve characters
    // hold the ten digits of a 32-bit number and the terminator.
    char digits[12];
    char* first = digits + sizeof digits;
    *--first = '\0';
    // The body runs at least once, so 0 prints as "0".
    do {
        *--first = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    put(first);
}

const char* signalName(int signum) {
    switch (signum) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    default:
        return "SIGALRM";
    }
}

void putTestName() {
    put(currentClass[0] != '\0' ? currentClass : "(no test class)");
    // QTest keeps the running function's name in a static pointer; reading it is safe here.
    if (const char* function = QTest::currentTestFunction()) {
        put("::");
        put(function);
        put("()");
    }
}

[[noreturn]] void onFatalSignal(int signum) {
    put("FAIL!  : ");
    putTestName();
    if (signum == SIGALRM) {
        put(" timed out: the test class ran longer than ");
        putNumber(currentLimit);
        put(" s\n");
    } else {
        put(" ended by signal ");
        putNumber(static_cast<unsigned>(signum));
        put(" (");
        put(signalName(signum));
        put(")\n");
    }
    // Skips destructors and atexit handlers, which could crash or hang again. SIGSEGV, 11 on
    // Linux, gives exit code 139.
    _exit(128 + signum);
}

// A stack overflow can only be reported from a stack of its own; a sanitizer's stack stays.
void useAlternateStack() {
    static char stack[64 * 1024];
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return;
    stack_t ours{};
    ours.ss_sp = stack;
    ours.ss_size = sizeof stack;
    sigaltstack(&ours, nullptr);
}

} // namespace

void installCrashGuard() {
    useAlternateStack();
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    // Blocks other signals while the handler runs, so an alarm cannot break into the line being
    // written.
    sigfillset(&action.sa_mask);
    for (int signum : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGINT, SIGALRM}) {
        struct sigaction present {};
        if (sigaction(signum, nullptr, &present) != 0)
            continue;
        // An ignored signal counts as handled too and stays ignored.
        const bool handled = (present.sa_flags & SA_SIGINFO) || present.sa_handler != SIG_DFL;
        if (!handled)
            sigaction(signum, &action, nullptr);
    }
}

TestClassWatchdog::TestClassWatchdog(const char* className, unsigned seconds) {
    // Copies at most 127 characters; the last byte is never written and stays zero, so a longer
    // name is cut but still terminated.
    std::strncpy(currentClass, className, sizeof currentClass - 1);
    currentLimit = seconds;
    alarm(seconds);
}

TestClassWatchdog::~TestClassWatchdog() {
    // The alarm goes first, so that a timeout cannot find the name already cleared.
    alarm(0);
    currentClass[0] = '\0';
}

} // namespace kelvara::test
