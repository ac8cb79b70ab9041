/*
 * Runs the data conversion window on a scratch home and checks its results from outside. The test
 * adds hunts, closes the tables, puts a waiting hunts.dbf into the convert folder and lets the
 * window run. Afterwards it compares the counts on screen, the convert folder and the reopened
 * table.
 */
#include "ui/shell/conversionwindow.h"
#include "common/testregistry.h"
#include "data/schema.h"
#include "scriptedprompts.h"
#include "store/table.h"
#include "uihome.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace kelvara;

class ConvertWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::ScriptedPrompts::install(); }

    void showsCountsAndConvertsWaitingTables() {
        test::UiHome home;
        home.addHunts(10, 2);
        // Everything is closed here, so the isOpen() check further down shows that the window
        // opened the tables again.
        home.db().closeAll();
        QDir().mkpath(home.home() + "/convert");
        store::Table::create(home.home() + "/convert/hunts.dbf", data::schemaOf("hunts").fields);
        ui::ConversionWindow window(home.context());
        QCOMPARE(window.windowTitle(), QString("Convert Data Files to New Version"));
        QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
        // No button is clicked, so exec() returns only if the window does its work and closes by
        // itself.
        window.exec();
        auto text = [&](const QString& name) { return window.findChild<QLineEdit*>(name)->text(); };
        QCOMPARE(text("recordcount_hunts"), QString("10"));
        // Of the 10 records 2 are not carried over: 10 - 2 = 8, which the reopened table must hold
        // as well.
        QCOMPARE(text("conversioncount_hunts"), QString("8"));
        QCOMPARE(text("recordcount_calls"), QString("1"));
        QCOMPARE(text("conversioncount_calls"), QString("1"));
        QCOMPARE(text("recordcount_pref"), text("conversioncount_pref"));
        for (auto* box : window.findChildren<QCheckBox*>())
            QVERIFY2(box->isChecked(), qPrintable(box->text()));
        QVERIFY(!window.findChild<QLineEdit*>("conversioncount_hunts")->font().bold());
        QVERIFY(!QFile::exists(home.home() + "/convert/hunts.dbf"));
        QVERIFY(home.db().isOpen("hunts"));
        QCOMPARE(home.db().table("hunts").recordCount(), 8);
        // The unchecked cast is valid because init() installed a ScriptedPrompts before the test.
        QVERIFY(static_cast<test::ScriptedPrompts&>(ui::prompts()).shown().empty());
    }
};

KELVARA_TEST(ConvertWindowTest);
#include "conversionwindowtest.moc"
