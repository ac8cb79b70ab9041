#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "data/database.h"
#include "data/initialtables.h"
#include "data/settings.h"
#include "data/startuprecords.h"
#include "scriptedprompts.h"
#include "ui/shell/startup.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kelvara;

namespace {

// A home that has been started before: its tables taken over and indexed, the hunter recorded,
// so that start-up opens no window of its own.
void prepareHome(const test::ScratchDir& dir) {
    const data::HomeFolder folder(dir.path());
    data::takeOverInstallation(folder);
    data::Database db(folder);
    data::ensureHuntersRecord(db, data::Settings(dir.path()));
}

QStringList homeArgs(const test::ScratchDir& dir) {
    return {"--home", dir.path()};
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray padded(const QByteArray& line) {
    return line.leftJustified(254, ' ') + "\r\n";
}

} // namespace

// Start-up with the files a hunter's machine may hold: strange bytes, leftovers, damage.
class StartupFilesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { prompts_ = &test::ScriptedPrompts::install(); }

    void accentedConfigurationIsMerged() {
        test::ScratchDir dir;
        prepareHome(dir);
        writeFile(dir.file("config.fpw"), "PATH=dbf;Jos\xE9\r\n");
        writeFile(dir.file("convert/config.fpw"), "PATH=dbf\r\nTALK=OFF\r\n");
        ui::Startup startup(homeArgs(dir));
        QVERIFY(startup.start());
        QCOMPARE(prompts_->shown().size(), 0u);
        QCOMPARE(readFile(dir.file("config.fpw")), padded("PATH=dbf;Jos\xE9") + padded("TALK=OFF"));
        QVERIFY(!QFile::exists(dir.file("convert/config.fpw")));
    }

    void unreadableConfigurationIsToldOnce() {
        test::ScratchDir dir;
        prepareHome(dir);
        QDir().mkpath(dir.file("config.fpw"));
        writeFile(dir.file("convert/config.fpw"), "PATH=dbf\r\n");
        ui::Startup startup(homeArgs(dir));
        QVERIFY(startup.start());
        QCOMPARE(prompts_->shown().size(), 1u);
        QVERIFY(prompts_->last().text.contains(QDir::toNativeSeparators(dir.file("config.fpw"))));
        QVERIFY(QFile::exists(dir.file("convert/config.fpw")));
        QVERIFY(startup.context().db.isOpen("hunts"));
    }

private:
    test::ScriptedPrompts* prompts_ = nullptr;
};

KELVARA_TEST(StartupFilesTest);
#include "startupfilestest.moc"
