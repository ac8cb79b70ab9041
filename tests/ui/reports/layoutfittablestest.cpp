// A layout compiled in must be printed by some page-fit case, so that a new report is checked on
// Letter and A4 like the others.
#include "common/testregistry.h"
#include "fittables.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace kelvara;

class LayoutFitTablesTest : public QObject {
    Q_OBJECT

private slots:
    void everyCompiledLayoutHasAFitCase() {
        const QStringList compiled =
            QDir(QStringLiteral(":/frm")).entryList({QStringLiteral("*.xml")}, QDir::Files);
        QVERIFY(!compiled.isEmpty());
        const QStringList covered = test::layoutsWithAFitCase();
        QStringList missing;
        for (const QString& file : compiled)
            if (!covered.contains(QFileInfo(file).completeBaseName()))
                missing << file;
        QVERIFY2(missing.isEmpty(), qPrintable("No page-fit case prints " + missing.join(", ")));
    }
};

KELVARA_TEST(LayoutFitTablesTest);
#include "layoutfittablestest.moc"
