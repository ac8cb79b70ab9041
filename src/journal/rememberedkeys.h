#pragma once

#include <QString>

namespace kelvara::data {
struct AppVars;
}

namespace kelvara::journal {

class PageList;

// The key a page selects (mlastplankey for page 1 ... mlastmisskey for page 5).
QString& rememberedKey(data::AppVars& vars, int page);
const QString& rememberedKey(const data::AppVars& vars, int page);

// Moves the remembered key of the list's page off the hunt the list is on, to its neighbour
// (findlastkey).
void findLastKey(data::AppVars& vars, const PageList& list);

} // namespace kelvara::journal
