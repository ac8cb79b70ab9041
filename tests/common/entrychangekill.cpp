/*
 * Forks a child to run the work and follows its system calls with ptrace, counting those that
 * change folder entries under a matching path. count() and killAt() both go through trace(), which
 * asks matches() at each call's entry to read the path out of the child's memory. The child works
 * on a copy of the caller's memory, so its file changes last but its changes to variables are
 * lost. The loop waits for any child, so the caller should have no other child process running.
 */
#include "common/entrychangekill.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <map>
#include <stdexcept>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvara::test {

namespace {

// The argument registers of a system call in order (x86-64).
unsigned long long argument(const user_regs_struct& regs, int index) {
    const unsigned long long args[] = {regs.rdi, regs.rsi, regs.rdx, regs.r10, regs.r8};
    return args[index];
}

// The path arguments of a call that changes folder entries, by position; none for other calls.
QList<int> pathArguments(long call) {
    switch (call) {
    case SYS_unlink:
    case SYS_mkdir:
    case SYS_rmdir:
        return {0};
    // The "at" forms take a folder descriptor before each path, which moves the paths to 1 and 3.
    case SYS_unlinkat:
    case SYS_mkdirat:
        return {1};
    case SYS_rename:
    case SYS_link:
        return {0, 1};
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_linkat:
        return {1, 3};
    default:
        return {};
    }
}

QByteArray readString(pid_t tid, unsigned long long address) {
    QByteArray text;
    while (text.size() < 4096) {
        // PEEKDATA returns the word itself, so -1 can be data; only errno, cleared first, tells a
        // failure.
        errno = 0;
        const long word = ::ptrace(PTRACE_PEEKDATA, tid, address + text.size(), nullptr);
        if (errno != 0)
            break;
        const char* bytes = reinterpret_cast<const char*>(&word);
        for (std::size_t i = 0; i < sizeof word; ++i) {
            if (bytes[i] == 0)
                return text;
            text += bytes[i];
        }
    }
    return text;
}

bool matches(pid_t tid, const QByteArray& pathEnd) {
    user_regs_struct regs{};
    if (::ptrace(PTRACE_GETREGS, tid, nullptr, &regs) != 0)
        return false;
    // At the entry stop rax no longer holds the call number; orig_rax does.
    const QList<int> paths = pathArguments(long(regs.orig_rax));
    for (int index : paths)
        if (readString(tid, argument(regs, index)).endsWith(pathEnd))
            return true;
    return false;
}

// Stops itself before the work begins, so that trace() can set its options before the first call
// that counts.
[[noreturn]] void runChild(const std::function<void()>& work) {
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::raise(SIGSTOP);
    try {
        work();
    } catch (...) {
        ::_exit(3);
    }
    ::_exit(0);
}

// Waits until the child's whole process has gone after a kill.
void reap(pid_t child) {
    int status = 0;
    for (;;) {
        const pid_t tid = ::waitpid(-1, &status, __WALL);
        if (tid < 0 && errno != EINTR)
            return;
        if (tid == child && (WIFEXITED(status) || WIFSIGNALED(status)))
            return;
    }
}

} // namespace

EntryChangeKill::EntryChangeKill(std::function<void()> work, QString pathEnd)
    : work_(std::move(work)), pathEnd_(std::move(pathEnd)) {}

int EntryChangeKill::count() const {
    bool killed = false;
    return trace(0, killed);
}

bool EntryChangeKill::killAt(int n) const {
    bool killed = false;
    trace(n, killed);
    return killed;
}

int EntryChangeKill::trace(int n, bool& killed) const {
    const QByteArray pathEnd = QFile::encodeName(pathEnd_);
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0)
        runChild(work_);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
             PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE);
    // A thread stops once on entering a call and once on leaving it; a flag per thread tells the
    // two apart, and only entries are counted.
    std::map<pid_t, bool> inCall{{child, false}};
    int seen = 0;
    ::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
    for (;;) {
        const pid_t tid = ::waitpid(-1, &status, __WALL);
        if (tid < 0) {
            if (errno == EINTR)
                continue;
            return seen;
        }
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (tid == child)
                return seen;
            inCall.erase(tid);
            continue;
        }
        int signal = 0;
        const int stop = WSTOPSIG(status);
        // TRACESYSGOOD adds bit 0x80 to system call stops, which keeps them apart from a real
        // SIGTRAP.
        if (stop == (SIGTRAP | 0x80)) {
            bool& inside = inCall[tid];
            inside = !inside;
            // The call has not run yet at this stop: with n = 2 the first change is made and the
            // second is not. seen is at least 1 here, so n = 0 never kills.
            if (inside && matches(tid, pathEnd) && ++seen == n) {
                ::kill(child, SIGKILL);
                reap(child);
                killed = true;
                return seen;
            }
        } else if (status >> 16 == PTRACE_EVENT_CLONE) {
        } else if (stop == SIGSTOP && !inCall.count(tid)) {
            inCall[tid] = false; // a new thread's first stop
        } else {
            signal = stop;
        }
        ::ptrace(PTRACE_SYSCALL, tid, nullptr, signal);
    }
}

} // namespace kelvara::test
