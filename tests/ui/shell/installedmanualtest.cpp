#include "ui/shell/installedmanual.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"

#include <QFile>
#include <QTest>

using namespace kelvara;

namespace {
void touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}
} // namespace

// Help, Users Manual finds the manual the build laid out beside the program, or the one the
// installation put into its data folder.
class InstalledManualTest : public QObject {
    Q_OBJECT
private slots:
    void besideTheProgramFirst() {
        test::ScratchDir prefix;
        const QString bin = prefix.mkdir("bin");
        touch(prefix.mkdir("share/kelvara") + "/kelvara.pdf");
        touch(bin + "/kelvara.pdf");
        QCOMPARE(ui::installedManual(bin), bin + "/kelvara.pdf");
    }

    void inTheInstallationsDataFolder() {
        test::ScratchDir prefix;
        const QString bin = prefix.mkdir("bin");
        touch(prefix.mkdir("share/kelvara") + "/kelvara.pdf");
        QCOMPARE(ui::installedManual(bin), prefix.file("share/kelvara/kelvara.pdf"));
    }

    void noneWhenNeitherExists() {
        test::ScratchDir prefix;
        prefix.mkdir("share/kelvara/kelvara.pdf");
        QCOMPARE(ui::installedManual(prefix.mkdir("bin")), QString());
    }
};

KELVARA_TEST(InstalledManualTest);
#include "installedmanualtest.moc"
