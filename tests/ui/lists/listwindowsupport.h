#pragma once

#include "data/database.h"
#include "data/recordkey.h"
#include "recordingmainwindow.h"
#include "store/table.h"
#include "ui/base/mainwindowbase.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kelvara::test {

// Runs the action on the modal window of that objectName as soon as it is shown (by an exec()
// the test is about to start). Fails when none shows up. The wait ends with the test function
// that started it, so a window that never came cannot be acted on by a later test.
inline void whenModal(const QString& name, std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    const QByteArray startedIn =
        QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
    QObject::connect(timer, &QTimer::timeout, [timer, tries, name, action, startedIn] {
        if (QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag() != startedIn) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == name && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
            return;
        }
        if (++*tries > 300) {
            timer->stop();
            timer->deleteLater();
            qWarning("no modal window %s appeared", qPrintable(name));
            if (modal)
                modal->close();
        }
    });
    timer->start(10);
}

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
