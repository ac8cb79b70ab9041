/*
 * Hooks itself into the disk calls for its lifetime, counts them and makes the chosen one fail
 * with an error.
 */
#include "common/diskfaults.h"

#include <QString>

namespace kelvara::test {

DiskFaults::DiskFaults(long failAt, int error)
    : previous_(store::setDiskCallHook(this)), failAt_(failAt), error_(error) {}

DiskFaults::~DiskFaults() {
    store::setDiskCallHook(previous_);
}

int DiskFaults::before(const store::DiskCallArgs& args) {
    const bool sync =
        args.call == store::DiskCall::Sync || args.call == store::DiskCall::FolderSync;
    if (!armed_)
        return skipSyncs_ && sync ? skipped : 0;
    // With failAt 3 only the third armed call fails; 0 never matches. Skipped syncs are counted as
    // well.
    if (++calls_ == failAt_) {
        failed_ = true;
        // Indexed by the value of DiskCall, so the order must match that enum.
        static const char* const names[] = {"open",   "write", "truncate", "sync",
                                            "rename", "link",  "unlink",   "folder sync"};
        failedCall_ = QStringLiteral("%1 of %2")
                          .arg(names[int(args.call)],
                               args.path ? QString::fromLocal8Bit(args.path)
                                         : QStringLiteral("descriptor %1").arg(args.fd));
        return error_;
    }
    return skipSyncs_ && sync ? skipped : 0;
}

void DiskFaults::after(const store::DiskCallArgs&, std::int64_t) {}

} // namespace kelvara::test
