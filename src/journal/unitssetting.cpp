/*
 * Reads and writes the unit choices as name=value lines of the home's config file. Both directions
 * share the setting names and codeOf, so the code written is the one recognised on reading.
 * Reading starts from default units and changes one only on an exact match; writing edits the list
 * of lines in memory and hands it back whole.
 */
#include "journal/unitssetting.h"

#include "data/configfile.h"
#include "data/configsettings.h"
#include "data/homefolder.h"

#include <QFile>

namespace kelvara::journal {

namespace {

// The names of the three lines, as the conversion keeps them.
const QString temperatureName = data::huntersOwnSettings().at(0);
// Taken by position: the list must keep temperature, wind and pressure as its first three entries,
// or units would be stored under each other's names.
const QString windName = data::huntersOwnSettings().at(1);
const QString pressureName = data::huntersOwnSettings().at(2);

// The first matching line wins; a missing one gives an empty string, which equals no code, so the
// caller's default stands.
QString valueOf(const QStringList& lines, const QString& name) {
    for (const QString& line : lines)
        if (data::configSettingName(line) == name)
            return data::configSettingValue(line);
    return {};
}

QString codeOf(TemperatureUnit unit) {
    return unit == TemperatureUnit::Celsius ? QStringLiteral("C") : QStringLiteral("F");
}

QString codeOf(WindUnit unit) {
    return unit == WindUnit::Kmh ? QStringLiteral("KMH") : QStringLiteral("MPH");
}

QString codeOf(PressureUnit unit) {
    switch (unit) {
    case PressureUnit::Hpa:
        return QStringLiteral("HPA");
    case PressureUnit::Mbar:
        return QStringLiteral("MBAR");
    case PressureUnit::InHg:
        break;
    }
    // InHg leaves the switch to end here, so every path returns a code.
    return QStringLiteral("INHG");
}

// Replaces the first line of that name, the same one valueOf reads, in its place; without one the
// setting goes at the end.
void put(QStringList& lines, const QString& name, const QString& value) {
    const QString line = name + QLatin1Char('=') + value;
    for (QString& existing : lines)
        if (data::configSettingName(existing) == name) {
            existing = line;
            return;
        }
    lines.append(line);
}

} // namespace

ConditionUnits readConditionUnits(const data::HomeFolder& home) {
    if (!QFile::exists(home.configFile()))
        return {};
    const QStringList lines = data::readConfigLines(home.configFile());
    ConditionUnits units;
    if (valueOf(lines, temperatureName) == codeOf(TemperatureUnit::Celsius))
        units.temperature = TemperatureUnit::Celsius;
    if (valueOf(lines, windName) == codeOf(WindUnit::Kmh))
        units.wind = WindUnit::Kmh;
    const QString pressure = valueOf(lines, pressureName);
    if (pressure == codeOf(PressureUnit::Hpa))
        units.pressure = PressureUnit::Hpa;
    else if (pressure == codeOf(PressureUnit::Mbar))
        units.pressure = PressureUnit::Mbar;
    return units;
}

void writeConditionUnits(const data::HomeFolder& home, const ConditionUnits& units) {
    const QString path = home.configFile();
    // Without a file the list starts empty and ends up holding just the three unit lines.
    QStringList lines = QFile::exists(path) ? data::readConfigLines(path) : QStringList();
    put(lines, temperatureName, codeOf(units.temperature));
    put(lines, windName, codeOf(units.wind));
    put(lines, pressureName, codeOf(units.pressure));
    // Width 0: every other line is written back as it was read, padding and all.
    data::writeConfigLines(path, lines, 0);
}

} // namespace kelvara::journal
