/*
 * Mounts a size-limited tmpfs over a scratch folder and fills it on request; when mounting fails,
 * the reason is kept instead of thrown.
 */
#include "smalldisk.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace kelvara::test {

SmallDisk::SmallDisk(int kilobytes) {
    if (geteuid() != 0) {
        reason_ = QStringLiteral("a full disk is tested on a tmpfs, which only root may mount");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    if (mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
              options.constData()) != 0) {
        reason_ = QStringLiteral("cannot mount a tmpfs for the full-disk test: %1")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    // Runs before dir_ is destroyed, so the folder is no longer a mount point when it is removed;
    // MNT_DETACH works even with files still open.
    if (mounted_)
        umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

void SmallDisk::fill() const {
    QFile filler(file(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, '\0');
    while (filler.write(block) == block.size()) {
    }
    // Single bytes take up what is left after the last whole block.
    const QByteArray byte(1, '\0');
    while (filler.write(byte) == 1) {
    }
}

} // namespace kelvara::test
