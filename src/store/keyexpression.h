#pragma once

#include "store/dbfheader.h"

#include <QByteArray>
#include <QVariant>
#include <optional>
#include <vector>

namespace kelvara::store {

class CodePage;

// A tag's key expression, compiled against a table's columns. Terms are joined by "+"; a term is
// a field name or DTOS(field). Every term has a fixed width, so every key of an expression has the
// same length and keys compare as unsigned bytes:
// - character fields at their full padded width, as stored;
// - dates as YYYYMMDD, an empty date as eight blanks (before every real date);
// - numbers as eight bytes that sort in numeric order;
// - logicals as T or F.
class KeyExpression {
public:
    // Throws StoreError naming the tag when the expression cannot be used on these columns.
    KeyExpression(const QString& expression, const QList<Column>& columns, const QString& tag);

    int length() const { return length_; }
    void build(const char* record, char* out) const;
    // The bytes a seek compares as a prefix: text in the table's code page, a number or date
    // encoded like the first term. Nothing when no key can start with the value.
    std::optional<QByteArray> seekPrefix(const QVariant& value, const CodePage& codePage) const;

private:
    struct Term {
        Column column;
        int keyOffset = 0;
        int keyLength = 0;
    };
    static int keyLength(const Column& column);
    void buildTerm(const Term& term, const char* record, char* out) const;

    std::vector<Term> terms_;
    int length_ = 0;
    QString tag_;
};

} // namespace kelvara::store
