/*
 * Wraps the system calls that change the disk so that one process-wide hook can fail, skip or
 * observe them. Each wrapper describes its call in a DiskCallArgs and hands it to hooked with a
 * lambda that does the work. The hook is a bare pointer without lock or ownership: it must outlive
 * its time in place and be swapped while no other thread makes disk calls.
 */
#include "store/diskcalls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace kelvara::store {

namespace {

DiskCallHook* hook = nullptr;

// Runs one call under the hook: the hook may fail it before it runs, and sees its result.
template <typename Run> auto hooked(const DiskCallArgs& args, Run run) -> decltype(run()) {
    if (hook) {
        if (const int error = hook->before(args); error == DiskCallHook::skipped) {
            // The cast takes the lambda's own return type, int or ssize_t. Neither early return
            // reaches after, which hears only of calls that ran.
            return decltype(run())(0);
        } else if (error != 0) {
            errno = error;
            return decltype(run())(-1);
        }
    }
    const auto result = run();
    if (hook) {
        // The hook may make calls that change errno, and callers still need it to explain a result
        // of -1.
        const int saved = errno;
        hook->after(args, result);
        errno = saved;
    }
    return result;
}

} // namespace

DiskCallHook* setDiskCallHook(DiskCallHook* next) {
    DiskCallHook* previous = hook;
    hook = next;
    return previous;
}

namespace disk {

int open(const char* path, int flags, mode_t mode) {
    DiskCallArgs args{DiskCall::Open};
    args.path = path;
    args.flags = flags;
    return hooked(args, [&] {
        int fd;
        // Retried inside the lambda, so the hook sees one open however many signals interrupt it.
        // pwrite has no such loop, and DiskFile::write repeats it instead.
        do {
            fd = ::open(path, flags, mode);
        } while (fd < 0 && errno == EINTR);
        return fd;
    });
}

ssize_t pwrite(int fd, const void* data, std::size_t length, off_t offset) {
    DiskCallArgs args{DiskCall::Write, fd};
    args.offset = offset;
    args.length = std::int64_t(length);
    return hooked(args, [&] { return ::pwrite(fd, data, length, offset); });
}

int ftruncate(int fd, off_t length) {
    DiskCallArgs args{DiskCall::Truncate, fd};
    args.length = length;
    return hooked(args, [&] { return ::ftruncate(fd, length); });
}

int fsync(int fd) {
    return hooked(DiskCallArgs{DiskCall::Sync, fd}, [&] { return ::fsync(fd); });
}

int rename(const char* from, const char* to) {
    DiskCallArgs args{DiskCall::Rename};
    args.path = from;
    args.path2 = to;
    return hooked(args, [&] { return std::rename(from, to); });
}

int link(const char* from, const char* to) {
    DiskCallArgs args{DiskCall::Link};
    args.path = from;
    args.path2 = to;
    return hooked(args, [&] { return ::link(from, to); });
}

int unlink(const char* path) {
    DiskCallArgs args{DiskCall::Unlink};
    args.path = path;
    return hooked(args, [&] { return ::unlink(path); });
}

int syncFolder(const char* folder) {
    DiskCallArgs args{DiskCall::FolderSync};
    args.path = folder;
    return hooked(args, [&] {
        const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        const int rc = ::fsync(fd);
        // close may overwrite errno, which must still tell why fsync failed.
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return rc;
    });
}

} // namespace disk

} // namespace kelvara::store
