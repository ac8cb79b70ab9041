/*
 * Looks keys up in the home ini file first, then in defaults loaded once per run.
 */
#include "data/settings.h"

#include <QDir>
#include <QSettings>

namespace kelvara::data {

Settings::Settings(const QString& homeDir) : file_(QDir(homeDir).filePath("kelvara.ini")) {}

QString Settings::value(const QString& key) const {
    const QSettings user(file_, QSettings::IniFormat);
    // A key present with an empty value still wins over the default.
    if (user.contains(key))
        return user.value(key).toString();
    static const QSettings defaults(":/data/defaults.ini", QSettings::IniFormat);
    return defaults.value(key).toString();
}

} // namespace kelvara::data
