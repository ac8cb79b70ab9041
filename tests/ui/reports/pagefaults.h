#pragma once

#include "print/pagemodel.h"
#include "scriptedprompts.h"

#include <QStringList>

namespace kelvara::test {

// What is wrong on the pages, in words: items outside the margins, values the layout names that
// the report does not have, texts cut short with an ellipsis, texts on top of each other. Empty
// when nothing is.
QStringList pageFaults(const print::PageModel& model);

// With KELVARA_REPORT_PDFS set to a folder, writes the report there as NAME.pdf (Letter) and
// NAME-a4.pdf to look at.
void writeForLooking(const ScriptedPrompts::Previewed& shown, const QString& name);

} // namespace kelvara::test
