#pragma once

#include "store/diskcalls.h"

#include <QString>

namespace kelvara::test {

// Counts the disk calls made while it is armed and, when asked, fails the Nth one (counting from
// 1) with the given error; every other call runs as usual. Syncs can be left out, for tests that
// need no durability and would only wait for the disk.
class DiskFaults : public store::DiskCallHook {
public:
    explicit DiskFaults(long failAt = 0, int error = 28 /* ENOSPC */);
    ~DiskFaults() override;
    DiskFaults(const DiskFaults&) = delete;
    DiskFaults& operator=(const DiskFaults&) = delete;

    // Counts from now on only; calls before are not counted.
    void disarm() { armed_ = false; }
    void arm() { armed_ = true; }
    void skipSyncs() { skipSyncs_ = true; }

    long calls() const { return calls_; }
    // Whether the chosen call was reached and failed.
    bool failed() const { return failed_; }
    // The failed call, in words: "rename of /x/a.kvnew".
    const QString& failedCall() const { return failedCall_; }

    int before(const store::DiskCallArgs& args) override;
    void after(const store::DiskCallArgs& args, std::int64_t result) override;

private:
    store::DiskCallHook* previous_;
    long failAt_;
    int error_;
    long calls_ = 0;
    bool failed_ = false;
    QString failedCall_;
    bool armed_ = true;
    bool skipSyncs_ = false;
};

} // namespace kelvara::test
