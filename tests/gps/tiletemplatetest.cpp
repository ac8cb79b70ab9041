/*
 * Checks that a tile address pattern is refused with the fitting message or accepted, and that
 * tileUrl fills zoom, column and row into it.
 */
#include "gps/tiletemplate.h"
#include "common/testregistry.h"

#include <QTest>

using namespace kelvara;

class TileTemplateTest : public QObject {
    Q_OBJECT
private slots:
    void onlyWebAddressesWithEveryPlaceholder_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("fault");
        const QString scheme = "The tile address must start with http:// or https://.";
        QTest::newRow("https") << "https://tiles.example/{z}/{x}/{y}.png" << QString();
        // Accepted in spite of the blanks around it, the capitals in the scheme and the changed
        // order of the placeholders.
        QTest::newRow("http, port") << " HTTP://127.0.0.1:8080/t/{z}/{y}/{x} " << QString();
        QTest::newRow("file") << "file:///home/tiles/{z}/{x}/{y}.png" << scheme;
        QTest::newRow("ftp") << "ftp://tiles.example/{z}/{x}/{y}" << scheme;
        QTest::newRow("no scheme") << "tiles.example/{z}/{x}/{y}" << scheme;
        QTest::newRow("no y") << "https://tiles.example/{z}/{x}.png"
                              << "The tile address must hold {z}, {x} and {y}; {y} is missing.";
        // Scheme and placeholders are right here, so the missing host has to be found by a check
        // of its own.
        QTest::newRow("no host") << "https:///{z}/{x}/{y}"
                                 << "The tile address is no valid web address.";
        QTest::newRow("empty") << "  "
                               << "Enter the address of a tile server.";
    }
    void onlyWebAddressesWithEveryPlaceholder() {
        QFETCH(QString, pattern);
        QFETCH(QString, fault);
        // No fault is turned into an empty text, which is what the rows for good addresses expect.
        QCOMPARE(gps::tileTemplateFault(pattern).value_or(QString()), fault);
    }

    void theAddressHoldsTheNumbers() {
        // A placeholder may occur more than once: 1203 replaces x in the path and in the query.
        QCOMPARE(gps::tileUrl("https://t.example/{z}/{x}/{y}.png?s={x}", 12, 1203, 1529),
                 QUrl("https://t.example/12/1203/1529.png?s=1203"));
    }
};

KELVARA_TEST(TileTemplateTest);
#include "tiletemplatetest.moc"
