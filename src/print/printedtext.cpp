/*
 * Turns values and templates into the text a report prints. fillTemplate hands a template to a
 * Filler, which reads it once from left to right, asks the lookup for each name and formats the
 * answer with printedValue. An empty result marks the bracketed part around it as incomplete, so
 * how a value is formatted also decides whether that part prints.
 */
#include "print/printedtext.h"

#include <QDate>

namespace kelvara::print {

QString printedValue(const QVariant& value, int decimals) {
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    }
    case QMetaType::Bool:
        // False gives empty text, so a bracketed part naming a false value is dropped.
        return value.toBool() ? QStringLiteral("Yes") : QString();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (decimals >= 0)
            return QString::number(number, 'f', decimals);
        if (number == double(qint64(number)))
            return QString::number(qint64(number));
        // 2.5 becomes 2.500000 here, and the loop then cuts it back to 2.5.
        QString text = QString::number(number, 'f', 6);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        return text;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
        return decimals > 0 ? QString::number(value.toDouble(), 'f', decimals) : value.toString();
    default: {
        QString text = value.toString();
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == QLatin1Char(' '))
            --end;
        text.truncate(end);
        return text;
    }
    }
}

namespace {

// One pass over a template; an optional part is filled on its own and kept only when complete.
class Filler {
public:
    Filler(const QString& text, const ValueLookup& lookup) : text_(text), lookup_(lookup) {}

    QString run() {
        bool complete = true;
        return part(false, complete);
    }

private:
    // at_ is shared by the nested calls, so the caller resumes just after the bracket that ended
    // the inner part. With no closing bracket, the part runs to the end of the text.
    QString part(bool optional, bool& complete) {
        QString out;
        while (at_ < text_.size()) {
            const QChar c = text_[at_++];
            if (c == QLatin1Char('{')) {
                bool filled = true;
                out += placeholder(filled);
                if (!filled)
                    complete = false;
            } else if (c == QLatin1Char('[')) {
                bool inner = true;
                const QString inside = part(true, inner);
                // An incomplete inner part is dropped without touching complete, so the outer part
                // can still print.
                if (inner)
                    out += inside;
            } else if (c == QLatin1Char(']') && optional) {
                return out;
            } else {
                out += c;
            }
        }
        return out;
    }

    QString placeholder(bool& filled) {
        const qsizetype end = text_.indexOf(QLatin1Char('}'), at_);
        if (end < 0) {
            // Without a closing brace the rest prints as it stands, opening brace included, and
            // counts as filled.
            const QString rest = text_.mid(at_ - 1);
            at_ = text_.size();
            return rest;
        }
        QString name = text_.mid(at_, end - at_).trimmed();
        at_ = end + 1;
        int decimals = -1;
        // {total:2} looks up total with two decimals; when what follows the colon is no whole
        // number, the colon stays in the name.
        if (const qsizetype colon = name.lastIndexOf(QLatin1Char(':')); colon > 0) {
            bool ok = false;
            const int wanted = name.mid(colon + 1).toInt(&ok);
            if (ok) {
                decimals = wanted;
                name.truncate(colon);
            }
        }
        bool found = true;
        const QVariant value = lookup_(name, found);
        if (!found) {
            filled = false;
            return QLatin1Char('{') + name + QStringLiteral("?}");
        }
        const QString text = printedValue(value, decimals);
        filled = !text.isEmpty();
        return text;
    }

    const QString& text_;
    const ValueLookup& lookup_;
    qsizetype at_ = 0;
};

} // namespace

QString fillTemplate(const QString& text, const ValueLookup& lookup) {
    if (!text.contains(QLatin1Char('{')) && !text.contains(QLatin1Char('[')))
        return text;
    return Filler(text, lookup).run();
}

bool hasPlaceholders(const QString& text) {
    return text.contains(QLatin1Char('{'));
}

} // namespace kelvara::print
