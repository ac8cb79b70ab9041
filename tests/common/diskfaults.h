#pragma once

#include "store/diskcalls.h"

namespace kelvara::test {

// Counts the disk calls made while it lives and, when asked, fails the Nth one (counting from 1)
// with the given error; every later call runs as usual.
class DiskFaults : public store::DiskCallHook {
public:
    explicit DiskFaults(long failAt = 0, int error = 28 /* ENOSPC */);
    ~DiskFaults() override;
    DiskFaults(const DiskFaults&) = delete;
    DiskFaults& operator=(const DiskFaults&) = delete;

    long calls() const { return calls_; }
    // Whether the chosen call was reached and failed.
    bool failed() const { return failed_; }

    int before(const store::DiskCallArgs& args) override;
    void after(const store::DiskCallArgs& args, std::int64_t result) override;

private:
    store::DiskCallHook* previous_;
    long failAt_;
    int error_;
    long calls_ = 0;
    bool failed_ = false;
};

} // namespace kelvara::test
