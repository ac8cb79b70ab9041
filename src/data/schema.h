#pragma once

#include "store/field.h"

#include <QString>
#include <QStringList>

namespace kelvara::data {

// One table of the journal: its fields in file order and its index tags in order-number order.
struct TableSchema {
    QString name;
    store::FieldList fields;
    store::TagList tags;

    bool hasMemo() const;
};

// The thirteen tables. Field positions never change between versions: a later version only adds
// fields after the existing ones, because the conversion carries records over by position.
const TableSchema& schemaOf(const QString& table);
const QList<TableSchema>& allSchemas();

// Keys of the sentinel rows that stand for "no choice".
namespace sentinel {
inline const QString location = QStringLiteral("NOLOCATION");
inline const QString style = QStringLiteral("NOSTYLE");
inline const QString weapon = QStringLiteral("NOWEAPON");
inline const QString ammo = QStringLiteral("NOAMMO");
inline const QString call = QStringLiteral("NOCALL");
inline const QString game = QStringLiteral("NOGAME");
} // namespace sentinel

// Width of record keys and of the group field, which filters pad or cut their values to.
constexpr int keyWidth = 10;
constexpr int groupWidth = 15;

} // namespace kelvara::data
