#include "common/diskfaults.h"

namespace kelvara::test {

DiskFaults::DiskFaults(long failAt, int error)
    : previous_(store::setDiskCallHook(this)), failAt_(failAt), error_(error) {}

DiskFaults::~DiskFaults() {
    store::setDiskCallHook(previous_);
}

int DiskFaults::before(const store::DiskCallArgs&) {
    if (++calls_ != failAt_)
        return 0;
    failed_ = true;
    return error_;
}

void DiskFaults::after(const store::DiskCallArgs&, std::int64_t) {}

} // namespace kelvara::test
