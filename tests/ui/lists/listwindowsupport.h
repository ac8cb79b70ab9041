#pragma once

#include "data/database.h"
#include "data/recordkey.h"
#include "recordingmainwindow.h"
#include "store/table.h"
#include "ui/base/mainwindowbase.h"
#include "windowwait.h"

#include <QWidget>

namespace kelvara::test {

// Appends a row with a new key to a reference or list table and returns the key; the row stays
// current.
inline QString addRow(data::Database& db, const QString& table, const QString& group,
                      const QString& name) {
    auto& rows = db.table(table);
    rows.append();
    const QString key = data::newRecordKey();
    rows.replace("rkey", key);
    rows.replace("id", group);
    rows.replace("name", name);
    return key;
}

// Positions a table on the live record with this key, in its active order.
inline bool goToKey(store::Table& table, const QString& key) {
    const int order = table.order();
    table.setOrder(0);
    for (table.goTop(); !table.eof(); table.skip())
        if (table.text("rkey") == key) {
            const int recno = table.recNo();
            table.setOrder(order);
            return table.goTo(recno);
        }
    table.setOrder(order);
    return false;
}

// Live records of a table.
inline int liveCount(store::Table& table) {
    int count = 0;
    const int order = table.order();
    table.setOrder(0);
    for (table.goTop(); !table.eof(); table.skip())
        ++count;
    table.setOrder(order);
    return count;
}

// Appends a hunt that points at the given keys (empty fields stay blank).
inline void addHunt(data::Database& db, int status, const QMap<QString, QString>& keys) {
    auto& hunts = db.table("hunts");
    hunts.append();
    hunts.replace("huntkey", data::newRecordKey());
    hunts.replace("status", status);
    hunts.replace("qty", 1);
    for (auto it = keys.begin(); it != keys.end(); ++it)
        hunts.replace(it.key(), it.value());
}

} // namespace kelvara::test
