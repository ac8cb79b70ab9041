#pragma once

#include "store/field.h"

#include <QString>
#include <QStringList>

namespace kelvara::store {

// What a table file says about itself, for people and scripts.
struct TableInfo {
    QString path;
    int version = 0;
    QString versionName;
    int codePageMark = 0;
    QString codePage;
    QString memoPath; // empty when the table has no memo file
    qint64 headerRecordCount = 0;
    int records = 0; // records the file holds, deleted ones included
    int deleted = 0;
    FieldList fields;
    TagList tags;
    bool foreignTagFile = false;
    QString tagFileDamage; // empty unless the tag list does not read whole
};

// Reads a table's header, counts and tags; throws StoreError when it cannot be opened.
TableInfo inspectTable(const QString& dbf);

// Checks a table's header, records, memo pointers and tag list. Returns the faults found, each
// naming the file and what is wrong; an empty list means the table is sound.
QStringList checkTable(const QString& dbf);

} // namespace kelvara::store
