#include "data/configmerge.h"

#include "data/blanks.h"
#include "data/configfile.h"
#include "data/configsettings.h"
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

// What a new configuration takes from the hunter's: the first PATH line and the settings the
// hunter chose, without trailing blanks.
QStringList keptLines(const QString& config) {
    QStringList kept;
    bool path = false;
    for (const QString& line : readConfigLines(config))
        if ((!path && isPathLine(line)) || huntersOwnSettings().contains(configSettingName(line))) {
            path = path || isPathLine(line);
            kept.append(withoutTrailingBlanks(line));
        }
    return kept;
}

// Puts a kept line in place of the new file's first one of its kind: the PATH line, or the line
// of the same setting. A kept line the new file lacks is added, since dropping the PATH line
// would leave the hunter's tables out of reach and dropping a setting the hunter's choice.
void replaceFirstOfKind(QStringList& lines, const QString& line) {
    const auto sameKind = [&line](const QString& existing) {
        return isPathLine(line) ? isPathLine(existing)
                                : configSettingName(existing) == configSettingName(line);
    };
    for (QString& existing : lines)
        if (sameKind(existing)) {
            existing = line;
            return;
        }
    lines.append(line);
}

// Copies a file over another in one step, so a crash never leaves half a configuration.
void copyWhole(const QString& source, const QString& target) {
    store::FileWriter::write(target, store::readWholeFile(source));
}

// Writes the new configuration with the kept lines, or a copy of it when there are none.
void writeMerged(const QString& incoming, const QString& config) {
    const QStringList kept = QFile::exists(config) ? keptLines(config) : QStringList();
    if (kept.isEmpty()) {
        copyWhole(incoming, config);
        return;
    }
    QStringList lines = readConfigLines(incoming);
    for (const QString& line : kept)
        replaceFirstOfKind(lines, line);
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
