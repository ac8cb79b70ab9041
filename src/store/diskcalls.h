#pragma once

#include <cstdint>
#include <sys/types.h>

namespace kelvara::store {

// The calls that change what is on disk, made by the table engine and by the file writer. Each
// returns what the system call returns and sets errno as it does. Tests put a hook under them to
// make a chosen call fail or to stop the world at it.
enum class DiskCall { Open, Write, Truncate, Sync, Rename, Link, Unlink, FolderSync };

struct DiskCallArgs {
    DiskCall call;
    int fd = -1;
    const char* path = nullptr;
    const char* path2 = nullptr;
    std::int64_t offset = 0;
    std::int64_t length = 0;
    int flags = 0;
};

class DiskCallHook {
public:
    virtual ~DiskCallHook() = default;
    // Called before the call: 0 lets it run, an errno value fails it with that error, and
    // skipped leaves it out as if it had succeeded (a sync, for tests that need no durability).
    static constexpr int skipped = -1;
    virtual int before(const DiskCallArgs& args) = 0;
    // Called after a call that ran, with its result.
    virtual void after(const DiskCallArgs& args, std::int64_t result) = 0;
};

// Puts a hook under every disk call (nullptr removes it); the previous hook is returned.
DiskCallHook* setDiskCallHook(DiskCallHook* hook);

namespace disk {

int open(const char* path, int flags, mode_t mode = 0644);
ssize_t pwrite(int fd, const void* data, std::size_t length, off_t offset);
int ftruncate(int fd, off_t length);
int fsync(int fd);
int rename(const char* from, const char* to);
int link(const char* from, const char* to);
int unlink(const char* path);
// Opens the folder and syncs its entries.
int syncFolder(const char* folder);

} // namespace disk

} // namespace kelvara::store
