/*
 * Takes stored field bytes to text by two routes and expects the same result from both: decoding
 * to a QVariant and formatting it, and appending straight from the bytes with fieldtext::append.
 * Each row gives type, length and decimals along with the bytes and the expected text, and
 * columnOf turns the first three into a Column. A last loop checks that the padded number reader
 * agrees with the plain one whatever bytes follow the field.
 */
#include "store/fieldtext.h"
#include "common/testregistry.h"
#include "store/codepage.h"
#include "store/fieldcodec.h"

#include <QDateTime>
#include <QTest>

using namespace kelvara::store;

namespace {

// The type letter goes into both def.type and type, so the two cannot disagree. Offset 0 lets the
// stored bytes of a row serve as the whole record.
Column columnOf(char type, int length, int decimals) {
    Column c;
    c.def = {"f", FieldType(type), length, decimals};
    c.type = type;
    c.offset = 0;
    c.length = length;
    return c;
}

// The text of the decoded value, as the table's value interface gives it to the windows.
QString textOfValue(const Column& c, const QByteArray& stored) {
    const QVariant v = fieldcodec::decode(c, stored.constData(), CodePage::windows1252());
    switch (c.type) {
    case 'N':
        // Uses the field's own decimals, so 12.5 stored with three decimals gives 12.500.
        return QString::number(v.toDouble(), 'f', c.def.decimals);
    case 'I':
        // Going through qint64 prints a whole number; QString::number on the double would switch
        // to exponent form for large values.
        return QString::number(qint64(v.toDouble()));
    case 'D':
        return v.toDate().toString(Qt::ISODate);
    case 'L':
        return v.toBool() ? "T" : "F";
    default:
        return v.toString();
    }
}

} // namespace

// Field text written from the stored bytes is the text of the decoded value, for every stored
// form: plain digits take the fast path, unusual ones the decoded value.
class FieldTextTest : public QObject {
    Q_OBJECT

private slots:
    void textFromStoredBytes_data();
    void textFromStoredBytes();
};

void FieldTextTest::textFromStoredBytes_data() {
    QTest::addColumn<char>("type");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("number") << 'N' << 8 << 3 << QByteArray("  12.500") << "12.500";
    QTest::newRow("negative fraction") << 'N' << 8 << 3 << QByteArray("  -0.250") << "-0.250";
    // A zero result carries no sign, with or without decimals.
    QTest::newRow("negative zero") << 'N' << 8 << 3 << QByteArray("  -0.000") << "0.000";
    QTest::newRow("negative") << 'N' << 8 << 2 << QByteArray("  -12.05") << "-12.05";
    QTest::newRow("negative integer") << 'N' << 4 << 0 << QByteArray("  -7") << "-7";
    QTest::newRow("zero") << 'N' << 12 << 6 << QByteArray("    0.000000") << "0.000000";
    QTest::newRow("negative integer zero") << 'N' << 4 << 0 << QByteArray("  -0") << "0";
    QTest::newRow("left-justified") << 'N' << 6 << 2 << QByteArray("1.50  ") << "1.50";
    QTest::newRow("point without decimals") << 'N' << 4 << 0 << QByteArray(" 12.") << "12";
    // A field without a single digit reads as zero, whether it holds a lone minus, blanks or
    // asterisks.
    QTest::newRow("minus alone") << 'N' << 4 << 0 << QByteArray("   -") << "0";
    QTest::newRow("blank number") << 'N' << 8 << 2 << QByteArray("        ") << "0.00";
    QTest::newRow("blank integer") << 'N' << 4 << 0 << QByteArray("    ") << "0";
    QTest::newRow("leading zeros") << 'N' << 4 << 0 << QByteArray("0070") << "70";
    QTest::newRow("fewer decimals") << 'N' << 8 << 3 << QByteArray("    12.5") << "12.500";
    QTest::newRow("overflow") << 'N' << 4 << 0 << QByteArray("****") << "0";
    QTest::newRow("exponent") << 'N' << 6 << 0 << QByteArray("   1e3") << "1000";
    // Stray letters make the whole number count as zero; the leading 12 is not used.
    QTest::newRow("not a number") << 'N' << 4 << 0 << QByteArray("12ab") << "0";
    QTest::newRow("NUL padded") << 'N' << 5 << 0 << QByteArray("42\0\0\0", 5) << "42";
    // Doubles of this size lie 2048 apart, so the expected text is the nearest double and not the
    // stored digits. A fast path that simply copied the digits would differ here.
    QTest::newRow("more digits than a double holds")
        << 'N' << 20 << 0 << QByteArray("12345678901234567891") << "12345678901234567168";
    // Fifteen significant digits survive the trip through a double, so the copied digits and the
    // decoded value agree.
    QTest::newRow("fifteen digits")
        << 'N' << 16 << 6 << QByteArray("123456789.123456") << "123456789.123456";
    QTest::newRow("date") << 'D' << 8 << 0 << QByteArray("20261003") << "2026-10-03";
    QTest::newRow("leap day") << 'D' << 8 << 0 << QByteArray("20240229") << "2024-02-29";
    QTest::newRow("no leap day") << 'D' << 8 << 0 << QByteArray("20230229") << "";
    // 1900 is divisible by 100 but not by 400 and has no 29 February; 2000 is divisible by 400 and
    // has one.
    QTest::newRow("century without leap day") << 'D' << 8 << 0 << QByteArray("19000229") << "";
    QTest::newRow("leap century") << 'D' << 8 << 0 << QByteArray("20000229") << "2000-02-29";
    QTest::newRow("year one") << 'D' << 8 << 0 << QByteArray("00010101") << "0001-01-01";
    // QDate knows no year 0, so this date is invalid and gives empty text.
    QTest::newRow("year zero") << 'D' << 8 << 0 << QByteArray("00000101") << "";
    QTest::newRow("zeros") << 'D' << 8 << 0 << QByteArray("00000000") << "";
    QTest::newRow("blank date") << 'D' << 8 << 0 << QByteArray("        ") << "";
    QTest::newRow("month 13") << 'D' << 8 << 0 << QByteArray("20241301") << "";
    QTest::newRow("day 31 in April") << 'D' << 8 << 0 << QByteArray("20240431") << "";
    QTest::newRow("letter in date") << 'D' << 8 << 0 << QByteArray("2024013x") << "";
    QTest::newRow("true") << 'L' << 1 << 0 << QByteArray("t") << "T";
    QTest::newRow("yes") << 'L' << 1 << 0 << QByteArray("Y") << "T";
    QTest::newRow("unknown logical") << 'L' << 1 << 0 << QByteArray("?") << "F";
    // Four bytes, lowest first, in two's complement: 0xFFFFFFFE is -2.
    QTest::newRow("integer") << 'I' << 4 << 0 << QByteArray("\xfe\xff\xff\xff", 4) << "-2";
    // Trailing blanks and NULs are dropped together, while leading and inner blanks stay.
    QTest::newRow("text without trailing blanks")
        << 'C' << 8 << 0 << QByteArray(" ab c\0  ", 8) << " ab c";
    // 0x81 has no character in Windows-1252 and comes through as U+0081 instead of being dropped.
    QTest::newRow("Windows-1252 text")
        << 'C' << 6 << 0 << QByteArray("\x80 \xe9\x81\x9f ") << QString::fromUtf8("€ é\u0081Ÿ");
}

void FieldTextTest::textFromStoredBytes() {
    QFETCH(char, type);
    QFETCH(int, length);
    QFETCH(int, decimals);
    QFETCH(QByteArray, stored);
    QFETCH(QString, text);
    const Column c = columnOf(type, length, decimals);
    // The decoded route is checked first, so a failure in the next comparison points at fieldtext.
    QCOMPARE(textOfValue(c, stored), text);
    // The string starts with an x to show that append() adds to it and does not clear it.
    std::string out = "x";
    fieldtext::append(c, stored.constData(), CodePage::windows1252(), out);
    QCOMPARE(QString::fromStdString(out), "x" + text);
    // Read sixteen bytes at once, a number is judged by its own bytes only.
    for (const char* after : {"", "0", " ", "-", ".", "9.5"}) {
        // Sixteen more bytes keep a sixteen-byte read inside the buffer. They would change the
        // result if they were counted: "  -7" followed by 0 would look like -70.
        const QByteArray padded = stored + QByteArray(after).leftJustified(16, '7');
        QCOMPARE(fieldtext::rightJustifiedNumberPadded(c, padded.constData()),
                 fieldtext::rightJustifiedNumber(c, stored.constData()));
    }
}

KELVARA_TEST(FieldTextTest);
#include "fieldtexttest.moc"
