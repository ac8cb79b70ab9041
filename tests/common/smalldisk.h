#pragma once

#include "common/scratchdir.h"

#include <QString>

namespace kelvara::test {

// A small tmpfs mounted on a scratch folder, for tests of what a full disk does. Mounting needs
// root; where it cannot be mounted, unavailableReason() says why and the test skips.
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes = 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return mounted_; }
    const QString& unavailableReason() const { return reason_; }
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.file(relative); }
    // Fills what space is left with one file, so that the next write that needs room fails.
    void fill() const;

private:
    ScratchDir dir_;
    bool mounted_ = false;
    QString reason_;
};

} // namespace kelvara::test

// Skips the test when the small disk could not be mounted.
#define KELVARA_REQUIRE_SMALL_DISK(disk)                                                           \
    if (!(disk).isMounted())                                                                       \
    QSKIP(qPrintable((disk).unavailableReason()))
