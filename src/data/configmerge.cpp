#include "data/configmerge.h"

#include "data/database.h"
#include "data/textfile.h"
#include "data/waitmessages.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kelvara::data {

namespace {

// The first PATH line of a configuration file, without trailing blanks; empty when none.
QString keptPathLine(store::Table& textfile, const QString& config) {
    textfile.zap();
    loadLines(textfile, config);
    QString kept;
    for (textfile.goTop(); !textfile.eof(); textfile.skip()) {
        const QString line = textfile.text("col1");
        if (isPathLine(line)) {
            kept = line;
            break;
        }
    }
    textfile.zap();
    return kept;
}

// Puts the kept PATH line in place of the new file's first one. A new file without a PATH line
// gets the kept one added, since dropping it would leave the hunter's tables out of reach.
void replaceFirstPathLine(store::Table& textfile, const QString& line) {
    for (textfile.goTop(); !textfile.eof(); textfile.skip())
        if (isPathLine(textfile.text("col1"))) {
            textfile.replace("col1", line);
            return;
        }
    textfile.append({line});
}

// Copies a file over another in one step, so a crash never leaves half a configuration.
void copyWhole(const QString& source, const QString& target) {
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) ||
        out.write(in.readAll()) < 0 || !out.commit())
        throw store::StoreError(
            QStringLiteral("Cannot copy %1 to %2.")
                .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target)));
}

} // namespace

void convfpw(Database& db, WaitMessages* wait) {
    const QString incoming = QDir(db.home().convertDir()).filePath("config.fpw");
    if (!QFile::exists(incoming))
        return;
    if (wait)
        wait->show("Locating data files");
    const QString config = db.home().configFile();
    auto& textfile = openTextfile(db);
    const QString kept = QFile::exists(config) ? keptPathLine(textfile, config) : QString();
    if (!kept.isEmpty()) {
        loadLines(textfile, incoming);
        replaceFirstPathLine(textfile, kept);
        writeLines(textfile, config);
    } else {
        copyWhole(incoming, config);
    }
    db.close("textfile");
    QFile::remove(incoming);
    if (wait)
        wait->clear();
}

} // namespace kelvara::data
