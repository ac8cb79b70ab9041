#include "reports/huntorder.h"
#include "common/testregistry.h"

#include <QTest>
#include <algorithm>
#include <random>

using namespace kelvara;
using reports::HuntOrder;
using reports::JoinedHunt;
using reports::ReferenceRow;

namespace {

// Texts that differ where a short sort key cannot see: past the sixteenth unit, in units above
// Latin-1 or at 255, by a NUL, by length alone.
const QStringList texts{
    "",
    "05:30",
    "05:3",
    "05:30 ",
    QString("05:30") + QChar(0),
    "05:3\u00ff",
    "05:3\u0100",
    "05:3\u00fe",
    "ABCDEFGHIJKLMNOP",
    "ABCDEFGHIJKLMNOPQ",
    "ABCDEFGHIJKLMNOPA",
    "ABCDEFGHIJKLMNO\u0101",
    "ABCDEFGHIJKLMNO\u0102",
    "abc",
};

} // namespace

class HuntOrderTest : public QObject {
    Q_OBJECT

private slots:
    // Every order sorts as a stable sort comparing the texts whole, in one part or in several
    // sorted apart and merged (an odd count of parts among them).
    void ordersAsTheWholeTextsCompare_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("one part") << 400;
        QTest::newRow("three parts") << 80001;
        QTest::newRow("four parts") << 110001;
    }
    void ordersAsTheWholeTextsCompare() {
        QFETCH(int, count);
        std::vector<ReferenceRow> locations(3);
        locations[0].shown = "North";
        locations[1].shown = "Ash";
        locations[2].shown = "North";
        std::mt19937 random(7);
        const auto pick = [&](int count) {
            return std::uniform_int_distribution<int>(0, count - 1)(random);
        };
        std::vector<JoinedHunt> hunts(static_cast<std::size_t>(count));
        for (JoinedHunt& h : hunts) {
            h.entrydate = pick(4) ? QDate(2026, 1, 1 + pick(2)) : QDate();
            h.entrytime = texts[pick(int(texts.size()))];
            h.huntkey = texts[pick(int(texts.size()))];
            h.remakefrom = texts[pick(int(texts.size()))];
            h.location = &locations[std::size_t(pick(3))];
        }
        const auto wanted = [&](HuntOrder order) {
            std::vector<int> indexes(hunts.size());
            for (std::size_t i = 0; i < hunts.size(); ++i)
                indexes[i] = int(i);
            std::stable_sort(indexes.begin(), indexes.end(), [&](int x, int y) {
                const JoinedHunt& a = hunts[std::size_t(x)];
                const JoinedHunt& b = hunts[std::size_t(y)];
                const qint64 dayA = a.entrydate.isValid() ? a.entrydate.toJulianDay() : -1;
                const qint64 dayB = b.entrydate.isValid() ? b.entrydate.toJulianDay() : -1;
                if (dayA != dayB)
                    return dayA < dayB;
                if (const int r = a.entrytime.compare(b.entrytime))
                    return r < 0;
                if (const int r = a.location->shown.compare(b.location->shown))
                    return r < 0;
                const QString& tieA = order == HuntOrder::DateTimeKey ? a.huntkey : a.remakefrom;
                const QString& tieB = order == HuntOrder::DateTimeKey ? b.huntkey : b.remakefrom;
                return order != HuntOrder::DateTimeLocation && tieA.compare(tieB) < 0;
            });
            return indexes;
        };
        QCOMPARE(reports::huntOrder(hunts, HuntOrder::DateTimeLocation),
                 wanted(HuntOrder::DateTimeLocation));
        QCOMPARE(reports::huntOrder(hunts, HuntOrder::DateTimeLocationSource),
                 wanted(HuntOrder::DateTimeLocationSource));
        // The key order compares no location: give every hunt the same one.
        for (JoinedHunt& h : hunts)
            h.location = &locations[0];
        QCOMPARE(reports::huntOrder(hunts, HuntOrder::DateTimeKey), wanted(HuntOrder::DateTimeKey));
    }
};

KELVARA_TEST(HuntOrderTest);
#include "huntordertest.moc"
