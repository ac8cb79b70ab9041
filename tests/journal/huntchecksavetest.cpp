/*
 * Runs journal::saveHuntCheck on an active hunt and checks what it leaves behind: new kill and
 * sighting records, the changed hunt, conditions, photo files and the mark file that lets a
 * cut-short save be taken back. Interrupted saves run in a forked child under a file size limit;
 * the parent then reopens the database, so that it sees what reached the disk, and either calls
 * finishInterruptedHuntCheck or saves again. Other tests edit or build the mark by hand first. The
 * walking helpers move the current record of the hunts table, so tests seek the hunt or go to a
 * record before reading fields.
 */
#include "journal/huntchecksave.h"
#include "common/testregistry.h"
#include "journal/conditionstable.h"
#include "journal/huntchecksavemark.h"
#include "journal/huntlookup.h"
#include "journalhome.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvara;
using journal::CatchRow;
using journal::CheckAction;
using journal::HuntCheckResults;
using test::JournalHome;
using test::NewHunt;

namespace {

// The live hunts records made from a hunt, in record order.
QList<int> recordsMadeFrom(store::Table& hunts, const QString& huntkey) {
    // Record numbers are returned, not keys, so that a caller can go straight to a record with
    // goTo. Afterwards the table is in order 0 and past its end.
    QList<int> made;
    hunts.setOrder(0);
    for (hunts.goTop(); !hunts.eof(); hunts.skip())
        if (hunts.text("remakefrom") == huntkey)
            made.append(hunts.recNo());
    return made;
}

// Deleted records are not met by the walk, so a record that is taken back lowers this count. Like
// recordsMadeFrom, it leaves the table past its end.
int liveHunts(store::Table& hunts) {
    int count = 0;
    hunts.setOrder(0);
    for (hunts.goTop(); !hunts.eof(); hunts.skip())
        ++count;
    return count;
}

// The first member is the name with its quantity: BUCK and 2 give "BUCK (2)".
CatchRow line(const QString& rkey, const QString& name, int qty, double ngps, double wgps) {
    return {name + QStringLiteral(" (%1)").arg(qty), rkey, qty, name, ngps, wgps};
}

// An active hunt with every reference field set and a next check already planned.
QString activeHunt(JournalHome& home) {
    NewHunt hunt;
    hunt.status = 2;
    hunt.entrydate = QDate(2026, 11, 8);
    hunt.entrytime = "05:45";
    hunt.lastdate = QDate(2026, 11, 12);
    hunt.details = "OPENING WEEK";
    // Added before the hunt, because the hunt needs the key of this row when it is created.
    hunt.callkey2 = home.addReference("calls", "", "Rattle Bag");
    const QString key = home.addHunt(hunt);
    store::Table& hunts = home.db().table("hunts");
    // These replace calls rely on addHunt leaving its new record current. Adding the ammo row in
    // between moves only the ammo table.
    hunts.replace("ammokey", home.addReference("ammo", "", "150 gr"));
    hunts.replace("hunterid", "1");
    hunts.replace("lasttime", "18:00");
    // The same text as details, but a check treats the two differently: the records it makes get
    // new details and keep this one.
    hunts.replace("detailstr", "OPENING WEEK");
    hunts.replace("picfile", "stand.jpg");
    // Neither nextdate nor nexttime is written here, and the tests of a save taken back expect
    // both to be blank again.
    return key;
}

// A small PNG as the hunt check holds a chosen photo.
journal::PreparedPhoto aPhoto(Qt::GlobalColor colour) {
    // The fill gives the pixels defined values, and a different colour gives different bytes, so a
    // test can tell which photo was stored.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    return {png.data(), "png"};
}

// A pictures directory that does not exist gives an empty list as well, so "no photos" holds
// whether or not a save has created it.
QStringList photosIn(JournalHome& home) {
    return QDir(journal::picturesDir(home.db().home())).entryList(QDir::Files);
}

// Two kills and a sighting of the home's animal, the kills with a photo.
HuntCheckResults threeLines(JournalHome& home, const QString& key) {
    // The ninth value, left empty here, is the check's conditions; a caller that wants some sets
    // them afterwards.
    HuntCheckResults results{
        key,
        QDate(2026, 11, 10),
        "07:30",
        {line(home.animal, "WHITETAIL", 2, 33.1, -84.2), line(home.animal, "WHITETAIL", 1, 0, 0)},
        {line(home.animal, "WHITETAIL", 3, 0, 0)},
        "KILLS",
        "SEEN",
        "WINDY",
        {}};
    // Photos are keyed by animal, and both kill lines have the same one, so this single entry
    // leads to two photo files in a full save.
    results.killPhotos.insert(home.animal, aPhoto(Qt::red));
    return results;
}

// Saves in a child process that may grow no file past room for `records` more hunts records:
// the next append is where the kernel stops it. With SIGXFSZ ignored the write fails instead and
// the save throws. Returns the child's wait status.
int saveInChild(JournalHome& home, const HuntCheckResults& results, CheckAction action, int records,
                bool failInsteadOfDying) {
    store::Table& hunts = home.db().table("hunts");
    // One byte more than the lengths of all fields together is what each appended record adds to
    // the file.
    int recordLength = 1;
    for (const auto& field : hunts.fields())
        recordLength += field.length;
    // With records 2, two whole appends fit and the third passes the limit; with 0 the first one
    // does. The limit holds for every file the child writes, so the mark and the photos have to
    // stay below it too, or one of them would be stopped instead of the hunts table.
    const rlim_t limit = QFileInfo(hunts.path()).size() + rlim_t(records) * recordLength;
    // The child works on its own copy of the open database objects. Only its file writes reach the
    // parent, whose tables know nothing of them until they are opened again.
    const pid_t child = fork();
    if (child == 0) {
        // The default action of SIGXFSZ ends the process. Ignoring it makes the write return an
        // error, which the store reports as StoreError.
        if (failInsteadOfDying)
            signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        try {
            journal::saveHuntCheck(home.db(), results, action);
        } catch (const store::StoreError&) {
            // Leaves with _exit, not by returning, because the child would otherwise go on running
            // the rest of the tests and the parent's exit handlers. Status 1 means the save threw
            // and 0 that it finished.
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    // Waits until the child has ended, so the files no longer change when the caller reads them.
    waitpid(child, &status, 0);
    return status;
}

// Wind and humidity are the same in each result, so two of them differ by sky and temperature.
journal::Conditions weather(const QString& sky, double temp) {
    journal::Conditions c;
    c.sky = sky;
    c.temp = temp;
    c.windfrom = "NW";
    c.humidity = 60;
    return c;
}

using Damage = std::function<void(QByteArray&)>;

// A file that cannot be opened reads as empty bytes, so a caller that must tell it from an empty
// file has to check for existence itself.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check here marks the test as failed but returns only from this helper, so the caller
// still runs on.
void putFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Bytes that are not a JSON object give an empty object, without a failure at this point.
QJsonObject markIn(JournalHome& home) {
    return QJsonDocument::fromJson(fileBytes(journal::HuntCheckSaveMark::pathIn(home.db().home())))
        .object();
}

void writeMark(JournalHome& home, const QByteArray& bytes) {
    putFileBytes(journal::HuntCheckSaveMark::pathIn(home.db().home()), bytes);
}

// Turns a change to the parsed mark into a change of its bytes. The result is still well-formed
// JSON, so the mark can be refused only for the value that was changed. The change is captured by
// value because the Damage is run long after the argument passed in is gone.
Damage jsonDamage(const std::function<void(QJsonObject&)>& change) {
    return [change](QByteArray& bytes) {
        QJsonObject mark = QJsonDocument::fromJson(bytes).object();
        change(mark);
        bytes = QJsonDocument(mark).toJson();
    };
}

// The nested object comes out as a copy, so it has to be put back for the new value to reach the
// mark.
void setBefore(QJsonObject& mark, const QString& field, const QJsonValue& value) {
    QJsonObject before = mark["before"].toObject();
    before[field] = value;
    mark["before"] = before;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a Damage in a data row. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Damage)

class HuntCheckSaveTest : public QObject {
    Q_OBJECT
private slots:
    // Two bucks and a doe killed, three turkeys seen, then "Save, Hunt is Over".
    void workedExampleGivesThreeRecords() {
        JournalHome home;
        const QString buck = home.addReference("animals", "", "BUCK");
        const QString doe = home.addReference("animals", "", "DOE");
        const QString turkey = home.addReference("animals", "", "TURKEY");
        const QString key = activeHunt(home);
        store::Table& hunts = home.db().table("hunts");
        const int before = liveHunts(hunts);
        // liveHunts left the table past its end, so the hunt is sought again before its values are
        // read.
        journal::seekKey(hunts, key);
        // Fields that the new records take over from the hunt. They are read before the save,
        // since the save changes the hunt itself.
        const QStringList kept{"lockey",   "stylekey", "weaponkey", "ammokey",  "callkey",
                               "callkey2", "callkey3", "hunterid",  "lastdate", "lasttime",
                               "nextdate", "nexttime", "detailstr", "picfile"};
        QVariantMap original;
        for (const QString& field : kept)
            original[field] = hunts.value(field);

        HuntCheckResults results{key,
                                 QDate(2026, 11, 10),
                                 "07:30",
                                 {line(buck, "BUCK", 2, 33.1, -84.2), line(doe, "DOE", 1, 0, 0)},
                                 {line(turkey, "TURKEY", 3, 0, 0)},
                                 "BOTH AT THE CREEK",
                                 "A FLOCK IN THE FIELD",
                                 "WINDY",
                                 {}};
        const journal::PreparedPhoto buckPhoto = aPhoto(Qt::darkGreen);
        // Photos belong to an animal on one of the two pages. The buck is a kill line and gets its
        // photo, while the doe's is filed under the sightings, where no line matches it, so the
        // doe record keeps the hunt's picfile.
        results.killPhotos.insert(buck, buckPhoto);
        results.sightingPhotos.insert(doe, aPhoto(Qt::blue)); // a sighting page has no doe
        journal::saveHuntCheck(home.db(), results, CheckAction::HuntIsOver);

        // The save leaves the table on the hunt in order 1, so the fields can be read here without
        // seeking.
        QCOMPARE(hunts.order(), 1);
        QCOMPARE(hunts.text("huntkey"), key);
        QCOMPARE(int(hunts.number("status")), 5);
        QCOMPARE(hunts.logical("catch"), false);
        QCOMPARE(hunts.text("details"), QString("WINDY"));
        QVERIFY(!hunts.date("nextdate").isValid());

        // The hunt is changed in place, so the count grows by the three lines alone. Two bucks on
        // one line are one record with qty 2.
        QCOMPARE(liveHunts(hunts), before + 3);
        const QList<int> made = recordsMadeFrom(hunts, key);
        QCOMPARE(made.size(), 3);
        struct Expected {
            QString animal;
            int qty, status;
            bool kill;
            double ngps, wgps;
            QString details;
        };
        // Listed in the order the records are added, kills before sightings. A kill gets status 3,
        // catch set and the kill text; a sighting gets status 4, catch unset and the sighting
        // text.
        const Expected expected[] = {{buck, 2, 3, true, 33.1, -84.2, "BOTH AT THE CREEK"},
                                     {doe, 1, 3, true, 0, 0, "BOTH AT THE CREEK"},
                                     {turkey, 3, 4, false, 0, 0, "A FLOCK IN THE FIELD"}};
        QStringList keys{key};
        for (int i = 0; i < 3; ++i) {
            hunts.goTo(made[i]);
            QCOMPARE(hunts.text("animalkey"), expected[i].animal);
            QCOMPARE(int(hunts.number("qty")), expected[i].qty);
            QCOMPARE(int(hunts.number("status")), expected[i].status);
            QCOMPARE(hunts.logical("catch"), expected[i].kill);
            QCOMPARE(hunts.number("ngps"), expected[i].ngps);
            QCOMPARE(hunts.number("wgps"), expected[i].wgps);
            QCOMPARE(hunts.text("details"), expected[i].details);
            // Date and time are those of the check, not the 2026-11-08 and 05:45 on which the hunt
            // began.
            QCOMPARE(hunts.date("entrydate"), QDate(2026, 11, 10));
            QCOMPARE(hunts.text("entrytime"), QString("07:30"));
            for (const QString& field : kept)
                if (field != "picfile" || i > 0)
                    QCOMPARE(hunts.value(field), original[field]);
            if (i == 0) {
                // The buck's photo, under the buck record's own key.
                QCOMPARE(hunts.text("picfile"), hunts.text("huntkey") + ".png");
                QFile stored(journal::picturesDir(home.db().home()) + "/" + hunts.text("picfile"));
                QVERIFY(stored.open(QIODevice::ReadOnly));
                // The file holds the prepared bytes as they were, with no second encoding.
                QCOMPARE(stored.readAll(), buckPhoto.encoded);
            }
            QVERIFY(!keys.contains(hunts.text("huntkey")));
            // The list starts with the hunt's own key, so each new key must be unused and also
            // sort after the one before it.
            QVERIFY(hunts.text("huntkey") > keys.last());
            keys.append(hunts.text("huntkey"));
        }
    }

    // Each Kill and Sighting record has the check's conditions under its own key, and so has
    // the hunt; a check without conditions leaves the hunt's as they were.
    void theChecksConditionsGoWithItsRecords() {
        JournalHome home;
        const QString key = activeHunt(home);
        journal::writeConditions(home.db(), key, weather("Clear", 35));
        // The first check has no conditions. Its three records get no entry, and the hunt's own
        // entry stays as the only one.
        HuntCheckResults quiet = threeLines(home, key);
        journal::saveHuntCheck(home.db(), quiet, CheckAction::ContinueHunt);
        QCOMPARE(journal::readAllConditions(home.db()),
                 (QHash<QString, journal::Conditions>{{key, weather("Clear", 35)}}));

        HuntCheckResults windy = threeLines(home, key);
        // Another time than the 07:30 of the first check, so the loop below can tell the records
        // of the two saves apart.
        windy.time = "09:00";
        windy.conditions = weather("Overcast", 28.5);
        journal::saveHuntCheck(home.db(), windy, CheckAction::HuntIsOver);
        store::Table& hunts = home.db().table("hunts");
        const auto all = journal::readAllConditions(home.db());
        // One entry for the hunt, whose earlier values are replaced, and one for each of the three
        // records of the second check.
        QCOMPARE(all.size(), 4);
        QCOMPARE(all.value(key), windy.conditions);
        for (int recno : recordsMadeFrom(hunts, key)) {
            hunts.goTo(recno);
            const bool madeNow = hunts.text("entrytime") == "09:00";
            QCOMPARE(all.contains(hunts.text("huntkey")), madeNow);
            if (madeNow)
                QCOMPARE(all.value(hunts.text("huntkey")), windy.conditions);
        }
    }

    void continuingKeepsTheHuntActive() {
        JournalHome home;
        const QString key = activeHunt(home);
        // No kill or sighting lines, so the hunt itself is all that this save changes.
        HuntCheckResults results{key, QDate(2026, 11, 9), "16:15", {}, {}, {}, {}, "NO LUCK", {}};
        journal::saveHuntCheck(home.db(), results, CheckAction::ContinueHunt);
        store::Table& hunts = home.db().table("hunts");
        QCOMPARE(hunts.text("huntkey"), key);
        QCOMPARE(int(hunts.number("status")), 2);
        // A hunt that goes on takes the check's date and time as nextdate and nexttime, while its
        // entrydate stays that of the start.
        QCOMPARE(hunts.date("nextdate"), QDate(2026, 11, 9));
        QCOMPARE(hunts.text("nexttime"), QString("16:15"));
        QCOMPARE(hunts.text("details"), QString("NO LUCK"));
        QCOMPARE(hunts.date("entrydate"), QDate(2026, 11, 8));
        QVERIFY(recordsMadeFrom(hunts, key).isEmpty());
    }

    // A text the table cannot hold stops the save at the sightings or at the hunt itself: the
    // records already added go again and the hunt keeps its values.
    void failedSaveStoresNothing_data() {
        QTest::addColumn<QString>("sightingDetails");
        QTest::addColumn<QString>("huntDetails");
        // The kill is already added when the sighting's text is refused; in the next row both
        // records are there before the hunt's own text is refused.
        QTest::newRow("at a sighting") << QString::fromUtf8("\u6f22") << "FINE";
        QTest::newRow("at the hunt") << "FINE" << QString::fromUtf8("\u6f22");
    }
    void failedSaveStoresNothing() {
        QFETCH(QString, sightingDetails);
        QFETCH(QString, huntDetails);
        JournalHome home;
        const QString key = activeHunt(home);
        store::Table& hunts = home.db().table("hunts");
        const int before = liveHunts(hunts);
        HuntCheckResults results{key,
                                 QDate(2026, 11, 10),
                                 "07:30",
                                 {line(home.animal, "WHITETAIL", 1, 0, 0)},
                                 {line(home.animal, "WHITETAIL", 2, 0, 0)},
                                 "KILL",
                                 sightingDetails,
                                 huntDetails,
                                 weather("Rain", 40)};
        journal::writeConditions(home.db(), key, weather("Clear", 35));
        results.killPhotos.insert(home.animal, aPhoto(Qt::red));
        // The second round runs on the same database, so anything left by the first failure would
        // show up in it as well.
        for (CheckAction action : {CheckAction::HuntIsOver, CheckAction::ContinueHunt}) {
            QVERIFY_THROWS_EXCEPTION(store::StoreError,
                                     journal::saveHuntCheck(home.db(), results, action));
            QCOMPARE(liveHunts(hunts), before);
            // Seeks the hunt again, since counting moved the table away from it.
            QVERIFY(journal::seekKey(hunts, key));
            QCOMPARE(int(hunts.number("status")), 2);
            QCOMPARE(hunts.text("details"), QString("OPENING WEEK"));
            QVERIFY(!hunts.date("nextdate").isValid());
            QVERIFY(hunts.text("nexttime").isEmpty());
            // A save that throws has cleaned up after itself, so no mark may stay behind for the
            // next start to act on.
            QVERIFY(!QFileInfo::exists(journal::HuntCheckSaveMark::pathIn(home.db().home())));
            QCOMPARE(journal::readAllConditions(home.db()),
                     (QHash<QString, journal::Conditions>{{key, weather("Clear", 35)}}));
            QCOMPARE(photosIn(home), QStringList());
        }
    }

    // A save cut short after some of its records, by a kill or a failed write, is taken back
    // whole at the next start or before the next save; saving again then writes each record once.
    void interruptedSaveIsTakenBack_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("restart");
        // The action travels as an int, a type QTest columns already know, and is cast back where
        // it is used.
        const int over = int(CheckAction::HuntIsOver);
        const int going = int(CheckAction::ContinueHunt);
        QTest::newRow("killed before the first record") << 0 << false << over << true;
        QTest::newRow("killed after one record") << 1 << false << over << true;
        QTest::newRow("killed after two records") << 2 << false << over << true;
        QTest::newRow("killed, hunt going on") << 2 << false << going << true;
        // Without a start in between, the next save has to find the mark and take back the
        // leftovers itself.
        QTest::newRow("killed, saved again without a start") << 1 << false << over << false;
        QTest::newRow("write fails after one record") << 1 << true << over << true;
    }
    void interruptedSaveIsTakenBack() {
        QFETCH(int, records);
        QFETCH(bool, fails);
        QFETCH(int, action);
        QFETCH(bool, restart);
        JournalHome home;
        const QString key = activeHunt(home);
        const int before = liveHunts(home.db().table("hunts"));
        const HuntCheckResults results = threeLines(home, key);

        const int status = saveInChild(home, results, CheckAction(action), records, fails);
        // Makes sure that the child ended in the intended way; a child that had finished its save
        // would leave nothing to take back.
        if (fails)
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 1);
        else
            QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
        // Closing and opening again makes the parent read what the child wrote.
        home.db().closeAll();
        home.db().open();
        store::Table& hunts = home.db().table("hunts");
        // A killed child leaves its whole records on disk, 2 for a limit of 2. After a failed
        // write the save was still running and took its own records back, so none are left and the
        // mark is gone.
        QCOMPARE(recordsMadeFrom(hunts, key).size(), fails ? 0 : records);
        const QString mark = journal::HuntCheckSaveMark::pathIn(home.db().home());
        QCOMPARE(QFileInfo::exists(mark), !fails);

        if (restart) {
            // Stands for the next program start. Records, hunt values and photos must all be as
            // they were before the child ran.
            journal::finishInterruptedHuntCheck(home.db());
            QVERIFY(!QFileInfo::exists(mark));
            QCOMPARE(liveHunts(hunts), before);
            QVERIFY(journal::seekKey(hunts, key));
            QCOMPARE(int(hunts.number("status")), 2);
            QCOMPARE(hunts.text("details"), QString("OPENING WEEK"));
            QVERIFY(!hunts.date("nextdate").isValid());
            QCOMPARE(photosIn(home), QStringList());
        }
        journal::saveHuntCheck(home.db(), results, CheckAction::HuntIsOver);
        QVERIFY(!QFileInfo::exists(mark));
        QCOMPARE(photosIn(home).size(), 2);
        // Three, not three plus the leftovers: if the one record of a killed save were kept, there
        // would be four here.
        QCOMPARE(recordsMadeFrom(hunts, key).size(), 3);
        QCOMPARE(liveHunts(hunts), before + 3);
        QVERIFY(journal::seekKey(hunts, key));
        QCOMPARE(int(hunts.number("status")), 5);
    }

    // Killed when the whole save was on disk but its mark was not yet gone: the start takes back
    // the hunt's change too.
    void completeSaveWithItsMarkLeftIsTakenBack() {
        JournalHome home;
        const QString key = activeHunt(home);
        store::Table& hunts = home.db().table("hunts");
        const int before = liveHunts(hunts);
        // valuesBefore reads the current record, so the table has to be on the hunt, and this has
        // to come before the save changes it.
        QVERIFY(journal::seekKey(hunts, key));
        HuntCheckResults results = threeLines(home, key);
        results.conditions = weather("Snow", 20);
        journal::writeConditions(home.db(), key, weather("Clear", 35));
        // The mark is built by hand because a save that finishes removes its own. Its after values
        // and added keys are filled in below, once the save has produced them.
        journal::HuntCheckSaveMark mark{key,
                                        results.date,
                                        results.time,
                                        {},
                                        journal::HuntCheckSaveMark::valuesBefore(hunts),
                                        {},
                                        weather("Clear", 35)};
        journal::saveHuntCheck(home.db(), results, CheckAction::HuntIsOver);
        QCOMPARE(journal::readAllConditions(home.db()).size(), 4);
        QVERIFY(journal::seekKey(hunts, key));
        // The same function called after the save gives the values the save wrote, which is what
        // the mark's after part holds. It must come before the loop, which moves the table off the
        // hunt.
        mark.after = journal::HuntCheckSaveMark::valuesBefore(hunts);
        for (int recno : recordsMadeFrom(hunts, key)) {
            hunts.goTo(recno);
            mark.added.append(hunts.text("huntkey"));
        }
        // Written last, so that the files look as if the process had ended just before removing
        // the mark.
        mark.write(home.db().home());

        home.db().closeAll();
        home.db().open();
        journal::finishInterruptedHuntCheck(home.db());
        store::Table& reopened = home.db().table("hunts");
        QCOMPARE(liveHunts(reopened), before);
        QVERIFY(journal::seekKey(reopened, key));
        QCOMPARE(int(reopened.number("status")), 2);
        QCOMPARE(reopened.text("details"), QString("OPENING WEEK"));
        QVERIFY(!QFileInfo::exists(journal::HuntCheckSaveMark::pathIn(home.db().home())));
        QCOMPARE(journal::readAllConditions(home.db()),
                 (QHash<QString, journal::Conditions>{{key, weather("Clear", 35)}}));
    }

    // A mark that names other records than its save made (other hunts, the hunt itself, an
    // earlier check's records) takes back only the save's own.
    void markTakesBackOnlyItsSavesRecords() {
        JournalHome home;
        const QString key = activeHunt(home);
        QStringList others;
        for (int n = 0; n < 5; ++n)
            others << home.addHunt({});
        HuntCheckResults earlier = threeLines(home, key);
        // The later check is dated 2026-11-10 at the same time of day, so the date is what sets
        // the two checks' records apart.
        earlier.date = QDate(2026, 11, 9);
        journal::saveHuntCheck(home.db(), earlier, CheckAction::ContinueHunt);
        store::Table& hunts = home.db().table("hunts");
        const QList<int> earlierRecords = recordsMadeFrom(hunts, key);
        for (int recno : earlierRecords) {
            hunts.goTo(recno);
            others << hunts.text("huntkey");
        }
        // The hunt's own key is added too; taking it for an added record would delete the hunt.
        others << key;
        // Counted with the earlier check's records and before the child runs, so it is the number
        // that must be left after the take-back.
        const int before = liveHunts(hunts);
        saveInChild(home, threeLines(home, key), CheckAction::HuntIsOver, 2, false);

        QJsonObject mark = markIn(home);
        QJsonArray added = mark["added"].toArray();
        // Put in front of the save's own keys, so the take-back has to pass over all of these
        // before it reaches the two it should remove.
        for (const QString& other : others)
            added.prepend(other);
        mark["added"] = added;
        writeMark(home, QJsonDocument(mark).toJson());
        home.db().closeAll();
        home.db().open();
        // An empty notice means the mark was accepted and worked through, not set aside as
        // damaged.
        QCOMPARE(journal::finishInterruptedHuntCheck(home.db()), QString());
        store::Table& reopened = home.db().table("hunts");
        QCOMPARE(liveHunts(reopened), before);
        QCOMPARE(recordsMadeFrom(reopened, key), earlierRecords);
        for (const QString& other : others)
            QVERIFY2(journal::seekKey(reopened, other), qPrintable(other));
    }

    // A mark that does not read whole, or whose values do not fit the hunts fields, is moved
    // into backup/ with a message; the records it names stay, and the next save goes on.
    void damagedMarkIsSetAside_data() {
        QTest::addColumn<Damage>("damage");
        // The first two rows spoil the bytes themselves; the others stay valid JSON with one value
        // missing or out of place.
        QTest::newRow("not a mark") << Damage([](QByteArray& mark) { mark = "not a mark"; });
        QTest::newRow("cut off") << Damage([](QByteArray& mark) { mark.chop(mark.size() / 2); });
        QTest::newRow("no hunt") << jsonDamage([](QJsonObject& mark) { mark.remove("hunt"); });
        QTest::newRow("hunt key longer than its field")
            << jsonDamage([](QJsonObject& mark) { mark["hunt"] = "K0123456789"; });
        QTest::newRow("added key not text") << jsonDamage([](QJsonObject& mark) {
            QJsonArray added = mark["added"].toArray();
            added.append(7);
            mark["added"] = added;
        });
        QTest::newRow("status not a number")
            << jsonDamage([](QJsonObject& mark) { setBefore(mark, "status", "x"); });
        // 12 is a number, but its two digits do not fit the status field.
        QTest::newRow("status too wide")
            << jsonDamage([](QJsonObject& mark) { setBefore(mark, "status", 12); });
        QTest::newRow("next date no date")
            << jsonDamage([](QJsonObject& mark) { setBefore(mark, "nextdate", "2026-13-40"); });
        // Eight characters, where the times stored elsewhere in these tests have five, such as
        // 07:30.
        QTest::newRow("next time longer than its field")
            << jsonDamage([](QJsonObject& mark) { setBefore(mark, "nexttime", "07:30:00"); });
        // The details entry is still there but holds JSON null instead of a text.
        QTest::newRow("no details")
            << jsonDamage([](QJsonObject& mark) { setBefore(mark, "details", QJsonValue()); });
    }
    void damagedMarkIsSetAside() {
        QFETCH(Damage, damage);
        JournalHome home;
        const QString key = activeHunt(home);
        saveInChild(home, threeLines(home, key), CheckAction::HuntIsOver, 2, false);
        const QString path = journal::HuntCheckSaveMark::pathIn(home.db().home());
        QByteArray mark = fileBytes(path);
        damage(mark);
        writeMark(home, mark);
        home.db().closeAll();
        home.db().open();
        store::Table& hunts = home.db().table("hunts");
        // Counted after the child was killed, so its two records are already included.
        const int before = liveHunts(hunts);

        // finishInterruptedHuntCheck is not called first: the save meets the damaged mark itself,
        // returns the message about it and still stores the new check.
        const QString notice =
            journal::saveHuntCheck(home.db(), threeLines(home, key), CheckAction::HuntIsOver);
        QVERIFY(!QFileInfo::exists(path));
        const QStringList kept =
            QDir(home.db().home().file("backup")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(kept.size(), 1);
        const QString moved = home.db().home().file("backup/" + kept[0] + "/huntcheck.pending");
        // The mark is moved with its bytes unchanged, so what was in it can still be looked at.
        QCOMPARE(fileBytes(moved), mark);
        QVERIFY2(notice.contains(QDir::toNativeSeparators(moved)), qPrintable(notice));
        QCOMPARE(liveHunts(hunts), before + 3);
        // Two records of the killed save, which nothing takes back without a readable mark, and
        // three of the new one.
        QCOMPARE(recordsMadeFrom(hunts, key).size(), 5);
    }

    void huntGoneSavesNothing() {
        JournalHome home;
        const QString key = activeHunt(home);
        home.deleteHunt(key);
        store::Table& hunts = home.db().table("hunts");
        const int before = liveHunts(hunts);
        // The kill line gives the save something to add, so an unchanged count shows that no
        // record is left behind when the hunt cannot be found.
        HuntCheckResults results{key, {}, {}, {line(home.animal, "W", 1, 0, 0)}, {}, {},
                                 {},  {}, {}};
        QVERIFY_THROWS_EXCEPTION(
            store::StoreError, journal::saveHuntCheck(home.db(), results, CheckAction::HuntIsOver));
        QCOMPARE(liveHunts(hunts), before);
    }
};

KELVARA_TEST(HuntCheckSaveTest);
#include "huntchecksavetest.moc"
