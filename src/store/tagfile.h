#pragma once

#include "store/field.h"

#include <QString>

namespace kelvara::store::tagfile {

// The tag list file beside a table: a first line naming the format, then one line per tag in
// creation order, its name and key expression separated by a tab.
struct Contents {
    TagList tags;
    // The file exists but is another program's index file; it is ignored and replaced when the
    // tags are next written.
    bool foreign = false;
    // The file is a tag list that does not read whole (cut off, or a line that is not a tag):
    // what is wrong, naming the file. It counts as no tags and is replaced when the tags are
    // next written.
    QString damage;
};

// Reads the tag list; no file means no tags. Throws StoreError when the file is not a regular
// file.
Contents read(const QString& path);
// Checks the tag names: non-empty, printable, unique regardless of case.
void validate(const TagList& tags);
// Writes the list atomically (new file, flush, rename).
void write(const QString& path, const TagList& tags);
QByteArray encode(const TagList& tags);

} // namespace kelvara::store::tagfile
