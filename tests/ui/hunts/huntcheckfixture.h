#pragma once

#include "data/database.h"
#include "data/recordkey.h"
#include "journal/huntlookup.h"
#include "store/table.h"
#include "uihome.h"

#include <QDate>
#include <QList>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTest>

namespace kelvara::test {

// A home with one active hunt at a location with a fix, its references and three game animals;
// hunts is positioned on the hunt, as the main window leaves it for the hunt check.
struct HuntCheckFixture {
    UiHome home;
    QString location, buck, doe, turkey, huntkey;

    HuntCheckFixture() {
        location = add("locations", "North Farm", "East Stand");
        store::Table& locations = home.db().table("locations");
        locations.replace("ngps", 34.123456);
        locations.replace("wgps", -85.5);
        buck = add("animals", "", "BUCK");
        doe = add("animals", "", "DOE");
        turkey = add("animals", "", "TURKEY");
        huntkey = addActiveHunt({});
    }

    QString add(const QString& table, const QString& group, const QString& name) {
        store::Table& rows = home.db().table(table);
        rows.append();
        const QString key = data::newRecordKey();
        rows.replace("rkey", key);
        rows.replace("id", group);
        rows.replace("name", name);
        return key;
    }

    // An active hunt started on 8 November at 05:45, with a next check when one is given.
    QString addActiveHunt(const QDate& nextdate, const QString& nexttime = {}) {
        store::Table& hunts = home.db().table("hunts");
        hunts.append();
        const QString key = data::newRecordKey();
        hunts.replace("huntkey", key);
        hunts.replace("status", 2);
        hunts.replace("entrydate", QDate(2026, 11, 8));
        hunts.replace("entrytime", "05:45");
        hunts.replace("nextdate", nextdate);
        hunts.replace("nexttime", nexttime);
        hunts.replace("lockey", location);
        hunts.replace("stylekey", add("styles", "", "Stand"));
        hunts.replace("weaponkey", add("weapons", "", "Rifle"));
        hunts.replace("ammokey", add("ammo", "", "130 gr"));
        hunts.replace("callkey", add("calls", "", "Grunt Tube"));
        hunts.replace("callkey2", add("calls", "", "Rattle Bag"));
        hunts.replace("callkey3", "NOCALL");
        hunts.replace("animalkey", doe);
        hunts.replace("qty", 1);
        hunts.replace("details", "OPENING WEEK");
        journal::seekKey(hunts, key);
        return key;
    }

    store::Table& hunts() { return home.db().table("hunts"); }

    // Live hunts records made from the checked hunt, in record order.
    QList<int> madeRecords() {
        store::Table& table = hunts();
        QList<int> made;
        table.setOrder(0);
        for (table.goTop(); !table.eof(); table.skip())
            if (table.text("remakefrom") == huntkey)
                made.append(table.recNo());
        return made;
    }
};

inline QStringList itemTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

} // namespace kelvara::test
