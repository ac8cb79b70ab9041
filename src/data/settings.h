#pragma once

#include <QString>

namespace kelvara::data {

// Program settings: the home folder's kelvara.ini, falling back to the built-in defaults.
class Settings {
public:
    explicit Settings(const QString& homeDir);

    QString supportWeb() const { return value("support/web"); }
    QString supportForum() const { return value("support/forum"); }
    QString supportEmail() const { return value("support/email"); }
    // The number a new hunters record stores in its password field.
    int hunterPassword() const { return value("hunters/password").toInt(); }

    QString value(const QString& key) const;
    // The hunter's settings file (kelvara.ini in the home folder).
    QString file() const { return file_; }

private:
    QString file_;
};

} // namespace kelvara::data
