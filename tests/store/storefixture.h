#pragma once

#include "store/field.h"

#include <QByteArray>
#include <QString>

namespace kelvara::test {

// Whole-file helpers for tests that look at or damage table files byte by byte.
QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// A table with one field of every written type.
store::FieldList everyWrittenType();

} // namespace kelvara::test
