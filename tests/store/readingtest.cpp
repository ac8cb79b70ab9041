/*
 * Puts a small table into a sound or damaged state, runs the CSV dump, the table information and
 * the check over it, and compares the whole folder before and after. Each data row carries a
 * function that damages the files and a flag telling whether the table can still be read.
 * Unfinished changes must be refused by the readers and reported by the check, yet left on disk as
 * they were.
 */
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "store/csvdump.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/tablecheck.h"
#include "storefixture.h"

#include <QDir>
#include <QMap>
#include <QTest>
#include <functional>

using namespace kelvara::store;
using kelvara::test::readBytes;
using kelvara::test::ScratchDir;
using kelvara::test::writeBytes;

namespace {

using Files = QMap<QString, QByteArray>;
using Damage = std::function<void(const ScratchDir&)>;

// The header of the table that makeTable writes: 32 bytes, two field entries of 32 and a closing
// byte, 97 in all. It must follow any change to those fields.
constexpr int headerLength = 32 + 2 * 32 + 1;

// Every file in the folder, by name, with its bytes.
Files filesIn(const ScratchDir& dir) {
    // The map is sorted by name, so comparing two of them reveals added, missing and altered files
    // whatever order the folder lists them in.
    Files files;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
        files.insert(name, readBytes(dir.file(name)));
    return files;
}

// A table of three records with a memo, so that a memo file stands beside it.
void makeTable(const ScratchDir& dir) {
    // The table is closed on return, so the damage functions work on finished files.
    auto table = Table::create(
        dir.file("t.dbf"), {{"name", FieldType::Character, 6, 0}, {"m", FieldType::Memo, 4, 0}});
    for (const char* name : {"one", "two", "three"})
        table->append({name, QString("memo ") + name});
}

void setHeaderCount(const ScratchDir& dir, char count) {
    QByteArray bytes = readBytes(dir.file("t.dbf"));
    // Byte 4 is the lowest byte of the record count in the header. The higher bytes stay zero,
    // which is enough for the small counts used here.
    bytes[4] = count;
    writeBytes(dir.file("t.dbf"), bytes);
}

} // namespace

// Lets a test data column carry the function type. The macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Damage)

// The dump, the table information and the check only read: whatever state a table is in, its
// files and whatever lies beside them keep every byte.
class ReadingTest : public QObject {
    Q_OBJECT

private slots:
    void readingLeavesEveryByte_data() {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<bool>("readable");
        QTest::newRow("sound") << Damage([](const ScratchDir&) {}) << true;
        // The file really holds three records; this row counts too few and the next too many, and
        // both remain readable.
        QTest::newRow("records past the header count")
            << Damage([](const ScratchDir& dir) { setHeaderCount(dir, 1); }) << true;
        QTest::newRow("header counts more than the file holds")
            << Damage([](const ScratchDir& dir) { setHeaderCount(dir, 9); }) << true;
        QTest::newRow("staged leftovers of a replacement that never began")
            << Damage([](const ScratchDir& dir) {
                   writeBytes(dir.file("t.dbf.kvnew"), "half");
                   writeBytes(dir.file("t.fpt.kvnew"), "half");
               })
            << true;
        // Here a .kvreplace list stands beside the staged file. That list separates this row from
        // the leftovers above, which do not stop a read.
        QTest::newRow("an interrupted replacement") << Damage([](const ScratchDir& dir) {
            writeBytes(dir.file("t.dbf.kvnew"), readBytes(dir.file("t.dbf")));
            writeBytes(dir.file("t.dbf.kvreplace"),
                       "kelvara-replace 1\nrename\tt.dbf.kvnew\tt.dbf\n");
        }) << false;
        QTest::newRow("an interrupted bulk delete") << Damage([](const ScratchDir& dir) {
            // The second line gives the header length and the record length, 97 and 11, the latter
            // being 1 mark byte + 6 + 4.
            writeBytes(dir.file("t.dbf.kvmarks"), QByteArray("kelvara-marks 1\n") +
                                                      QByteArray::number(headerLength) +
                                                      " 11\n2\nend\n");
        }) << false;
    }
    void readingLeavesEveryByte() {
        QFETCH(Damage, damage);
        QFETCH(bool, readable);
        ScratchDir dir;
        makeTable(dir);
        damage(dir);
        // Taken after the damage, so the damaged state is what must be preserved.
        const Files before = filesIn(dir);
        const QString path = dir.file("t.dbf");
        QByteArray csv;
        const auto read = [&] {
            // The dump hands over its output through a callback; appending works for one call or
            // many.
            dumpCsv(path, [&](const char* bytes, std::size_t length) {
                csv.append(bytes, qsizetype(length));
            });
            inspectTable(path);
        };
        if (readable) {
            read();
            QVERIFY(csv.contains("one"));
        } else {
            try {
                read();
                QFAIL("a table with an interrupted change was read as it stands");
            } catch (const StoreError& e) {
                QVERIFY2(e.message().contains(path) && e.message().contains("interrupted"),
                         qPrintable(e.message()));
            }
        }
        // The check returns its findings as a list and does not throw for these states. value(0)
        // gives an empty string when the list is empty, so a missing report fails the test without
        // an index error.
        const QStringList faults = checkTable(path);
        QVERIFY(readable || faults.value(0).contains("interrupted"));
        QCOMPARE(filesIn(dir), before);
    }
};

KELVARA_TEST(ReadingTest);

#include "readingtest.moc"
