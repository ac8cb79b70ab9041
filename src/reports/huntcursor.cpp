/*
 * Defines the columns of the hunt report cursors, pairing each field with a function that reads
 * its value from a JoinedHunt. Small builders make single columns, and the four public column
 * functions line them up for their reports. The value functions run later, so joinConditions and
 * fillCallNames must have filled conditions, units, call2 and call3 before rows are made. The
 * hunt's location, weapon, ammo, style, call and animal are followed without a null test wherever
 * a column uses them, so they must point at a row even when the hunt names none.
 */
#include "reports/huntcursor.h"

#include "gps/kmllocations.h"
#include "journal/conditionsline.h"
#include "journal/huntsunmoon.h"
#include "journal/partsonthreads.h"
#include "reports/reportprogress.h"
#include "store/fielddefs.h"

#include <vector>

namespace kelvara::reports {

using journal::HuntStatus;
using store::FieldDef;
using namespace store::fielddefs;

namespace {

constexpr int nameWidth = 40;
// 15 for the group, 1 for the hyphen and 50 for the name, the widths plannedColumns gives locid
// and locname.
constexpr int locationWidth = 66; // group, hyphen, name

QString locationOf(const JoinedHunt& h) {
    return h.location->shown;
}

// The fix a kill or sighting is shown at: its own, or the location's when its own is absent.
QString gpsOf(const JoinedHunt& h) {
    // kmlCoordinates is given wgps before ngps, as KML writes longitude first; the columns here go
    // the other way round.
    if (h.ngps + h.wgps != 0)
        return gps::kmlCoordinates(h.wgps, h.ngps);
    return gps::kmlCoordinates(h.location->wgps, h.location->ngps);
}

// An invalid date gives an empty text.
QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

CursorColumn col(FieldDef field, std::function<QVariant(const JoinedHunt&)> value) {
    return {std::move(field), std::move(value)};
}

// Columns every hunt report carries, by name.
CursorColumn huntkey() {
    return col(c("huntkey", 10), [](const JoinedHunt& h) { return h.huntkey; });
}
CursorColumn entrydate() {
    return col(d("entrydate"), [](const JoinedHunt& h) { return h.entrydate; });
}
CursorColumn lastdate() {
    return col(d("lastdate"), [](const JoinedHunt& h) { return h.lastdate; });
}
CursorColumn entrytime() {
    return col(c("entrytime", 5), [](const JoinedHunt& h) { return h.entrytime; });
}
CursorColumn lasttime() {
    return col(c("lasttime", 5), [](const JoinedHunt& h) { return h.lasttime; });
}
CursorColumn details() {
    return col(m("details"), [](const JoinedHunt& h) { return h.details(); });
}
CursorColumn picfile() {
    return col(c("picfile", 100), [](const JoinedHunt& h) { return h.picfile; });
}
CursorColumn callkey2() {
    return col(c("callkey2", 10), [](const JoinedHunt& h) { return h.callkey2; });
}
CursorColumn callkey3() {
    return col(c("callkey3", 10), [](const JoinedHunt& h) { return h.callkey3; });
}
CursorColumn remakefrom() {
    return col(c("remakefrom", 10), [](const JoinedHunt& h) { return h.remakefrom; });
}
CursorColumn location() {
    return col(c("location", locationWidth), locationOf);
}
// The flag chooses the half: true reads ngps, false wgps. It must agree with the column name
// passed in, as nothing checks the two against each other.
CursorColumn locationGps(const char* name, bool north) {
    return col(n(name, 12, 6), [north](const JoinedHunt& h) {
        return north ? h.location->ngps : h.location->wgps;
    });
}
// Unlike gpsOf, this does not fall back on the location: a hunt without a fix of its own shows
// zeros.
CursorColumn ownGps(const char* name, bool north) {
    return col(n(name, 12, 6), [north](const JoinedHunt& h) { return north ? h.ngps : h.wgps; });
}
// Takes a pointer to the JoinedHunt member that holds the row, so one builder serves weapon, ammo,
// style, call and animal. The column name is separate, which lets resultColumns print the animal
// under both name and animal.
CursorColumn nameOf(const char* column, const ReferenceRow* JoinedHunt::*ref) {
    return col(c(column, nameWidth), [ref](const JoinedHunt& h) { return (h.*ref)->name; });
}
// Reads the text fillCallNames leaves in the hunt, not the row behind callkey2; without that call
// beforehand the column does not get its name.
CursorColumn call2() {
    return col(c("call2", nameWidth), [](const JoinedHunt& h) { return h.call2; });
}
CursorColumn call3() {
    return col(c("call3", nameWidth), [](const JoinedHunt& h) { return h.call3; });
}
// Sunrise, sunset and the moon on the hunt's first day at its location, blank without a fix.
CursorColumn sunmoon() {
    return col(m("sunmoon"), [](const JoinedHunt& h) {
        return journal::huntSunMoonLine(h.location->ngps, h.location->wgps, h.entrydate);
    });
}

// The conditions line and each value of the conditions (stored units, as text so a blank stays
// blank).
CursorColumns conditionsColumns() {
    // units is followed only when conditions is set; joinConditions sets the two together.
    CursorColumns columns{col(m("conditions"), [](const JoinedHunt& h) {
        return h.conditions ? journal::conditionsLine(*h.conditions, *h.units) : QString();
    })};
    const QStringList& names = journal::conditionsColumnNames();
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Held in a variable because the field builders take a pointer into its bytes.
        const QByteArray name = names[i].toLatin1();
        const store::FieldDef field =
            names[i] == QLatin1String("condnotes") ? m(name.constData()) : c(name.constData(), 30);
        // The position is captured by value, since the function outlives the loop. conditionsValue
        // is asked by that number, so it must count its values in the order of
        // conditionsColumnNames.
        columns << col(field, [i](const JoinedHunt& h) {
            return h.conditions ? journal::conditionsValue(*h.conditions, int(i)) : QString();
        });
    }
    return columns;
}

} // namespace

CursorColumns plannedColumns(bool sortByLocation) {
    // Both choices are character fields of the same width, so the layout gets the same column
    // either way. The date text starts with the month, so 12/01/2023 would sort after 01/15/2024:
    // it can show where a new day begins, but the rows must be put in date order by other means.
    const CursorColumn sortfield =
        sortByLocation
            ? col(c("sortfield", 15), [](const JoinedHunt& h) { return h.location->id; })
            : col(c("sortfield", 15), [](const JoinedHunt& h) { return dateText(h.entrydate); });
    const CursorColumns columns{
        entrydate(),
        lastdate(),
        entrytime(),
        lasttime(),
        details(),
        huntkey(),
        callkey2(),
        callkey3(),
        col(c("locid", 15), [](const JoinedHunt& h) { return h.location->id; }),
        col(c("locname", 50), [](const JoinedHunt& h) { return h.location->name; }),
        sortfield,
        location(),
        locationGps("ngps", true),
        locationGps("wgps", false),
        nameOf("weapon", &JoinedHunt::weapon),
        col(n("freq", 3), [](const JoinedHunt& h) { return h.weapon->freq; }),
        nameOf("ammo", &JoinedHunt::ammo),
        nameOf("style", &JoinedHunt::style),
        nameOf("call", &JoinedHunt::call),
        nameOf("animal", &JoinedHunt::animal),
        call2(),
        call3(),
        sunmoon()};
    return columns + conditionsColumns();
}

// The layouts print the next check date, so the active report's cursor carries it after the
// columns it shares with the planned report.
CursorColumns activeColumns() {
    // The argument affects sortfield alone, and that column is removed below, so its value makes
    // no difference here.
    CursorColumns columns = plannedColumns(false);
    // Columns are picked out by name: one renamed in plannedColumns would no longer match and
    // would stay in the active cursor.
    columns.removeIf([](const CursorColumn& column) {
        return column.field.name == QLatin1String("sortfield") ||
               column.field.name == QLatin1String("freq") ||
               column.field.name == QLatin1String("huntkey") ||
               column.field.name == QLatin1String("sunmoon");
    });
    // huntkey stands sixth in the planned columns; it is removed above so that it can lead here
    // without appearing twice.
    columns.prepend(huntkey());
    columns.append(col(d("nextdate"), [](const JoinedHunt& h) { return h.nextdate; }));
    columns.append(col(c("nexttime", 5), [](const JoinedHunt& h) { return h.nexttime; }));
    return columns;
}

CursorColumns resultColumns(bool sighting) {
    // Captured by value in descr below, because the column functions are called after this
    // function has returned.
    const QString lead = sighting ? QStringLiteral("Sighting: ") : QStringLiteral("Kill: ");
    CursorColumns columns{huntkey(), entrydate()};
    // A sighting carries its last day and time beside the first; a kill has the entry date and
    // time alone. The other columns are the same for both.
    if (sighting)
        columns << lastdate();
    columns << remakefrom() << col(n("qty", 4), [](const JoinedHunt& h) { return h.qty; })
            << entrytime();
    if (sighting)
        columns << lasttime();
    columns << details() << picfile() << callkey2() << callkey3() << ownGps("hngps", true)
            << ownGps("hwgps", false) << location() << locationGps("ngps", true)
            << locationGps("wgps", false) << nameOf("name", &JoinedHunt::animal)
            << col(c("descr", 70),
                   [lead](const JoinedHunt& h) {
                       // Gives a text such as "Kill: 11/03/2024 - Bow". With the longer lead of
                       // 10, the date of 10, the separator of 3 and a name of 40 it comes to 63,
                       // inside the field's 70.
                       return lead + dateText(h.entrydate) + QStringLiteral(" - ") + h.weapon->name;
                   })
            << col(c("gps", 30), gpsOf) << nameOf("weapon", &JoinedHunt::weapon)
            << nameOf("ammo", &JoinedHunt::ammo) << nameOf("style", &JoinedHunt::style)
            << nameOf("call", &JoinedHunt::call) << nameOf("animal", &JoinedHunt::animal) << call2()
            << call3() << conditionsColumns();
    return columns;
}

CursorColumns completedColumns() {
    // True for kills and sightings, taken as whatever is not a completed hunt. The columns below
    // use it to mix both kinds of row in one cursor: a kill of 2 gets qty 2, sightqty 0 and
    // sortorder 1, while the completed hunt gets zeros in all three and so sorts ahead of its
    // results. Its own fix is shown as zeros too.
    const auto result = [](const JoinedHunt& h) { return h.status != HuntStatus::Completed; };
    const CursorColumns columns{
        huntkey(),
        entrydate(),
        remakefrom(),
        col(n("qty", 4),
            [](const JoinedHunt& h) { return h.status == HuntStatus::Kill ? h.qty : 0; }),
        col(n("sightqty", 4),
            [](const JoinedHunt& h) { return h.status == HuntStatus::Sighting ? h.qty : 0; }),
        col(n("sortorder", 1), [result](const JoinedHunt& h) { return result(h) ? 1 : 0; }),
        col(n("status", 1), [](const JoinedHunt& h) { return journal::storedNumber(h.status); }),
        entrytime(),
        lastdate(),
        lasttime(),
        details(),
        picfile(),
        callkey2(),
        callkey3(),
        col(n("hngps", 12, 6), [result](const JoinedHunt& h) { return result(h) ? h.ngps : 0; }),
        col(n("hwgps", 12, 6), [result](const JoinedHunt& h) { return result(h) ? h.wgps : 0; }),
        location(),
        locationGps("ngps", true),
        locationGps("wgps", false),
        nameOf("weapon", &JoinedHunt::weapon),
        nameOf("ammo", &JoinedHunt::ammo),
        nameOf("style", &JoinedHunt::style),
        nameOf("call", &JoinedHunt::call),
        call2(),
        call3(),
        nameOf("animal", &JoinedHunt::animal)};
    return columns + conditionsColumns();
}

void joinConditions(std::vector<JoinedHunt>& hunts, const PrintedConditions& conditions) {
    // A look-up mostly waits for memory: a long list is joined in parts on threads of their own,
    // each setting only its own hunts.
    const std::size_t parts = journal::partsOf(hunts.size(), 25000);
    journal::onThreads(parts, [&](std::size_t part) {
        // Each part ends where the next begins, so no hunt is missed or set by two threads: 10
        // hunts in 3 parts give 0 to 3, 3 to 6 and 6 to 10, the end not included.
        const std::size_t to = hunts.size() * (part + 1) / parts;
        for (std::size_t i = hunts.size() * part / parts; i < to; ++i) {
            JoinedHunt& hunt = hunts[i];
            // The threads share the map and only look things up in it. A hunt without conditions
            // gets null, which the columns print as blank.
            hunt.conditions = conditions.byHuntkey.find(hunt.huntkey);
            if (hunt.conditions)
                hunt.units = &conditions.units;
        }
    });
}

void fillCallNames(std::vector<JoinedHunt>& hunts, ReportProgress* progress) {
    if (progress)
        progress->start(QStringLiteral("Calculating Totals..."), int(hunts.size()));
    // Raised before it is reported, so progress runs from 1 to the number of hunts.
    int done = 0;
    for (JoinedHunt& hunt : hunts) {
        // Takes the row's laterCall, not its name. A null row, from a key that is blank or names
        // no call, clears the text instead of leaving an earlier one.
        hunt.call2 = hunt.callRow2 ? hunt.callRow2->laterCall : QString();
        hunt.call3 = hunt.callRow3 ? hunt.callRow3->laterCall : QString();
        if (progress)
            progress->advance(++done);
    }
    if (progress)
        progress->finish();
}

} // namespace kelvara::reports
