#include "journal/rememberedkeys.h"

#include "data/appvars.h"
#include "journal/pagelist.h"
#include "journal/pages.h"

#include <stdexcept>

namespace kelvara::journal {

QString& rememberedKey(data::AppVars& vars, int number) {
    switch (number) {
    case page::planned:
        return vars.mlastplankey;
    case page::active:
        return vars.mlastactivekey;
    case page::kills:
        return vars.mlastcatchkey;
    case page::sightings:
        return vars.mlastpullkey;
    case page::completed:
        return vars.mlastmisskey;
    default:
        throw std::out_of_range("no main-window page " + std::to_string(number));
    }
}

const QString& rememberedKey(const data::AppVars& vars, int number) {
    return rememberedKey(const_cast<data::AppVars&>(vars), number);
}

void findLastKey(data::AppVars& vars, const PageList& list) {
    rememberedKey(vars, list.page()) = list.neighbourKey();
}

} // namespace kelvara::journal
