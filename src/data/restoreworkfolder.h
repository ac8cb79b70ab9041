#pragma once

#include <QString>

namespace kelvara::data {

class HomeFolder;

// The folder HOME/.restore, where a restore unpacks a backup before anything is replaced. It is
// used only while it is a plain folder of the home: a link, or anything else standing under its
// name, is refused, and removing it never follows a link inside it.
class RestoreWorkFolder {
public:
    explicit RestoreWorkFolder(const HomeFolder& home);

    QString path() const { return path_; }
    // A file in it by its name in a backup ("config.fpw", "dbf/hunts.dbf").
    QString file(const QString& name) const;
    // True when it is there; throws StoreError when something that is not a plain folder is.
    bool exists() const;
    // Removes it and what it holds; the links in it go as links.
    void remove() const;
    // Makes it anew, empty but for dbf/.
    void makeEmpty() const;
    // Makes the entries of it and of its dbf/ durable.
    void sync() const;

private:
    QString path_;
};

// Makes the entries of the folder itself (renames, new and removed files in it) durable.
void syncFolder(const QString& folder);

} // namespace kelvara::data
