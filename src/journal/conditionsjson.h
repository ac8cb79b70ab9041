#pragma once

#include "journal/conditions.h"

#include <QJsonObject>
#include <optional>

namespace kelvara::journal {

// Conditions as a JSON object, for the marks a save keeps while it writes: numbers that are not
// recorded are left out, texts are always there.
QJsonObject conditionsToJson(const Conditions& conditions);

// The conditions such an object holds; none when a value is of the wrong kind.
std::optional<Conditions> conditionsFromJson(const QJsonObject& json);

} // namespace kelvara::journal
