#pragma once

#include <QString>

namespace kelvara::data {

// A new record key: an underscore and nine base-36 digits of the clock's milliseconds. Keys made
// later sort after keys made earlier, and every key this program makes differs from the one
// before, even when the clock stands still or steps back.
QString newRecordKey();

} // namespace kelvara::data
