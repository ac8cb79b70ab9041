#pragma once

#include "uihome.h"

#include <memory>

namespace kelvara::test {

// A home for the totals, notes and gear list reports: rows in several groups (one without a
// group, one with a name as long as the field) in every reference list, 400 hunts over them,
// notes and gear with long and blank texts. With KELVARA_REPORT_HOME set to a generated journal,
// the rows go into that journal.
std::unique_ptr<UiHome> makeTotalsHome();

} // namespace kelvara::test
