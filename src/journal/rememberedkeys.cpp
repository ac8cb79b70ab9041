/*
 * Maps a page number to the AppVars member holding that page's selected key. The mapping lives in
 * one switch, which the const overload and findLastKey both go through.
 */
#include "journal/rememberedkeys.h"

#include "data/appvars.h"
#include "journal/pagelist.h"
#include "journal/pages.h"

#include <stdexcept>

namespace kelvara::journal {

QString& rememberedKey(data::AppVars& vars, int number) {
    if (const std::optional<HuntStatus> status = huntStatusOf(number)) {
        switch (*status) {
        case HuntStatus::Planned:
            return vars.mlastplankey;
        case HuntStatus::Active:
            return vars.mlastactivekey;
        case HuntStatus::Kill:
            return vars.mlastcatchkey;
        case HuntStatus::Sighting:
            return vars.mlastpullkey;
        case HuntStatus::Completed:
            return vars.mlastmisskey;
        }
    }
    // Reached when the number stands for no hunt status; with no key to refer to, it throws.
    throw std::out_of_range("no main-window page " + std::to_string(number));
}

const QString& rememberedKey(const data::AppVars& vars, int number) {
    // The cast is sound because the other overload changes nothing and the result is const again.
    return rememberedKey(const_cast<data::AppVars&>(vars), number);
}

void findLastKey(data::AppVars& vars, const PageList& list) {
    rememberedKey(vars, list.page()) = list.neighbourKey();
}

} // namespace kelvara::journal
