/*
 * Splits a settings line at its first equals sign and capitalises both halves, so comparisons
 * ignore case.
 */
#include "data/configsettings.h"

namespace kelvara::data {

QString configSettingName(const QString& line) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.left(equals).trimmed().toUpper();
}

QString configSettingValue(const QString& line) {
    // Without an equals sign indexOf gives -1, and the whole line is the value.
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed().toUpper();
}

const QStringList& huntersOwnSettings() {
    static const QStringList names{"TEMPUNIT", "WINDUNIT", "PRESSUNIT"};
    return names;
}

} // namespace kelvara::data
