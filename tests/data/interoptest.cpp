/*
 * Checks that other programs read the tables this code writes, and that tables in an older layout
 * are converted. Python helpers do the foreign side: they print what they read as JSON, or write
 * the old table. Each test builds a scratch home, changes some records, closes the tables and only
 * then starts a helper. The results are compared with what store::Table gives for the same
 * records.
 */
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "data/conversion.h"
#include "data/database.h"
#include "data/schema.h"
#include "homefixture.h"
#include "store/table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace kelvara;
using kelvara::test::HomeFixture;

namespace {

// KELVARA_SOURCE_DIR must be a string literal, since the compiler joins it with the path after it.
QString script(const QString& name) {
    return QStringLiteral(KELVARA_SOURCE_DIR "/tests/data/interop/") + name;
}

// Runs one of the Python helpers with Debian's interpreter; fails the test when it fails.
bool runPython(const QStringList& args, QByteArray* output = nullptr) {
    QProcess python;
    python.start("/usr/bin/python3", args);
    // The wait fails when Python does not start or runs longer than a minute. The exit code means
    // something only after a normal exit, so it is looked at last. A process still running is
    // killed when python goes out of scope.
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        qWarning().noquote() << python.readAllStandardError();
        return false;
    }
    if (output)
        *output = python.readAllStandardOutput();
    return true;
}

QJsonArray readBack(const QString& reader, const QString& path) {
    QByteArray json;
    // A failed run gives an empty array, so the caller's row check fails at the first record of a
    // table that has any.
    if (!runPython({script("readback.py"), reader, path}, &json))
        return {};
    return QJsonDocument::fromJson(json).array();
}

// Turns a field into the JSON value a reader should give for it. Dates become ISO text such as
// "2026-11-21", numbers become doubles because JSON has one number type, and types without a case
// of their own are compared as text.
QJsonValue expected(const store::Table& table, int field) {
    const QVariant value = table.value(field);
    switch (table.fields().at(field).type) {
    case store::FieldType::Date:
        // A blank date is expected as JSON null, which is what a default QJsonValue holds.
        return value.toDate().isNull() ? QJsonValue()
                                       : QJsonValue(value.toDate().toString(Qt::ISODate));
    case store::FieldType::Logical:
        return value.toBool();
    case store::FieldType::Numeric:
        return value.toDouble();
    default:
        return value.toString();
    }
}

// The hunts layout of a previous version, which ended with the details memo, in python3-dbf's
// notation.
QString oldHuntsLayout() {
    QStringList notations;
    for (const auto& field : data::schemaOf("hunts").fields) {
        // This relies on each FieldType having its DBF type letter as its value.
        const char type = char(field.type);
        QString notation = field.name + ' ' + type;
        // Only character and numeric fields carry sizes: a character field a of length 8 becomes
        // "a C(8)", and a numeric field b of width 10 with 2 decimals becomes "b N(10,2)". Other
        // types are given by their letter alone.
        if (type == 'C')
            notation += QString("(%1)").arg(field.length);
        if (type == 'N')
            notation += QString("(%1,%2)").arg(field.length).arg(field.decimals);
        notations.append(notation);
        // Checked after the append, so details itself is the last field of the old layout.
        if (field.name == "details")
            break;
    }
    return notations.join("; ");
}

} // namespace

// The tests need /usr/bin/python3 and the helper scripts, and the LibreOffice test is skipped
// where soffice is not found.
class InteropTest : public QObject {
    Q_OBJECT
private slots:
    void everyTableReadsBackIdentically_data() {
        QTest::addColumn<QString>("reader");
        QTest::newRow("python3-dbf") << "dbf";
        QTest::newRow("dbfread") << "dbfread";
    }
    void everyTableReadsBackIdentically() {
        QFETCH(QString, reader);
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        home.addHunts(4, 1);
        {
            // The table is released at the end of this block, so the changes are made before
            // another program opens the file.
            auto hunts = store::Table::open(home.dbf("hunts.dbf"));
            // addHunts() marks records from the front, so the last one is not deleted and the
            // readers should return it.
            hunts->goBottom();
            hunts->replace("details", QString("Tracks by the creek; café stop\r\nsecond line"));
            hunts->replace("ngps", 45.123456);
            hunts->replace("wgps", -87.5);
            hunts->replace("entrydate", QDate(2026, 11, 21));
            hunts->replace("catch", true);
        }
        for (const auto& schema : data::allSchemas()) {
            if (schema.name == "textfile")
                continue;
            const QString path = home.dbf(schema.name + ".dbf");
            const QJsonArray rows = readBack(reader, path);
            auto table = store::Table::open(path);
            int row = 0;
            for (table->goTop(); !table->eof(); table->skip(), ++row) {
                // Stops at the first record the reader did not return. Records it returned beyond
                // ours are caught by the count after the loop.
                QVERIFY2(row < rows.size(), qPrintable(schema.name));
                const QJsonObject read = rows.at(row).toObject();
                for (int f = 0; f < table->fields().size(); ++f) {
                    const QString name = table->fields().at(f).name;
                    // Other readers give a blank number, logical or memo as no value at all.
                    const QJsonValue mine = expected(*table, f);
                    // Null is accepted only where our value is 0, false or empty text. A field the
                    // reader left out altogether is undefined rather than null, so it still fails.
                    const bool blank = read.value(name).isNull() &&
                                       (mine == QJsonValue(0.0) || mine == QJsonValue(false) ||
                                        mine == QJsonValue(QString()));
                    QVERIFY2(read.value(name) == mine || blank,
                             qPrintable(schema.name + "." + name + ": " +
                                        read.value(name).toVariant().toString()));
                }
            }
            QCOMPARE(row, rows.size());
        }
    }

    // LibreOffice's dBase filter reads our tables with every memo text, as dbfread reads them.
    void libreOfficeReadsEveryMemo() {
        if (QStandardPaths::findExecutable("soffice").isEmpty())
            QSKIP("LibreOffice (soffice) is not installed: scripts/setup.sh installs it");
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        home.addHunts(600, 40);
        {
            auto hunts = store::Table::open(home.dbf("hunts.dbf"), store::OpenMode::Exclusive);
            int n = 0;
            // Memo lengths vary so that texts of many sizes are read back: the padding is 0 for n
            // = 0, 672 for n = 96, and 0 again for n = 97.
            for (hunts->goTop(); !hunts->eof(); hunts->skip(), ++n)
                hunts->replace("details", QString::fromUtf8("Tracks %1, café “stand” ").arg(n) +
                                              QString(n % 97 * 7, 'x'));
            auto locations = store::Table::open(home.dbf("locations.dbf"));
            locations->goTop();
            locations->replace("details", QString("North ridge\r\nsecond line"));
        }
        const test::ScratchDir work;
        QByteArray json;
        QVERIFY(runPython({script("libreoffice_memos.py"), work.mkdir("profile"), work.mkdir("out"),
                           home.dbf("hunts.dbf"), home.dbf("locations.dbf")},
                          &json));
        const QJsonObject tables = QJsonDocument::fromJson(json).object();
        // Without this count an empty answer would pass, as the loop below would have nothing to
        // check.
        QCOMPARE(tables.size(), 2);
        for (const QJsonValue& table : tables) {
            QVERIFY2(table["mismatches"].toArray().isEmpty(),
                     QJsonDocument(table.toObject()).toJson().constData());
            QCOMPARE(table["rows"].toInt(), table["expected"].toInt());
            // An empty list of mismatches proves nothing unless some memos were compared.
            QVERIFY(table["memos"].toInt() > 0);
        }
        // 600 hunts less the 40 marked as deleted.
        QCOMPARE(tables["hunts.dbf"]["rows"].toInt(), 560);
    }

    void previousVersionTablesAreConverted_data() {
        QTest::addColumn<QString>("variant");
        QTest::newRow("vfp") << "vfp";
        QTest::newRow("fp") << "fp";
    }
    void previousVersionTablesAreConverted() {
        QFETCH(QString, variant);
        HomeFixture home;
        home.writeInstallation();
        home.takeOver();
        // The hunts table made by takeOver() gives way to one written in the old layout under the
        // same name.
        store::removeTableFiles(home.dbf("hunts.dbf"));
        QVERIFY(
            runPython({script("writeold.py"), variant, home.dbf("hunts.dbf"), oldHuntsLayout()}));
        QDir().mkpath(home.convert());
        // An empty table with the current layout in convert/ gives the conversion its target for
        // hunts.
        store::Table::create(home.convert("hunts.dbf"), data::schemaOf("hunts").fields);
        data::Database db(home.folder());
        db.open();
        data::ConversionListener listener;
        data::Conversion(db).run(listener);
        // Closed before the file is read directly and opened again below.
        db.closeAll();
        QFile converted(home.dbf("hunts.dbf"));
        QVERIFY(converted.open(QIODevice::ReadOnly));
        // The first byte of a DBF file tells its kind, and both variants must end up with the same
        // one.
        QCOMPARE(quint8(converted.read(1)[0]), quint8(0xF5));
        converted.close();
        auto hunts = store::Table::open(home.dbf("hunts.dbf"));
        QCOMPARE(hunts->recordCount(), 2);
        hunts->goTop();
        QCOMPARE(hunts->text("huntkey"), QString("_OLD000001"));
        QCOMPARE(hunts->number("status"), 5.0);
        QCOMPARE(hunts->date("entrydate"), QDate(2019, 11, 3));
        QCOMPARE(hunts->text("entrytime"), QString("06:15"));
        QCOMPARE(hunts->text("details"), QString("Cold morning, élan seen"));
        QCOMPARE(hunts->number("qty"), 1.0);
        hunts->skip();
        QCOMPARE(hunts->text("huntkey"), QString("_OLD000003"));
        // The second record covers blanks: an empty date and an empty memo must come through as
        // such, not as some default.
        QVERIFY(hunts->date("entrydate").isNull());
        QCOMPARE(hunts->text("details"), QString());
    }
};

KELVARA_TEST(InteropTest);
#include "interoptest.moc"
