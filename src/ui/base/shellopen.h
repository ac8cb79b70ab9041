#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace kelvara::ui {

// Hands an address to the desktop; true when the desktop accepted it.
using UrlOpener = std::function<bool(const QUrl&)>;

// Replaces the opener behind GoUrl (tests see the address without opening anything) and returns
// the previous one; an empty function restores the desktop's own.
UrlOpener setUrlOpener(UrlOpener opener);
// Whether a replaced opener stands behind GoUrl.
bool hasUrlOpener();

// Asks the desktop to carry out the action on a web address, a "mailto:" address or a file (opened
// with the program associated with its type). Returns -1 for an empty address, without opening
// anything; otherwise 1 when the desktop accepted the request and 0 when it did not. Only the
// "OPEN" action exists (any other returns 0). A relative file path is taken from the folder, by
// default the folder for temporary files. Documents and addresses take no parameters, so
// parameters are not passed on.
int GoUrl(const QString& address, const QString& action = QStringLiteral("OPEN"),
          const QString& folder = {}, const QString& parameters = {});

// Letters A-Z and a-z and digits 0-9 are copied; a blank becomes "+" (or "%20" with noPlus); every
// other character becomes "%" and two capital hex digits of its Windows-1252 code. A character
// that Windows-1252 cannot hold (entry refuses them, so only text from elsewhere has them) becomes
// its UTF-8 bytes, each encoded that way.
QString UrlEncode(const QString& text, bool noPlus = false);

// Opens a new e-mail to the recipient with the subject and body filled in, through GoUrl.
int ShowEmail(const QString& to, const QString& subject, const QString& body);

} // namespace kelvara::ui
