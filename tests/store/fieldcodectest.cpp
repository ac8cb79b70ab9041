/*
 * Creates small tables through Table, compares the raw .dbf and .fpt bytes with the exact layout
 * expected, and reads the values back through the same interface. The data functions supply rows
 * of fields, values, bytes or code page marks, and the slot of the same name runs once per row.
 * Tests that look at the file close the table first, by leaving a scope or by reset(), and then
 * read or reopen it. The refusal tests also check that a failed write leaves the record's earlier
 * values in place.
 */
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "storefixture.h"

#include <QTest>

using namespace kelvara::store;
using kelvara::test::ScratchDir;

// Values and bytes as they land in the file, per field type.
class FieldCodecTest : public QObject {
    Q_OBJECT

private slots:
    void emptyTableHasExactSize();
    void storedBytes_data();
    void storedBytes();
    void valuesRoundTrip();
    void blankValues();
    void numberTooWideIsRefused_data();
    void numberTooWideIsRefused();
    void textIsCutToWidth();
    void windows1252TextRoundTrips();
    void unencodableTextIsRefused();
    void memoLayout();
    void codePageMarkIsHonoured_data();
    void codePageMarkIsHonoured();
};

void FieldCodecTest::emptyTableHasExactSize() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    // The returned table is dropped at the end of this statement, so it is closed before the bytes
    // are read.
    Table::create(path, {{"name", FieldType::Character, 10, 0}, {"qty", FieldType::Numeric, 3, 0}});
    const QByteArray bytes = kelvara::test::readBytes(path);
    // 32-byte header, 2 descriptors, terminator, end-of-file mark.
    QCOMPARE(bytes.size(), 32 + 2 * 32 + 1 + 1);
    QCOMPARE(quint8(bytes[0]), quint8(0xF5));
    QCOMPARE(quint8(bytes[28]), quint8(0x00));
    // Byte 29 is the code page mark; 0x03 is the value that codePageMarkIsHonoured_data lists as
    // 1252.
    QCOMPARE(quint8(bytes[29]), quint8(0x03));
    QCOMPARE(bytes.at(32 + 64), '\r');
    QCOMPARE(bytes.back(), '\x1a');
    QVERIFY(!QFile::exists(dir.file("t.fpt")));
}

void FieldCodecTest::storedBytes_data() {
    QTest::addColumn<FieldDef>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVariant>("readBack");
    const FieldDef c5{"f", FieldType::Character, 5, 0};
    const FieldDef n72{"f", FieldType::Numeric, 7, 2};
    const FieldDef n30{"f", FieldType::Numeric, 3, 0};
    const FieldDef d{"f", FieldType::Date, 8, 0};
    const FieldDef l{"f", FieldType::Logical, 1, 0};
    // Text is filled with blanks on the right and loses only those when read, so a leading blank
    // survives.
    QTest::newRow("text padded") << c5 << QVariant("ab") << QByteArray("ab   ") << QVariant("ab");
    QTest::newRow("text leading blank kept")
        << c5 << QVariant(" ab ") << QByteArray(" ab  ") << QVariant(" ab");
    // Numbers are rounded to the field's decimals and set to the right: 3.14159 becomes 3.14
    // behind three blanks, and the rounded value is what comes back.
    QTest::newRow("number with decimals")
        << n72 << QVariant(3.14159) << QByteArray("   3.14") << QVariant(3.14);
    QTest::newRow("negative number")
        << n72 << QVariant(-12.5) << QByteArray(" -12.50") << QVariant(-12.5);
    // -0.001 rounds to zero at two decimals, and the minus sign must go with it, or the field
    // would hold -0.00.
    QTest::newRow("negative zero")
        << n72 << QVariant(-0.001) << QByteArray("   0.00") << QVariant(0.0);
    QTest::newRow("integer") << n30 << QVariant(42) << QByteArray(" 42") << QVariant(42.0);
    // The sign takes one of the three places, so -99 is the lowest value this field holds.
    QTest::newRow("widest integer") << n30 << QVariant(-99) << QByteArray("-99") << QVariant(-99.0);
    QTest::newRow("number as text") << n30 << QVariant("7") << QByteArray("  7") << QVariant(7.0);
    QTest::newRow("date") << d << QVariant(QDate(2024, 2, 29)) << QByteArray("20240229")
                          << QVariant(QDate(2024, 2, 29));
    // A null date is stored as eight blanks, which read back as a null date.
    QTest::newRow("empty date") << d << QVariant(QDate()) << QByteArray("        ")
                                << QVariant(QDate());
    QTest::newRow("true") << l << QVariant(true) << QByteArray("T") << QVariant(true);
    QTest::newRow("false") << l << QVariant(false) << QByteArray("F") << QVariant(false);
}

void FieldCodecTest::storedBytes() {
    QFETCH(FieldDef, field);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);
    QFETCH(QVariant, readBack);
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    {
        auto table = Table::create(path, {field});
        table->append({value});
    }
    const QByteArray file = kelvara::test::readBytes(path);
    // Header, one descriptor and terminator make 65 bytes. The record adds a deletion flag and the
    // field, and the end-of-file mark comes last, so a five-byte text field gives 65 + 1 + 5 + 1 =
    // 72.
    const int headerLength = 32 + 32 + 1;
    QCOMPARE(file.size(), headerLength + 1 + field.length + 1);
    // A blank in the deletion flag marks the record as live.
    QCOMPARE(file.mid(headerLength, 1), QByteArray(" "));
    QCOMPARE(file.mid(headerLength + 1, field.length), bytes);
    // Low byte of the record count in the header, enough for one record.
    QCOMPARE(quint8(file[4]), quint8(1));
    // A freshly opened table stands on its first record, so no move is needed before reading.
    auto table = Table::open(path);
    QCOMPARE(table->value(0), readBack);
}

void FieldCodecTest::valuesRoundTrip() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    {
        auto table = Table::create(path, kelvara::test::everyWrittenType());
        table->append({"Élan", 12, -104.123456, QDate(1999, 12, 31), true, "line 1\nline 2"});
        // append() without values adds a blank record and makes it current, so the replace() below
        // changes the second record and leaves the first alone.
        table->append();
        table->replace("name", "second");
    }
    auto table = Table::open(path);
    QCOMPARE(table->recordCount(), 2);
    QCOMPARE(table->text("name"), QString("Élan"));
    QCOMPARE(table->number("qty"), 12.0);
    QCOMPARE(table->number("ngps"), -104.123456);
    QCOMPARE(table->date("born"), QDate(1999, 12, 31));
    QCOMPARE(table->logical("ok"), true);
    QCOMPARE(table->text("notes"), QString("line 1\nline 2"));
    QVERIFY(table->skip());
    // Field names are found whatever their case.
    QCOMPARE(table->text("NAME"), QString("second"));
    QCOMPARE(table->text("notes"), QString());
}

// A record with nothing filled in reads as the empty value of each type, not as an error. A blank
// number therefore cannot be told from a stored zero by its value.
void FieldCodecTest::blankValues() {
    auto table = Table::memory(kelvara::test::everyWrittenType());
    table->append();
    QCOMPARE(table->value("name"), QVariant(QString()));
    QCOMPARE(table->value("qty"), QVariant(0.0));
    QCOMPARE(table->value("born"), QVariant(QDate()));
    QCOMPARE(table->value("ok"), QVariant(false));
    QCOMPARE(table->value("notes"), QVariant(QString()));
}

void FieldCodecTest::numberTooWideIsRefused_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("value");
    // The width counts digits, sign and decimal point together: -100 needs four places, and
    // 10000.00 needs eight where the field has seven.
    QTest::newRow("four digits in three") << 3 << 0 << 1000.0;
    QTest::newRow("sign does not fit") << 3 << 0 << -100.0;
    QTest::newRow("integer part too long") << 7 << 2 << 10000.0;
    // At one decimal 99.96 becomes 100.0, five characters in a field of four, so the width has to
    // be judged after rounding.
    QTest::newRow("rounding carries over") << 4 << 1 << 99.96;
}

void FieldCodecTest::numberTooWideIsRefused() {
    QFETCH(int, width);
    QFETCH(int, decimals);
    QFETCH(double, value);
    ScratchDir dir;
    auto table = Table::create(dir.file("t.dbf"), {{"n", FieldType::Numeric, width, decimals}});
    // 1 fits every one of these fields and is the value that must survive both refusals.
    table->append({1});
    QVERIFY_THROWS_EXCEPTION(StoreError, table->replace("n", value));
    QCOMPARE(table->number("n"), 1.0);
    // A refused append must not leave a partial record behind, so the count stays at one.
    QVERIFY_THROWS_EXCEPTION(StoreError, table->append({value}));
    QCOMPARE(table->recordCount(), 1);
    table.reset();
    auto reopened = Table::open(dir.file("t.dbf"));
    QCOMPARE(reopened->number("n"), 1.0);
}

// Text longer than its field is cut without an error, unlike a number that does not fit.
void FieldCodecTest::textIsCutToWidth() {
    auto table = Table::memory({{"c", FieldType::Character, 4, 0}});
    table->append({"abcdefg"});
    QCOMPARE(table->text("c"), QString("abcd"));
}

void FieldCodecTest::windows1252TextRoundTrips() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    const QString text = QString::fromUtf8("é €5 “q” Œ");
    {
        auto table =
            Table::create(path, {{"c", FieldType::Character, 12, 0}, {"m", FieldType::Memo, 4, 0}});
        table->append({text, text});
    }
    const QByteArray file = kelvara::test::readBytes(path);
    // The ten characters take one byte each, and two blanks fill the field to 12. The offset skips
    // the header, two descriptors, the terminator and the deletion flag. The literal is split
    // after \x80 because the 5 would otherwise be read as one more hex digit of the escape.
    QCOMPARE(file.mid(32 + 64 + 1 + 1, 12), QByteArray("\xe9 \x80"
                                                       "5 \x93q\x94 \x8c  "));
    auto table = Table::open(path);
    QCOMPARE(table->text("c"), text);
    QCOMPARE(table->text("m"), text);
}

void FieldCodecTest::unencodableTextIsRefused() {
    ScratchDir dir;
    auto table = Table::create(dir.file("t.dbf"),
                               {{"c", FieldType::Character, 10, 0}, {"m", FieldType::Memo, 4, 0}});
    table->append({"before", "memo"});
    // Neither of these texts exists in Windows-1252. The refusal keeps the old value instead of
    // storing a substitute character, in the record as well as in the memo file.
    QVERIFY_THROWS_EXCEPTION(StoreError, table->replace("c", QString::fromUtf8("Ωmega")));
    QVERIFY_THROWS_EXCEPTION(StoreError, table->replace("m", QString::fromUtf8("日本")));
    QCOMPARE(table->text("c"), QString("before"));
    QCOMPARE(table->text("m"), QString("memo"));
    // A character outside the basic plane is named whole, not by half of its surrogate pair.
    const QString deer = QString::fromUtf8("Buck \xF0\x9F\xA6\x8C");
    try {
        table->replace("c", deer);
        // QFAIL returns from the function and throws nothing, so the handler below sees only
        // errors from replace().
        QFAIL("an emoji was stored");
    } catch (const StoreError& error) {
        QVERIFY2(error.message().contains(QString::fromUtf8("\"\xF0\x9F\xA6\x8C\" (U+1f98c)")),
                 qPrintable(error.message()));
    }
}

void FieldCodecTest::memoLayout() {
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    {
        auto table = Table::create(path, {{"m", FieldType::Memo, 4, 0}});
        table->append({"hello"});
        table->append({QString(100, 'x')});
    }
    const QByteArray dbf = kelvara::test::readBytes(path);
    QCOMPARE(quint8(dbf[0]), quint8(0xF5));
    // The memo field is defined with length 4, but its descriptor says 10, because the record
    // holds the memo's block number as ten characters.
    QCOMPARE(quint8(dbf[32 + 16]), quint8(10));
    const QByteArray fpt = kelvara::test::readBytes(dir.file("t.fpt"));
    // Header: next free block and block size, big-endian; first memo at block 8 (512 / 64).
    QCOMPARE(fpt.left(8), QByteArray("\0\0\0\x0b\0\0\0\x40", 8));
    // A memo starts with two big-endian four-byte numbers, 1 and the text length. The sizes are
    // passed to QByteArray because the literals contain NULs, which would end them early.
    QCOMPARE(fpt.mid(512, 13), QByteArray("\0\0\0\x01\0\0\0\x05hello", 13));
    // The first memo needs 8 + 5 = 13 bytes and fills block 8. The second needs 8 + 100 = 108 and
    // takes blocks 9 and 10, so the next free block is 11.
    QCOMPARE(fpt.size(), 512 + 64 + 128);
    const int record = 32 + 32 + 1;
    QCOMPARE(dbf.mid(record + 1, 10), QByteArray("         8"));
    // Each record is 11 bytes long, flag and block number, so the second number starts 11 + 1
    // bytes after the first record begins.
    QCOMPARE(dbf.mid(record + 12, 10), QByteArray("         9"));
}

// The stored bytes are 0xE9 0x80 in every row; only the mark differs, and with it the characters
// they are read as.
void FieldCodecTest::codePageMarkIsHonoured_data() {
    QTest::addColumn<int>("mark");
    QTest::addColumn<QString>("text");
    QTest::newRow("none is 1252") << 0x00 << QString::fromUtf8("é€");
    QTest::newRow("1252") << 0x03 << QString::fromUtf8("é€");
    QTest::newRow("437") << 0x01 << QString::fromUtf8("ΘÇ");
    QTest::newRow("850") << 0x02 << QString::fromUtf8("ÚÇ");
}

void FieldCodecTest::codePageMarkIsHonoured() {
    QFETCH(int, mark);
    QFETCH(QString, text);
    ScratchDir dir;
    const QString path = dir.file("t.dbf");
    {
        auto table = Table::create(path, {{"c", FieldType::Character, 2, 0}});
        table->append({QString::fromUtf8("é€")});
    }
    QByteArray bytes = kelvara::test::readBytes(path);
    // The mark is changed only after the table is closed, so the open table cannot write its own
    // header over it.
    bytes[29] = char(mark);
    kelvara::test::writeBytes(path, bytes);
    auto table = Table::open(path);
    QCOMPARE(table->text("c"), text);
    // Text written back goes out in the file's own code page.
    table->replace("c", text);
    table.reset();
    // Comparing the whole file shows that the text went back to the same two bytes and that the
    // mark, even 0x00, was left as it was.
    QCOMPARE(kelvara::test::readBytes(path), bytes);
}

// The moc output is included below because a Q_OBJECT class defined in a .cpp file needs its
// meta-object code in the same file.
KELVARA_TEST(FieldCodecTest);
#include "fieldcodectest.moc"
