#pragma once

#include <QString>
#include <functional>

namespace kelvara::test {

// Kills a piece of work at a chosen step, as a power switch or kill -9 would, but exactly there:
// the work runs in a child process traced with ptrace, and the steps are the calls that change a
// folder's entries (rename, link, unlink, mkdir, rmdir in all their forms) whose path ends with
// pathEnd (any path when it is empty). The child ends without running destructors.
class EntryChangeKill {
public:
    explicit EntryChangeKill(std::function<void()> work, QString pathEnd = {});

    // How many such calls the work makes when it runs to its end.
    int count() const;
    // Runs the work and kills it with SIGKILL as it enters its nth such call (n from 1); true when
    // the kill came, false when the work ended before it.
    bool killAt(int n) const;

private:
    // Runs the work, killing it at call n (never when n is 0); returns the calls seen.
    int trace(int n, bool& killed) const;

    std::function<void()> work_;
    QString pathEnd_;
};

} // namespace kelvara::test
