#pragma once

#include "uihome.h"

#include <memory>

namespace kelvara::test {

// Rows for the totals, notes and gear list reports: rows in several groups (one without a group,
// one with a name as long as the field) in every reference list, 400 hunts over them, notes and
// gear with long and blank texts.
void fillTotalsJournal(data::Database& db);

// A home with those rows; with KELVARA_REPORT_HOME set to a generated journal, that journal with
// the rows added.
std::unique_ptr<UiHome> makeTotalsHome();

} // namespace kelvara::test
