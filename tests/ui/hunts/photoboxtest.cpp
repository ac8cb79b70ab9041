/*
 * Tests the photo part of the hunt entry form: taking a picture file in, showing it, and removing
 * it again. A kill is added and left as the current record, the form is opened on it, and the file
 * to pick is queued in the scripted prompts before the button is clicked. Results are checked in
 * two places that must agree, the record's picfile field and the files in the pictures and backup
 * folders of the test home.
 */
#include "ui/hunts/photobox.h"
#include "common/testregistry.h"
#include "data/appvars.h"
#include "data/recordkey.h"
#include "journal/huntlookup.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "ui/hunts/huntentryform.h"
#include "uihome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kelvara;
using test::ScriptedPrompts;

namespace {

// A kill on the seed rows, current in hunts as the main window leaves it for the form.
QString addKill(test::UiHome& home) {
    auto& hunts = home.db().table("hunts");
    const QString key = data::newRecordKey();
    // The first three fields are filled by position; the others follow by name on the record that
    // append() has just made current.
    hunts.append({key, 3, QDate(2026, 11, 2)});
    for (const auto& [field, value] : {std::pair{"lockey", "NOLOCATION"},
                                       {"stylekey", "NOSTYLE"},
                                       {"weaponkey", "NOWEAPON"},
                                       {"animalkey", "NOGAME"}})
        hunts.replace(field, value);
    hunts.replace("qty", 1);
    // Tells the form to change the current record and not to start a new one. The record must stay
    // current until the form is built.
    home.vars().medit = true;
    return key;
}

QString picfileOf(test::UiHome& home, const QString& key) {
    auto& hunts = home.db().table("hunts");
    // Seeks by key, which moves the current record of hunts. The text for a missing record keeps
    // it apart from a hunt whose picfile is empty.
    return journal::seekKey(hunts, key) ? hunts.text("picfile") : QString("(no record)");
}

QStringList backups(test::UiHome& home) {
    QStringList files;
    // Searches the subfolders too and returns bare file names, so the tests do not depend on where
    // in the backup folder a file is put.
    for (QDirIterator it(home.home() + "/backup", QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        files.append(QFileInfo(it.next()).fileName());
    return files;
}

QPushButton* button(QWidget& form, const char* name) {
    return form.findChild<QPushButton*>(name);
}

ScriptedPrompts& scripted() {
    // The cast holds because init() installs the scripted prompts before each test.
    return static_cast<ScriptedPrompts&>(ui::prompts());
}

} // namespace

class PhotoBoxTest : public QObject {
    Q_OBJECT
private slots:
    void init() { ScriptedPrompts::install(); }

    void aPhotoIsTakenShownAndRemoved() {
        test::UiHome home;
        const QString key = addKill(home);
        // The source lies beside the home folder, so a file found in its pictures folder must have
        // been copied there.
        const QString source = home.home() + "/../buck.png";
        QImage(640, 480, QImage::Format_RGB32).save(source);
        ui::HuntEntryForm form(home.context(), {});
        form.show();
        QVERIFY(button(form, "cmdphoto")->isVisible());
        QVERIFY(!button(form, "cmdremovephoto")->isEnabled());
        QCOMPARE(form.findChild<QLabel*>("imgphoto")->text(), QString("No photo"));

        scripted().queueFileName(source);
        button(form, "cmdphoto")->click();
        QCOMPARE(scripted().last().kind, ScriptedPrompts::Kind::OpenFileName);
        // The picture is named after the hunt's key, not after buck.png, and picfile holds the
        // name without a folder.
        QCOMPARE(picfileOf(home, key), key + ".png");
        QVERIFY(QFile::exists(home.home() + "/pictures/" + key + ".png"));
        QVERIFY(!form.findChild<QLabel*>("imgphoto")->pixmap().isNull());
        QVERIFY(button(form, "cmdremovephoto")->isEnabled());

        button(form, "cmdremovephoto")->click();
        QCOMPARE(picfileOf(home, key), QString());
        QVERIFY(!QFile::exists(home.home() + "/pictures/" + key + ".png"));
        // Removing takes the file out of pictures but keeps one copy of it in the backup folder.
        QCOMPARE(backups(home), QStringList{key + ".png"});
        QCOMPARE(form.findChild<QLabel*>("imgphoto")->text(), QString("No photo"));
    }

    void aFileThatIsNoPictureGetsAMessageAndChangesNothing() {
        test::UiHome home;
        const QString key = addKill(home);
        // The name ends in .jpg but the content is plain text, so the file has to be judged by
        // what is in it.
        const QString source = home.home() + "/../notes.jpg";
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("hello");
        file.close();
        ui::HuntEntryForm form(home.context(), {});
        form.show();
        scripted().queueFileName(source);
        button(form, "cmdphoto")->click();
        QCOMPARE(scripted().last().kind, ScriptedPrompts::Kind::Notice);
        QVERIFY(scripted().last().text.endsWith("is no JPEG or PNG picture."));
        QCOMPARE(picfileOf(home, key), QString());
        // Both a missing folder and an empty one show that nothing was copied.
        QVERIFY(!QDir(home.home() + "/pictures").exists() ||
                QDir(home.home() + "/pictures").isEmpty());
        QVERIFY(form.isEnabled());
    }

    void aNewHuntHasNoPhotoYet() {
        test::UiHome home;
        // A hunt that is still being entered, unlike the ones above, offers no way to add a photo.
        home.vars().medit = false;
        ui::HuntEntryForm form(home.context(), {});
        QVERIFY(!button(form, "cmdphoto")->isEnabled());
    }
};

KELVARA_TEST(PhotoBoxTest);
#include "photoboxtest.moc"
