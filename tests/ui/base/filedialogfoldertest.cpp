/*
 * Checks which folder the file dialogs start in and which path a save proposes, first through the
 * folder functions and then through the real dialogs. Each test builds a ScratchHome first, which
 * points HOME at a folder of its own and makes the last chosen folder one that is gone. Without
 * that, a choice remembered by an earlier test, or the developer's own Documents folder, could
 * decide the result.
 */
#include "ui/base/filedialogfolder.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "ui/base/prompts.h"
#include "windowwait.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

using namespace kelvara;

namespace {

// A home folder of its own for the length of a test, with or without a Documents folder, and as
// the folder last chosen in a dialog one that is gone.
class ScratchHome {
public:
    // The old HOME is read in the initializer, before the body overwrites it.
    explicit ScratchHome(bool documents) : previous_(qgetenv("HOME")) {
        qputenv("HOME", dir_.path().toUtf8());
        if (documents)
            dir_.mkdir("Documents");
        // This folder is removed when the constructor ends, so the remembered choice points
        // nowhere and the folder functions have to fall back.
        const test::ScratchDir gone;
        ui::rememberDialogChoice(gone.file("x"));
    }
    // HOME is put back before dir_ is destroyed, so it does not name a removed folder in between.
    ~ScratchHome() { qputenv("HOME", previous_); }
    QString path() const { return dir_.path(); }
    QString documents() const { return dir_.file("Documents"); }

private:
    test::ScratchDir dir_;
    QByteArray previous_;
};

// Runs the action on the file dialog a prompt is about to open, then closes it.
void whenFileDialog(std::function<void(QFileDialog*)> action) {
    // Call this before the prompt: the prompt blocks until its dialog is closed, so nothing after
    // it could act on the dialog. The first function gives null for other windows, which is what
    // lets the action cast to QFileDialog.
    test::detail::whenReady(
        [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
        [action](QWidget* dialog) {
            action(static_cast<QFileDialog*>(dialog));
            // Closing counts as cancelling, so the prompt returns an empty name.
            dialog->close();
        },
        "the file dialog");
}

} // namespace

class FileDialogFolderTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test and each data row, so prompts installed by one do not reach the next.
    void cleanup() { ui::installPrompts(nullptr); }

    void aSaveProposalGoesInTheDocumentsFolderWithItsExtension_data() {
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("a report title") << "Planned Hunts"
                                        << "pdf"
                                        << "Planned Hunts.pdf";
        QTest::newRow("an extension with a dot") << "Planned Hunts"
                                                 << ".csv"
                                                 << "Planned Hunts.csv";
        QTest::newRow("a name with its extension") << "Kelvara.gpx"
                                                   << "gpx"
                                                   << "Kelvara.gpx";
        // A dot in the title does not count as having the extension: ".25" is not ".pdf", so
        // ".pdf" is added.
        QTest::newRow("another suffix") << "Hunts 12.25"
                                        << "pdf"
                                        << "Hunts 12.25.pdf";
        // The slash and the colon each become a dash, and the space after the colon stays: "1/2:
        // Elk" gives "1-2- Elk".
        QTest::newRow("slashes in a title") << "Kills 1/2: Elk"
                                            << "csv"
                                            << "Kills 1-2- Elk.csv";
        // Here the slashes are a path, not part of a title: the missing folder is dropped and only
        // the file name moves to Documents.
        QTest::newRow("a missing folder") << "/no/such/folder/kelvara.zip"
                                          << "zip"
                                          << "kelvara.zip";
    }
    void aSaveProposalGoesInTheDocumentsFolderWithItsExtension() {
        QFETCH(QString, proposal);
        QFETCH(QString, extension);
        QFETCH(QString, proposed);
        const ScratchHome home(true);
        // Compared on its own first, so a wrong folder is told apart from a wrong name.
        QCOMPARE(ui::fileDialogFolder(), home.documents());
        QCOMPARE(ui::proposedSavePath(proposal, extension), home.documents() + "/" + proposed);
    }

    void aPathInAFolderThatExistsKeepsItsFolder() {
        const ScratchHome home(true);
        test::ScratchDir elsewhere;
        // The existing folder wins over Documents, and the name already ends in .zip, so the path
        // comes back unchanged.
        QCOMPARE(ui::proposedSavePath(elsewhere.file("kelvara-2026-12-25.zip"), "zip"),
                 elsewhere.file("kelvara-2026-12-25.zip"));
    }

    void withoutDocumentsTheDialogsStartAtHome() {
        const ScratchHome home(false);
        QCOMPARE(ui::fileDialogFolder(), home.path());
        // home.documents() only names a folder here, it was not made; a wanted folder that is
        // missing gives way to home.
        QCOMPARE(ui::openDialogFolder(home.documents()), home.path());
        QCOMPARE(ui::proposedSavePath("Kills", "kml"), home.path() + "/Kills.kml");
    }

    void theFolderLastChosenWinsWhileItExists() {
        const ScratchHome home(true);
        {
            // The inner block ends this folder's life, so the checks after it see a remembered
            // folder that no longer exists.
            test::ScratchDir chosen;
            ui::rememberDialogChoice(chosen.file("hunts.pdf"));
            QCOMPARE(ui::fileDialogFolder(), chosen.path());
            // The last choice also wins over a wanted folder that exists.
            QCOMPARE(ui::openDialogFolder(home.documents()), chosen.path());
            QCOMPARE(ui::proposedSavePath("Gear", "csv"), chosen.file("Gear.csv"));
            // An empty choice, as a cancelled dialog gives, must not wipe out the remembered
            // folder.
            ui::rememberDialogChoice({});
            QCOMPARE(ui::fileDialogFolder(), chosen.path());
        }
        QCOMPARE(ui::fileDialogFolder(), home.documents());
        QCOMPARE(ui::openDialogFolder(home.documents()), home.documents());
    }

    // The real dialogs, as a user meets them: in the folder, with the file's name in the name
    // box, not the folder's.
    void theDialogsOpenInTheFolderWithTheName() {
        // Without Documents both dialogs must open in home itself.
        const ScratchHome home(false);
        ui::installPrompts(nullptr);
        QString folder, name;
        whenFileDialog([&](QFileDialog* dialog) {
            folder = dialog->directory().absolutePath();
            // fileNameEdit is the object name in Qt's own file dialog, so this needs that dialog
            // and not the platform's.
            name = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        });
        QCOMPARE(ui::prompts().saveFileName(nullptr, "Save as PDF", "Planned Hunts", "pdf"),
                 QString());
        QCOMPARE(folder, home.path());
        QCOMPARE(name, QString("Planned Hunts.pdf"));

        whenFileDialog([&](QFileDialog* dialog) {
            folder = dialog->directory().absolutePath();
            name = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        });
        QCOMPARE(ui::prompts().openFileName(nullptr, "Restore", home.documents(), "zip"),
                 QString());
        QCOMPARE(folder, home.path());
        // name still held "Planned Hunts.pdf" from the first dialog, so an empty value shows that
        // the second one was read.
        QCOMPARE(name, QString());
    }
};

KELVARA_TEST(FileDialogFolderTest);
#include "filedialogfoldertest.moc"
