/*
 * Reads Conditions straight from the bytes of a record file. The constructor looks up the column
 * indexes once, and at() uses them for each record it is asked for. Short texts go through
 * shared_, keyed by their raw bytes, so a repeated value is decoded once and its string reused.
 * Numbers are parsed in place, with the file's own value() as the fallback.
 */
#include "journal/conditionsrecords.h"

#include "journal/storedfields.h"
#include "store/codepage.h"
#include "store/fieldtext.h"
#include "store/recordfile.h"

#include <charconv>
#include <cmath>

namespace kelvara::journal {

// column() reads file_, and members are initialised in the order they are declared, so file_ must
// be declared ahead of the indexes.
ConditionsRecords::ConditionsRecords(const store::RecordFile& file)
    : file_(file), huntkey(column("huntkey")), temp(column("temp")), windfrom(column("windfrom")),
      windspeed(column("windspeed")), gusts(column("gusts")), pressure(column("pressure")),
      ptrend(column("ptrend")), sky(column("sky")), precip(column("precip")),
      humidity(column("humidity")), scent(column("scent")), notes(column("notes")) {}

Conditions ConditionsRecords::at(int recno) const {
    Conditions c;
    c.temp = number(recno, temp);
    c.windfrom = sharedText(recno, windfrom);
    c.windspeed = number(recno, windspeed);
    c.gusts = number(recno, gusts);
    c.pressure = number(recno, pressure);
    c.ptrend = sharedText(recno, ptrend);
    c.sky = sharedText(recno, sky);
    c.precip = sharedText(recno, precip);
    // The field is read as a double and rounded to the nearest whole number: 79.6 becomes 80.
    if (const std::optional<double> h = number(recno, humidity))
        c.humidity = int(std::lround(*h));
    c.scent = sharedText(recno, scent);
    // Notes are taken from value() and stay out of shared_, so long free text does not pile up
    // there.
    c.notes = file_.value(recno, notes).toString();
    return c;
}

// A view into the record's bytes, not a copy, so it must not outlive them.
QByteArrayView ConditionsRecords::characters(int recno, int index) const {
    const store::Column& c = file_.columns()[index];
    return store::fieldtext::characters(c, file_.record(recno) + c.offset);
}

const QString& ConditionsRecords::sharedText(int recno, int index) const {
    const QByteArrayView bytes = characters(recno, index);
    if (const QString* found = shared_.find(bytes))
        return *found;
    return shared_.insert(bytes, text(bytes));
}

QString ConditionsRecords::text(QByteArrayView bytes) const {
    // Plain ASCII skips the code page decoder.
    return isPlainAscii(bytes) ? QString::fromLatin1(bytes) : file_.codePage().decode(bytes);
}

int ConditionsRecords::column(const char* name) const {
    return storedColumn(file_, name);
}

std::optional<double> ConditionsRecords::number(int recno, int index) const {
    const store::Column& c = file_.columns()[index];
    const char* p = file_.record(recno) + c.offset;
    const char* end = p + c.length;
    // from_chars() does not skip leading blanks, and the test below wants the whole range used, so
    // blanks and zero bytes are cut at both ends.
    while (p < end && (*p == ' ' || *p == '\0'))
        ++p;
    while (end > p && (end[-1] == ' ' || end[-1] == '\0'))
        --end;
    // A blank field means not recorded, which must not turn into 0.
    if (p == end)
        return std::nullopt;
    double value = 0;
    const auto read = std::from_chars(p, end, value);
    // "28.5" passes. from_chars() also reads "inf" and "nan", which isfinite() turns away; these,
    // and text it does not fully read such as "+5", are left to value().
    if (read.ec == std::errc() && read.ptr == end && std::isfinite(value))
        return value;
    return file_.value(recno, index).toDouble();
}

} // namespace kelvara::journal
