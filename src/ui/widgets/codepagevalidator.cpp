#include "ui/widgets/codepagevalidator.h"

#include "store/codepage.h"

namespace kelvara::ui {

QValidator::State CodePageValidator::validate(QString& input, int&) const {
    return store::CodePage::windows1252().encode(input) ? Acceptable : Invalid;
}

} // namespace kelvara::ui
