#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kelvara::data {

// The folder that holds dbf/, convert/, config.fpw and the work tables.
class HomeFolder {
public:
    explicit HomeFolder(const QString& path);

    // --home DIR on the command line, else KELVARA_HOME, else the per-user data folder.
    // The --home option and its value are removed from args. An empty or blank DIR, or --home
    // without one (the next word an option), gives an empty text: no folder was named, and the
    // current one must not stand in.
    static QString choose(QStringList& args);

    QString path() const { return path_; }
    QString dataDir() const;    // dbf
    QString convertDir() const; // convert
    QString configFile() const; // config.fpw
    QString file(const QString& name) const;

    // Folders a bare table name is looked up in: dbf first, then each folder of config.fpw's PATH
    // line (relative ones taken from the home folder). config.fpw is read again only when it has
    // changed since it was last read (another file, size or time stamp), as every rewrite does.
    QStringList searchPath() const;

private:
    // What identifies one version of config.fpw; all -1 while there is none.
    struct ConfigStamp {
        qint64 device = -1, inode = -1, size = -1, modified = -1, changed = -1;
        bool operator==(const ConfigStamp&) const = default;
    };
    ConfigStamp configStamp() const;
    QStringList readSearchPath() const;

    QString path_;
    mutable std::optional<ConfigStamp> readStamp_;
    mutable QStringList searchPath_;
};

// The folders of a PATH line ("PATH=dbf;..\other"), or none when the line is not one.
QStringList pathLineFolders(const QString& line);
// True when the line's first four characters, in capitals, read PATH.
bool isPathLine(const QString& line);

} // namespace kelvara::data
