#pragma once

#include <QList>
#include <QString>

namespace kelvara::store {

// Field types of the xBase family. C, N, D, L and M are written; the others are read only.
enum class FieldType : char {
    Character = 'C',
    Numeric = 'N',
    Date = 'D',
    Logical = 'L',
    Memo = 'M',
    Float = 'F',
    Integer = 'I',
    Double = 'B',
    DateTime = 'T',
    Currency = 'Y',
};

struct FieldDef {
    QString name; // at most 10 characters, stored in lower case
    FieldType type = FieldType::Character;
    int length = 1;
    int decimals = 0;
};

using FieldList = QList<FieldDef>;

// An index tag: its name and key expression. The expression joins terms with "+"; a term is a
// field name or DTOS(field) for a date as an eight-digit year-month-day text.
struct TagDef {
    QString name;
    QString expression;
    bool operator==(const TagDef&) const = default;
};

using TagList = QList<TagDef>;

} // namespace kelvara::store
