#pragma once

#include "store/field.h"

// Short constructors for writing table layouts: c("name", 40), n("qty", 4), d("entrydate") ...
// A layout file says `using namespace kelvara::store::fielddefs;` and lists its fields.
namespace kelvara::store::fielddefs {

inline FieldDef c(const char* name, int width) {
    return {name, FieldType::Character, width, 0};
}
inline FieldDef n(const char* name, int width, int decimals = 0) {
    return {name, FieldType::Numeric, width, decimals};
}
inline FieldDef d(const char* name) {
    return {name, FieldType::Date, 8, 0};
}
inline FieldDef l(const char* name) {
    return {name, FieldType::Logical, 1, 0};
}
inline FieldDef m(const char* name) {
    return {name, FieldType::Memo, 4, 0};
}

} // namespace kelvara::store::fielddefs
