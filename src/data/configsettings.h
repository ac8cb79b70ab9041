#pragma once

#include <QString>
#include <QStringList>

namespace kelvara::data {

// The settings lines of config.fpw ("NAME=value").

// The name a line sets, in capitals ("WINDUNIT" for "windunit = kmh"); empty when it sets none.
QString configSettingName(const QString& line);
// The value a line sets, in capitals and without blanks around it.
QString configSettingValue(const QString& line);

// The settings the hunter chooses in Preferences (the units of the conditions: TEMPUNIT,
// WINDUNIT, PRESSUNIT), which a new version's config.fpw keeps as the hunter had them.
const QStringList& huntersOwnSettings();

} // namespace kelvara::data
