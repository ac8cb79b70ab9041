/*
 * Hands out paths inside the temporary folder; file() only joins the names, while mkdir() also
 * creates the folders.
 */
#include "scratchdir.h"

#include <QDir>

namespace kelvara::test {

ScratchDir::ScratchDir() { dir_.setAutoRemove(true); }

QString ScratchDir::file(const QString& relative) const { return dir_.filePath(relative); }

QString ScratchDir::mkdir(const QString& relative) const {
    QDir(dir_.path()).mkpath(relative);
    return dir_.filePath(relative);
}

} // namespace kelvara::test
