#pragma once

#include <QLocale>
#include <QPageSize>

namespace kelvara::ui {

// The paper (Letter or A4) a report preview starts on: the default printer's default paper when
// it is one of the two, else the locale's: Letter where that is the usual paper (the Americas'
// Letter countries and the Philippines) and in the C locale, whose dates the program writes the
// American way too; A4 elsewhere. printerPaper is invalid when there is no printer.
QPageSize::PageSizeId reportPaper(const QPageSize& printerPaper, const QLocale& locale);

// The same for the default printer and the system's locale.
QPageSize::PageSizeId reportPaper();

} // namespace kelvara::ui
