#include "reports/joinedhunt.h"

#include "data/database.h"
#include "data/locationtext.h"
#include "journal/keptposition.h"
#include "store/table.h"

#include <QHash>
#include <array>

namespace kelvara::reports {

namespace {

const char* const tableOfList[] = {"",     "locations", "styles", "weapons",
                                   "ammo", "calls",     "animals"};
constexpr int locationList = 1;
constexpr int callList = 5;

// A character field's stored bytes without trailing blanks and NULs, as its value compares.
QByteArrayView trimmedStored(QByteArrayView stored) {
    qsizetype end = stored.size();
    while (end > 0 && (stored[end - 1] == ' ' || stored[end - 1] == '\0'))
        --end;
    return stored.first(end);
}

// Printable ASCII reads the same in every code page, so such bytes are their own text.
bool isPlainAscii(QByteArrayView bytes) {
    for (const char c : bytes)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

bool holdsCharacters(const store::Table& table, int field) {
    return table.fields().at(field).type == store::FieldType::Character;
}

// A character field's value, read from its stored bytes when they are plain ASCII.
QString textOf(const store::Table& table, int field) {
    if (holdsCharacters(table, field)) {
        const QByteArrayView bytes = trimmedStored(table.stored(field));
        if (isPlainAscii(bytes))
            return QString::fromLatin1(bytes);
    }
    return table.value(field).toString();
}

// A date field's value from its stored digits (yyyymmdd); a blank date is the null date.
QDate dateOf(const store::Table& table, int field) {
    const QByteArrayView bytes = table.stored(field);
    if (table.fields().at(field).type != store::FieldType::Date || bytes.size() != 8)
        return table.value(field).toDate();
    int parts[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    for (int i = 0, at = 0; i < 3; ++i)
        for (int k = 0; k < widths[i]; ++k, ++at) {
            if (bytes[at] < '0' || bytes[at] > '9')
                return table.value(field).toDate();
            parts[i] = parts[i] * 10 + (bytes[at] - '0');
        }
    return QDate(parts[0], parts[1], parts[2]);
}

// A number field holding a whole number, from its stored digits; anything else by value.
int wholeOf(const store::Table& table, int field) {
    QByteArrayView bytes = table.stored(field);
    while (!bytes.isEmpty() && bytes.front() == ' ')
        bytes = bytes.sliced(1);
    const bool negative = !bytes.isEmpty() && bytes.front() == '-';
    if (negative)
        bytes = bytes.sliced(1);
    if (table.fields().at(field).type != store::FieldType::Numeric || bytes.isEmpty() ||
        bytes.size() > 9)
        return table.value(field).toInt();
    int value = 0;
    for (const char c : bytes) {
        if (c < '0' || c > '9')
            return table.value(field).toInt();
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

QString laterCallText(const QString& name) {
    return name.trimmed().toUpper() == QLatin1String("NO CALL") ? QString() : name;
}

QHash<QString, ReferenceRow> readList(store::Table& table, int list) {
    QHash<QString, ReferenceRow> rows;
    const int rkey = table.fieldIndex("rkey");
    const int id = table.fieldIndex("id");
    const int name = table.fieldIndex("name");
    const int ngps = table.fieldIndex("ngps");
    const int wgps = table.fieldIndex("wgps");
    const int freq = table.fieldIndex("freq");
    const journal::KeptPosition kept(table);
    table.setOrder(0);
    for (table.goTop(); !table.eof(); table.skip()) {
        ReferenceRow row;
        row.rkey = table.value(rkey).toString();
        row.id = table.value(id).toString();
        row.name = table.value(name).toString();
        if (ngps >= 0) {
            row.ngps = table.value(ngps).toDouble();
            row.wgps = table.value(wgps).toDouble();
        }
        if (freq >= 0)
            row.freq = table.value(freq).toDouble();
        if (list == locationList)
            row.shown = data::locationText(row.id, row.name);
        if (list == callList)
            row.laterCall = laterCallText(row.name);
        rows.insert(row.rkey, row);
    }
    return rows;
}

struct HuntFields {
    explicit HuntFields(const store::Table& t)
        : huntkey(t.fieldIndex("huntkey")), status(t.fieldIndex("status")),
          entrydate(t.fieldIndex("entrydate")), entrytime(t.fieldIndex("entrytime")),
          lastdate(t.fieldIndex("lastdate")), lasttime(t.fieldIndex("lasttime")),
          nextdate(t.fieldIndex("nextdate")), nexttime(t.fieldIndex("nexttime")),
          callkey2(t.fieldIndex("callkey2")), callkey3(t.fieldIndex("callkey3")),
          qty(t.fieldIndex("qty")), ngps(t.fieldIndex("ngps")), wgps(t.fieldIndex("wgps")),
          remakefrom(t.fieldIndex("remakefrom")), details(t.fieldIndex("details")),
          picfile(t.fieldIndex("picfile")), keys{t.fieldIndex("lockey"),
                                                 t.fieldIndex("stylekey"),
                                                 t.fieldIndex("weaponkey"),
                                                 t.fieldIndex("ammokey"),
                                                 t.fieldIndex("callkey"),
                                                 t.fieldIndex("animalkey")} {}
    int huntkey, status, entrydate, entrytime, lastdate, lasttime, nextdate, nexttime, callkey2,
        callkey3, qty, ngps, wgps, remakefrom, details, picfile;
    std::array<int, 6> keys;
};

} // namespace

struct ReferenceRows::Lists {
    std::array<QHash<QString, ReferenceRow>, 7> byList;
    // The plain ASCII keys as stored, each to its row in byList.
    std::array<QHash<QByteArray, const ReferenceRow*>, 7> byStored;
};

ReferenceRows::ReferenceRows(data::Database& db) : lists_(std::make_unique<Lists>()) {
    for (std::size_t list = 1; list <= 6; ++list) {
        lists_->byList[list] = readList(db.table(tableOfList[list]), int(list));
        for (auto row = lists_->byList[list].cbegin(); row != lists_->byList[list].cend(); ++row)
            if (const QByteArray key = row.key().toLatin1(); isPlainAscii(key))
                lists_->byStored[list].insert(key, &row.value());
    }
}

const ReferenceRow* ReferenceRows::find(int list, const store::Table& table, int field) const {
    if (holdsCharacters(table, field)) {
        const QByteArrayView key = trimmedStored(table.stored(field));
        if (isPlainAscii(key)) {
            const auto& rows = lists_->byStored[std::size_t(list)];
            const auto found = rows.constFind(QByteArray::fromRawData(key.data(), key.size()));
            return found == rows.constEnd() ? nullptr : *found;
        }
    }
    return find(list, table.value(field).toString());
}

ReferenceRows::~ReferenceRows() = default;

const ReferenceRow* ReferenceRows::find(int list, const QString& rkey) const {
    const auto& rows = lists_->byList[std::size_t(list)];
    const auto found = rows.constFind(rkey);
    return found == rows.constEnd() ? nullptr : &*found;
}

const ReferenceRow* JoinedHunt::reference(int list) const {
    switch (list) {
    case 1:
        return location;
    case 2:
        return style;
    case 3:
        return weapon;
    case 4:
        return ammo;
    case 5:
        return call;
    case 6:
        return animal;
    default:
        return nullptr;
    }
}

std::vector<JoinedHunt> joinedHunts(data::Database& db, const ReferenceRows& references,
                                    unsigned statuses, const HuntTest& test) {
    std::vector<JoinedHunt> out;
    store::Table& hunts = db.table("hunts");
    const HuntFields f(hunts);
    const journal::KeptPosition kept(hunts);
    hunts.setOrder(0);
    // Room for every record: the pages never used are never touched, so they cost no memory,
    // and the hunts are never moved as the list grows.
    out.reserve(std::size_t(hunts.recordCount()));
    for (hunts.goTop(); !hunts.eof(); hunts.skip()) {
        const int status = wholeOf(hunts, f.status);
        if (status < 0 || status > 31 || !(statuses & (1u << status)))
            continue;
        JoinedHunt h;
        const ReferenceRow** refs[] = {&h.location, &h.style, &h.weapon,
                                       &h.ammo,     &h.call,  &h.animal};
        bool joined = true;
        for (int list = 0; list < 6 && joined; ++list) {
            *refs[list] = references.find(list + 1, hunts, f.keys[std::size_t(list)]);
            joined = *refs[list] != nullptr;
        }
        if (!joined)
            continue;
        h.status = status;
        h.huntkey = textOf(hunts, f.huntkey);
        h.entrydate = dateOf(hunts, f.entrydate);
        h.entrytime = textOf(hunts, f.entrytime);
        h.lastdate = dateOf(hunts, f.lastdate);
        h.lasttime = textOf(hunts, f.lasttime);
        h.nextdate = dateOf(hunts, f.nextdate);
        h.nexttime = textOf(hunts, f.nexttime);
        h.callkey2 = textOf(hunts, f.callkey2);
        h.callkey3 = textOf(hunts, f.callkey3);
        h.qty = wholeOf(hunts, f.qty);
        h.ngps = hunts.value(f.ngps).toDouble();
        h.wgps = hunts.value(f.wgps).toDouble();
        h.remakefrom = textOf(hunts, f.remakefrom);
        h.picfile = textOf(hunts, f.picfile);
        if (test && !test(h))
            continue;
        h.details = hunts.value(f.details).toString();
        out.push_back(std::move(h));
    }
    return out;
}

} // namespace kelvara::reports
