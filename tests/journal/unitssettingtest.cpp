/*
 * Checks how the units for showing conditions are read from and written to a home's configuration
 * file, each time in a scratch folder. One test covers lines that are missing or hold an unknown
 * unit, the other that writing leaves the remaining lines alone.
 */
#include "journal/unitssetting.h"
#include "common/scratchdir.h"
#include "common/testregistry.h"
#include "data/homefolder.h"
#include "store/diskfile.h"
#include "store/filewriter.h"

#include <QTest>

using namespace kelvara;
using journal::ConditionUnits;
using journal::PressureUnit;
using journal::TemperatureUnit;
using journal::WindUnit;

class UnitsSettingTest : public QObject {
    Q_OBJECT
private slots:
    void aHomeWithoutTheLinesShowsTheStoredUnits() {
        test::ScratchDir dir;
        const data::HomeFolder home(dir.path());
        QCOMPARE(journal::readConditionUnits(home), ConditionUnits{});
        // A unit name that is not known counts as if the line were missing.
        store::FileWriter::write(home.configFile(), "PATH=dbf\r\nWINDUNIT=knots\r\n");
        QCOMPARE(journal::readConditionUnits(home), ConditionUnits{});
    }

    void theChoiceIsWrittenBesideTheOtherLines() {
        test::ScratchDir dir;
        const data::HomeFolder home(dir.path());
        store::FileWriter::write(home.configFile(), "PATH=dbf;..\\old    \r\nwindunit = kmh\r\n"
                                                    "TALK=OFF\r\n");
        // Reading accepts lower case and blanks around the equals sign.
        QCOMPARE(journal::readConditionUnits(home).wind, WindUnit::Kmh);
        const ConditionUnits chosen{TemperatureUnit::Celsius, WindUnit::Mph, PressureUnit::Mbar};
        journal::writeConditionUnits(home, chosen);
        QCOMPARE(journal::readConditionUnits(home), chosen);
        // The existing line is rewritten in its place, the missing ones are added at the end, and
        // even the trailing blanks of PATH stay.
        QCOMPARE(store::readWholeFile(home.configFile()),
                 QByteArray("PATH=dbf;..\\old    \r\nWINDUNIT=MPH\r\nTALK=OFF\r\nTEMPUNIT=C\r\n"
                            "PRESSUNIT=MBAR\r\n"));
    }
};

KELVARA_TEST(UnitsSettingTest);
#include "unitssettingtest.moc"
