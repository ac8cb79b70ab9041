#include "journal/huntsave.h"

#include "data/appvars.h"
#include "data/database.h"
#include "data/recordkey.h"
#include "data/schema.h"
#include "journal/pagelist.h"
#include "journal/pages.h"
#include "journal/recordwrite.h"
#include "journal/rememberedkeys.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QStringList>

namespace kelvara::journal {

namespace {

const QStringList statusWords{"PLANNED", "ACTIVE", "KILL", "SIGHTING", "COMPLETED"};

bool isStatus(int number) {
    return number >= status::planned && number <= status::completed;
}

int fieldWidth(const QString& field) {
    for (const auto& def : data::schemaOf("hunts").fields)
        if (def.name == field)
            return def.length;
    return 0;
}

QString hunterId(data::Database& db) {
    store::Table& hunters = db.table("hunters");
    hunters.goTop();
    return hunters.eof() ? QString() : hunters.text("id");
}

// Positions hunts on the record; throws when it is gone.
store::Table& huntRecord(data::Database& db, int recno) {
    store::Table& hunts = db.table("hunts");
    hunts.setOrder(1);
    if (!hunts.goTo(recno))
        throw store::StoreError(
            QStringLiteral("The hunt being edited is no longer in the journal."));
    return hunts;
}

FieldValues entryValues(data::Database& db, const HuntEntry& entry, double storedN,
                        double storedW) {
    const bool result = isKillOrSighting(entry.status);
    FieldValues values{
        {"entrydate", entry.entrydate},
        {"entrytime", entry.entrytime},
        {"lastdate", entry.lastdate},
        {"lasttime", entry.lasttime},
        {"nextdate", QDate()},
        {"nexttime", QString()},
        {"weaponkey", entry.weaponkey},
        {"ammokey", entry.ammokey},
        {"stylekey", entry.stylekey},
        {"callkey", entry.callkey},
        {"callkey2", entry.callkey2},
        {"callkey3", entry.callkey3},
        {"animalkey", entry.animalkey},
        {"lockey", entry.lockey},
        {"hunterid", hunterId(db)},
        {"details", entry.details},
        {"detailstr", entry.details.left(fieldWidth("detailstr"))},
        {"status", entry.status},
        {"catch", result},
        {"qty", result ? entry.qty : 1},
    };
    // Other statuses keep the stored fix.
    if (result && (storedN + storedW != 0 || entry.ngps + entry.wgps != 0)) {
        values.append({"ngps", entry.ngps});
        values.append({"wgps", entry.wgps});
    }
    return values;
}

// A new record's values in field order; the fields not given stay blank.
QVariantList inFieldOrder(const FieldValues& values) {
    const auto& fields = data::schemaOf("hunts").fields;
    QVariantList ordered(fields.size());
    for (const auto& [name, value] : values)
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name == name)
                ordered[i] = value;
    return ordered;
}

} // namespace

QString withoutTrailingLineBreaks(QString text) {
    while (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QString statusDownQuestion(int stored, int chosen) {
    if (!isStatus(stored) || !isStatus(chosen) || chosen >= stored)
        return {};
    return QStringLiteral("The status of this Hunt has changed from %1 to %2.\n\n"
                          "Continue with status change?")
        .arg(statusWords[stored - 1], statusWords[chosen - 1]);
}

QString writeHunt(data::Database& db, const HuntEntry& entry, int recno) {
    if (recno == 0) {
        FieldValues values = entryValues(db, entry, 0, 0);
        const QString key = data::newRecordKey();
        values.prepend({"huntkey", key});
        store::Table& hunts = db.table("hunts");
        hunts.setOrder(1);
        hunts.append(inFieldOrder(values));
        return key;
    }
    store::Table& hunts = huntRecord(db, recno);
    writeFields(hunts, entryValues(db, entry, hunts.number("ngps"), hunts.number("wgps")));
    return hunts.text("huntkey");
}

void findLastKey(data::AppVars& vars, const PageLists& pages, int page) {
    if (!isPage(page) || !pages)
        return;
    if (const PageList* list = pages(page))
        journal::findLastKey(vars, *list);
}

void rememberSavedHunt(data::AppVars& vars, const PageLists& pages, bool editing, int status,
                       const QString& huntkey) {
    if (editing && status != vars.mactivepage)
        findLastKey(vars, pages, vars.mactivepage);
    rememberedKey(vars, status) = huntkey;
    vars.mactivepage = status;
}

void deleteHunt(data::Database& db, data::AppVars& vars, const PageLists& pages, int recno,
                int storedStatus) {
    if (recno != 0) {
        store::Table& hunts = huntRecord(db, recno);
        findLastKey(vars, pages, storedStatus);
        hunts.deleteRecord();
    }
    vars.mactivepage = 0;
}

bool fillEmptyLastDate(data::Database& db, int recno) {
    store::Table& hunts = huntRecord(db, recno);
    if (hunts.date("lastdate").isValid())
        return false;
    writeFields(hunts,
                {{"lastdate", hunts.date("entrydate")}, {"lasttime", hunts.text("entrytime")}});
    return true;
}

} // namespace kelvara::journal
