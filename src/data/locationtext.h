#pragma once

#include <QString>

namespace kelvara::data {

// How a location is shown: the group without trailing blanks, "-", the name; the name alone when
// the group is blank.
QString locationText(const QString& group, const QString& name);

} // namespace kelvara::data
