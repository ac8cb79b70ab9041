#pragma once

#include <QString>
#include <QTemporaryDir>

namespace kelvara::test {

// A temporary folder that removes itself, with helpers for building paths inside it.
class ScratchDir {
public:
    ScratchDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const;
    // Creates the sub-folder (and its parents) and returns its full path.
    QString mkdir(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

} // namespace kelvara::test
