/*
 * Accepts text only if all of it can be encoded, with no intermediate state. The code page is held
 * by reference, so it must outlive the validator.
 */
#include "ui/widgets/codepagevalidator.h"

#include "store/codepage.h"
#include "store/recordfile.h"
#include "store/table.h"

namespace kelvara::ui {

CodePageValidator::CodePageValidator(const store::CodePage& codePage, QObject* parent)
    : QValidator(parent), codePage_(codePage) {}

const store::CodePage& codePageOf(const store::Table& table) {
    return table.records().codePage();
}

QValidator::State CodePageValidator::validate(QString& input, int&) const {
    return codePage_.encode(input) ? Acceptable : Invalid;
}

} // namespace kelvara::ui
