/*
 * Checks the list of rows behind a page and the last key remembered for each page. The lists are
 * built in memory from bare keys, so no database is needed. One test lets findLastKey choose a
 * neighbour of the current row, one follows the current row through removals, and one ties page
 * numbers to the fields of AppVars.
 */
#include "journal/pagelist.h"
#include "common/testregistry.h"
#include "data/appvars.h"
#include "journal/rememberedkeys.h"

#include <QTest>

using kelvara::data::AppVars;
using kelvara::journal::PageList;
using kelvara::journal::PageRow;

namespace {
PageList listOf(int page, const QStringList& keys) {
    PageList list(page);
    std::vector<PageRow> rows;
    for (const QString& key : keys)
        rows.push_back(PageRow{key, {}, {}, {}, 1, {}, {}, {}, {}});
    list.assign(kelvara::journal::PageRowSet::inOrder(std::move(rows)));
    return list;
}
} // namespace

class PageListTest : public QObject {
    Q_OBJECT
private slots:
    void neighbourKey_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("neighbour");
        QTest::newRow("middle row: the next") << QStringList{"a", "b", "c"} << 1 << "c";
        QTest::newRow("last row: the previous") << QStringList{"a", "b", "c"} << 2 << "b";
        QTest::newRow("only row: none") << QStringList{"a"} << 0 << "";
        QTest::newRow("on no row: the first") << QStringList{"a", "b"} << -1 << "a";
        QTest::newRow("empty: none") << QStringList{} << -1 << "";
    }
    void neighbourKey() {
        QFETCH(QStringList, keys);
        QFETCH(int, current);
        QFETCH(QString, neighbour);
        PageList list = listOf(3, keys);
        list.setCurrent(current);
        AppVars vars;
        // The starting value matches no row, so the cases that expect an empty key show that
        // findLastKey clears the field and does not just leave it alone.
        vars.mlastcatchkey = "x";
        kelvara::journal::findLastKey(vars, list);
        QCOMPARE(vars.mlastcatchkey, neighbour);
    }

    void removingTheCurrentRowLeavesNoRow() {
        PageList list = listOf(1, {"a", "b", "c"});
        list.setCurrent(1);
        // Removing the current row selects no neighbour in its place: current becomes -1 and the
        // current key is empty.
        list.remove(1);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.current(), -1);
        QCOMPARE(list.currentKey(), QString());
        list.setCurrent(1);
        // Here the row removed lies before the current one. In a, c the current row is c at 1;
        // once a is gone, c is at 0 and still current.
        list.remove(0);
        QCOMPARE(list.currentKey(), QString("c"));
        QCOMPARE(list.find("c"), 0);
        QCOMPARE(list.find("b"), -1);
    }

    void rememberedKeysByPage() {
        AppVars vars;
        const QStringList keys{"plan", "active", "catch", "pull", "miss"};
        // rememberedKey returns a reference into vars, so assigning to it sets the field. Pages
        // count from 1 and the key list from 0, so page 3 takes keys[2], which is catch.
        for (int page = 1; page <= 5; ++page)
            kelvara::journal::rememberedKey(vars, page) = keys[page - 1];
        QCOMPARE(vars.mlastplankey, QString("plan"));
        QCOMPARE(vars.mlastactivekey, QString("active"));
        QCOMPARE(vars.mlastcatchkey, QString("catch"));
        QCOMPARE(vars.mlastpullkey, QString("pull"));
        QCOMPARE(vars.mlastmisskey, QString("miss"));
    }
};

KELVARA_TEST(PageListTest);
#include "pagelisttest.moc"
