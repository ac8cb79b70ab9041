/*
 * Chooses between Letter and A4 for reports. The default printer's paper decides if it is one of
 * the two, otherwise the locale does. The overload with parameters holds the whole rule, and the
 * one without only supplies the system's printer and locale.
 */
#include "ui/base/reportpaper.h"

#include <QPrinterInfo>

namespace kelvara::ui {

namespace {

bool usesLetter(const QLocale& locale) {
    static const QList<QLocale::Territory> letter{QLocale::UnitedStates,
                                                  QLocale::Canada,
                                                  QLocale::Mexico,
                                                  QLocale::Chile,
                                                  QLocale::Colombia,
                                                  QLocale::CostaRica,
                                                  QLocale::DominicanRepublic,
                                                  QLocale::ElSalvador,
                                                  QLocale::Guatemala,
                                                  QLocale::Nicaragua,
                                                  QLocale::Panama,
                                                  QLocale::Philippines,
                                                  QLocale::PuertoRico,
                                                  QLocale::Venezuela};
    // The territory decides, not the language: French in Canada gives Letter, French in France A4.
    // The C locale names no real territory and is given Letter.
    return locale.language() == QLocale::C || letter.contains(locale.territory());
}

} // namespace

QPageSize::PageSizeId reportPaper(const QPageSize& printerPaper, const QLocale& locale) {
    // Another valid size is not used: a printer set to A5 under a German locale gives A4.
    if (printerPaper.isValid() &&
        (printerPaper.id() == QPageSize::Letter || printerPaper.id() == QPageSize::A4))
        return printerPaper.id();
    return usesLetter(locale) ? QPageSize::Letter : QPageSize::A4;
}

QPageSize::PageSizeId reportPaper() {
    // Without a default printer the page size is invalid, which leaves the choice to the locale.
    return reportPaper(QPrinterInfo::defaultPrinter().defaultPageSize(), QLocale::system());
}

} // namespace kelvara::ui
