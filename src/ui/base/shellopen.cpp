/*
 * Turns addresses and file names into URLs and hands them to a replaceable opener or, without one,
 * to the desktop. ShowEmail builds a mailto address with UrlEncode and goes through GoUrl like
 * other addresses, so a replaced opener sees mails too. The opener is one shared value for the
 * whole program.
 */
#include "ui/base/shellopen.h"

#include "store/codepage.h"

#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>

namespace kelvara::ui {

namespace {

UrlOpener& currentOpener() {
    static UrlOpener opener;
    return opener;
}

// A scheme of two letters or more ("https:", "mailto:"), so that "C:" stays a drive letter.
bool hasScheme(const QString& address) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(address).hasMatch();
}

QUrl urlOf(const QString& address, const QString& folder) {
    if (hasScheme(address))
        return QUrl(address, QUrl::TolerantMode);
    const QDir base(folder.isEmpty() ? QDir::tempPath() : folder);
    return QUrl::fromLocalFile(base.absoluteFilePath(address));
}

bool isPlain(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void appendEscaped(QString& out, const QByteArray& bytes) {
    // The byte is padded to two digits: 0xE9 gives "%E9" and a line feed "%0A".
    for (const char byte : bytes)
        out += QStringLiteral("%%1").arg(quint8(byte), 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

UrlOpener setUrlOpener(UrlOpener opener) {
    UrlOpener previous = std::move(currentOpener());
    currentOpener() = std::move(opener);
    return previous;
}

bool hasUrlOpener() {
    return bool(currentOpener());
}

int GoUrl(const QString& address, const QString& action, const QString& folder,
          const QString& /*parameters*/) {
    if (address.isEmpty())
        return -1;
    if (action.compare(QStringLiteral("OPEN"), Qt::CaseInsensitive) != 0)
        return 0;
    const QUrl url = urlOf(address, folder);
    const bool opened = currentOpener() ? currentOpener()(url) : QDesktopServices::openUrl(url);
    return opened ? 1 : 0;
}

QString UrlEncode(const QString& text, bool noPlus) {
    QString out;
    for (const char32_t c : text.toUcs4()) {
        if (isPlain(c)) {
            out += QChar(char16_t(c));
            continue;
        }
        if (c == ' ' && !noPlus) {
            out += QLatin1Char('+');
            continue;
        }
        const QString character = QString::fromUcs4(&c, 1);
        const auto code = store::CodePage::windows1252().encode(character);
        appendEscaped(out, code ? *code : character.toUtf8());
    }
    return out;
}

int ShowEmail(const QString& to, const QString& subject, const QString& body) {
    const auto encoded = [](const QString& text) {
        // A plus sign in the text is already "%2B" here, so each "+" left stands for a blank and
        // can be turned back into one.
        return UrlEncode(text).replace(QLatin1Char('+'), QLatin1Char(' '));
    };
    return GoUrl(QStringLiteral("mailto:") + to + QStringLiteral("?Subject=") + encoded(subject) +
                 QStringLiteral("&Body=") + encoded(body));
}

} // namespace kelvara::ui
