/*
 * Exchanges tables with Python's table libraries in both directions and compares the values field
 * by field. The helper scripts do the Python side and print JSON, which runScript returns as an
 * array of records. compareRows matches those records to ours by name and leaves each single value
 * to mismatch(). A table is closed before a script opens it, so the script sees the finished file.
 */
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "store/table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <cmath>

using namespace kelvara::store;
using kelvara::test::ScratchDir;

namespace {

// The order matters: Row::values follows it, and the tests reach the notes field as index 1.
const FieldList sampleFields = {
    {"name", FieldType::Character, 20, 0}, {"notes", FieldType::Memo, 4, 0},
    {"born", FieldType::Date, 8, 0},       {"ok", FieldType::Logical, 1, 0},
    {"qty", FieldType::Numeric, 5, 0},     {"amt", FieldType::Numeric, 10, 3},
};

struct Row {
    QVariantList values;
    bool deleted = false;
};

// Some values fill their fields exactly: 99999 takes all five places of qty and 123456.789 all ten
// of amt. The long memo does not fit in one 64-byte block. Names must stay unique, because
// compareRows finds records by them.
QList<Row> sampleRows() {
    return {
        {{QString::fromUtf8("Élan “vert” €"), QString::fromUtf8("Première ligne\r\nseconde"),
          QDate(1999, 12, 31), true, 12, -104.125}},
        {{"plain", "", QDate(), false, 0, 0.5}},
        {{"gone", "deleted memo", QDate(2024, 2, 29), true, -99, 123456.789}, true},
        {{"long memo", QString(700, 'x'), QDate(1900, 1, 1), false, 99999, 0}},
    };
}

// Runs one of the helper scripts with Debian's python and returns its JSON output.
QJsonArray runScript(const QString& script, const QStringList& args) {
    QProcess python;
    python.start("/usr/bin/python3",
                 QStringList{QStringLiteral(KELVARA_SOURCE_DIR "/tests/store/interop/") + script} +
                     args);
    // A script that fails, crashes or runs beyond 60 seconds gives an empty array, and so does
    // output that is not the expected JSON. The size checks on the result then fail, with the
    // script's error output in the log.
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        qWarning().noquote() << "python3 failed:" << python.errorString()
                             << QString::fromUtf8(python.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object()["records"].toArray();
}

// Returns an empty string when both values agree, otherwise a message showing the two.
QString mismatch(const FieldDef& field, const QVariant& ours, const QJsonValue& theirs) {
    bool same;
    switch (field.type) {
    case FieldType::Date:
        // An invalid date of ours must be null on their side; an empty string does not count as
        // equal.
        same = ours.toDate().isValid() ? theirs.toString() == ours.toDate().toString(Qt::ISODate)
                                       : theirs.isNull();
        break;
    case FieldType::Logical:
        // Anything but a JSON bool counts as false, so an unset logical matches our false.
        same = theirs.toBool(false) == ours.toBool();
        break;
    case FieldType::Numeric:
        // A number delivered as text is refused. The tolerance absorbs the binary rounding of
        // values such as 123456.789.
        same = theirs.isDouble() && std::fabs(theirs.toDouble() - ours.toDouble()) < 1e-9;
        break;
    default:
        // toString() gives an empty string for null, so a missing memo on their side equals our
        // empty text.
        same = theirs.toString() == ours.toString();
    }
    if (same)
        return QString();
    return QStringLiteral("field %1: ours %2, theirs %3")
        .arg(field.name, ours.toString(), QJsonDocument(QJsonArray{theirs}).toJson());
}

// Compares records by their name field: the readers list them in different orders.
void compareRows(const QList<Row>& rows, const QJsonArray& records) {
    // A failing check returns from this helper only; the calling test is marked as failed but
    // carries on.
    QCOMPARE(records.size(), rows.size());
    for (const Row& row : rows) {
        const QString name = row.values[0].toString();
        QJsonObject found;
        for (const QJsonValue& r : records)
            if (r["values"]["name"].toString() == name)
                found = r.toObject();
        QVERIFY2(!found.isEmpty(), qPrintable("no record " + name));
        QCOMPARE(found["deleted"].toBool(), row.deleted);
        for (int i = 0; i < sampleFields.size(); ++i) {
            const QString fault =
                mismatch(sampleFields[i], row.values[i], found["values"][sampleFields[i].name]);
            QVERIFY2(fault.isEmpty(), qPrintable(name + ": " + fault));
        }
    }
}

} // namespace

// Tables written here open in python3-dbf and dbfread, and theirs open here, with equal values.
class InteropTest : public QObject {
    Q_OBJECT

private slots:
    void othersReadOurTables_data();
    void othersReadOurTables();
    void weReadTheirTables_data();
    void weReadTheirTables();
    void weReadReadOnlyTypes();
};

void InteropTest::othersReadOurTables_data() {
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("kind");
    for (const char* reader : {"dbf", "dbfread"})
        for (const char* kind : {"memo", "no memo", "edited and packed"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(reader, kind)))
                << QString(reader) << QString(kind);
}

void InteropTest::othersReadOurTables() {
    QFETCH(QString, reader);
    QFETCH(QString, kind);
    ScratchDir dir;
    const QString path = dir.file("ours.dbf");
    QList<Row> rows = sampleRows();
    FieldList fields = sampleFields;
    if (kind == "no memo") {
        // The notes become plain text of 30 characters, so the expected values are cut to the same
        // width: of the 700 x, 30 remain.
        fields[1].type = FieldType::Character;
        fields[1].length = 30;
        for (Row& row : rows)
            row.values[1] = row.values[1].toString().left(30);
    }
    {
        auto table = Table::create(path, fields, {{"byname", "name"}});
        for (const Row& row : rows) {
            // The edited kind appends just the name and then fills the other fields one at a time
            // by index, which sends their values through replace() on an existing record.
            table->append(kind == "edited and packed" ? QVariantList{row.values[0]} : row.values);
            for (int i = 1; kind == "edited and packed" && i < fields.size(); ++i)
                table->replace(i, row.values[i]);
            // append() made this record the current one, so the deletion hits it and not an
            // earlier one.
            if (row.deleted)
                table->deleteRecord();
        }
        if (kind == "edited and packed") {
            // This record exists only to be removed along with its memo. Five records go in, two
            // of them are deleted, and pack() leaves three.
            table->append({"packed away", "memo that goes"});
            table->deleteRecord();
            table->pack();
        }
    }
    // The expected list has to lose its deleted row as well, since pack() took it out of the file.
    if (kind == "edited and packed")
        rows.removeIf([](const Row& row) { return row.deleted; });
    compareRows(rows, runScript("read_table.py", {reader, path}));
}

void InteropTest::weReadTheirTables_data() {
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("rewritten");
    // A 0x30 table is rewritten as the tables this program creates; other layouts stay.
    QTest::newRow("vfp") << "vfp" << 0x30 << 0xF5;
    QTest::newRow("fp") << "fp" << 0xF5 << 0xF5;
    QTest::newRow("db3") << "db3" << 0x83 << 0x83;
}

void InteropTest::weReadTheirTables() {
    QFETCH(QString, variant);
    QFETCH(int, version);
    QFETCH(int, rewritten);
    ScratchDir dir;
    const QString path = dir.file("theirs.dbf");
    const QJsonArray written = runScript("write_table.py", {variant, path});
    QCOMPARE(written.size(), sampleRows().size());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first byte of the file is its version. Checking it before the table is opened makes sure
    // the script produced the layout this row is about.
    QCOMPARE(quint8(file.read(1)[0]), quint8(version));
    file.close();

    auto table = Table::open(path, OpenMode::Exclusive);
    QCOMPARE(table->recordCount(), written.size());
    QList<Row> rows;
    for (int recno = 1; recno <= table->recordCount(); ++recno) {
        Row row;
        // A false answer from goTo() is taken as the sign of a deleted record.
        row.deleted = !table->goTo(recno);
        if (row.deleted) {
            row.values = {written[recno - 1]["values"]["name"].toString()};
            for (int i = 1; i < sampleFields.size(); ++i)
                row.values << QVariant();
            continue;
        }
        for (int i = 0; i < sampleFields.size(); ++i)
            row.values << table->value(sampleFields[i].name);
        rows << row;
    }
    // Only live records were collected above, so the script's deleted ones are filtered out before
    // the sizes are compared.
    QJsonArray live;
    for (const QJsonValue& r : written)
        if (!r["deleted"].toBool())
            live.append(r);
    compareRows(rows, live);

    // Their tables take our changes and stay readable to them.
    table->goTop();
    table->replace("notes", QString::fromUtf8("changed é"));
    table->pack();
    // The table is closed before the version byte is read again and the scripts open the file.
    table.reset();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(quint8(file.read(1)[0]), quint8(rewritten));
    file.close();
    for (const char* reader : {"dbf", "dbfread"}) {
        const QJsonArray after = runScript("read_table.py", {reader, path});
        // pack() dropped the one deleted record of four, so the long memo moves from index 3 to
        // index 2. Its full text shows that records still point at their own memos after the
        // rewrite.
        QCOMPARE(after.size(), 3);
        QCOMPARE(after[0]["values"]["notes"].toString(), QString::fromUtf8("changed é"));
        QCOMPARE(after[2]["values"]["notes"].toString(), QString(700, 'x'));
    }
}

void InteropTest::weReadReadOnlyTypes() {
    ScratchDir dir;
    const QString path = dir.file("types.dbf");
    const QJsonArray theirs = runScript("write_types.py", {path});
    QCOMPARE(theirs.size(), 2);
    auto table = Table::open(path);
    // The six are name, f, i, b, y and t; the null flags column is not offered as a field.
    QCOMPARE(table->fields().size(), 6);
    QVERIFY(!table->hasField("_nullflags"));
    for (const QJsonValue& record : theirs) {
        QCOMPARE(table->text("name"), record["name"].toString());
        for (const char* name : {"f", "i", "b", "y"})
            QCOMPARE(table->number(name), record[name].toDouble());
        const QDateTime t = table->value("t").toDateTime();
        // An invalid time of ours is compared as empty text, which is also what toString() gives
        // for a JSON null.
        QCOMPARE(t.isValid() ? t.toString(Qt::ISODate) : QString(), record["t"].toString());
        table->skip();
    }
    // Every round ends with skip(), so after the second record the table stands past its end.
    QVERIFY(table->eof());

    // A rewrite keeps the header as it was: the null flags stay a system field to them.
    table.reset();
    // The temporary table is gone at the end of this statement, so the file is closed when the
    // script reads it.
    Table::open(path, OpenMode::Exclusive)->pack();
    const QJsonArray after = runScript("read_table.py", {"dbf", path});
    QCOMPARE(after.size(), 2);
    // QJsonObject returns its keys sorted, hence the alphabetical order. Null flags turned into an
    // ordinary field would appear as a seventh key.
    QCOMPARE(after[0]["values"].toObject().keys(), (QStringList{"b", "f", "i", "name", "t", "y"}));
    QCOMPARE(after[0]["values"]["i"].toDouble(), -7.0);
}

KELVARA_TEST(InteropTest);
#include "interoptest.moc"
