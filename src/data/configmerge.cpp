#include "data/configmerge.h"

#include "data/blanks.h"
#include "data/configfile.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/waitmessages.h"
#include "store/diskfile.h"
#include "store/filewriter.h"
#include "store/storeerror.h"

#include <QDir>
#include <QFile>

namespace kelvara::data {

namespace {

// The first PATH line of a configuration file, without trailing blanks; empty when none.
QString keptPathLine(const QString& config) {
    for (const QString& line : readConfigLines(config))
        if (isPathLine(line))
            return withoutTrailingBlanks(line);
    return {};
}

// Puts the kept PATH line in place of the new file's first one. A new file without a PATH line
// gets the kept one added, since dropping it would leave the hunter's tables out of reach.
void replaceFirstPathLine(QStringList& lines, const QString& line) {
    for (QString& existing : lines)
        if (isPathLine(existing)) {
            existing = line;
            return;
        }
    lines.append(line);
}

// Copies a file over another in one step, so a crash never leaves half a configuration.
void copyWhole(const QString& source, const QString& target) {
    store::FileWriter::write(target, store::readWholeFile(source));
}

// Writes the new configuration with the kept PATH line, or a copy of it when there is none.
void writeMerged(const QString& incoming, const QString& config) {
    const QString kept = QFile::exists(config) ? keptPathLine(config) : QString();
    if (kept.isEmpty()) {
        copyWhole(incoming, config);
        return;
    }
    QStringList lines = readConfigLines(incoming);
    replaceFirstPathLine(lines, kept);
    // Each line padded to the width of textfile's column, as the merge has always written them.
    writeConfigLines(config, lines, schemaOf("textfile").fields.at(0).length);
}

// Shows the wait message for as long as it lives, also when the merge fails.
class ShownWait {
public:
    ShownWait(WaitMessages* wait, const QString& text) : wait_(wait) {
        if (wait_)
            wait_->show(text);
    }
    ~ShownWait() {
        if (wait_)
            wait_->clear();
    }
    ShownWait(const ShownWait&) = delete;
    ShownWait& operator=(const ShownWait&) = delete;

private:
    WaitMessages* wait_;
};

} // namespace

bool configMergePending(const Database& db) {
    return QFile::exists(QDir(db.home().convertDir()).filePath("config.fpw"));
}

void convfpw(Database& db, WaitMessages* wait) {
    if (!configMergePending(db))
        return;
    const QString incoming = QDir(db.home().convertDir()).filePath("config.fpw");
    ShownWait shown(wait, "Locating data files");
    const QString config = db.home().configFile();
    // A merge that copied the file and was stopped before the new file went has nothing left to
    // write; merging the copy again would pad its lines.
    if (!QFile::exists(config) || store::readWholeFile(config) != store::readWholeFile(incoming))
        writeMerged(incoming, config);
    // The new file goes only once the merged configuration is safely in place.
    store::removeFile(incoming);
    store::syncFolderOf(incoming);
}

} // namespace kelvara::data
