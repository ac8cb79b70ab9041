/*
 * Turns a layout name, rows and values into a report and shows its preview. The overload for a
 * table wraps the cursor as rows and passes on to the general one, which does the work.
 */
#include "ui/reports/reportrunner.h"

#include "data/appvars.h"
#include "data/clock.h"
#include "data/database.h"
#include "print/layoutfile.h"
#include "print/report.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"

#include <QDir>

namespace kelvara::ui {

void showReport(AppContext& context, QWidget* parent, const QString& layout, store::Table& cursor,
                print::ReportValues values, const QString& title) {
    showReport(context, parent, layout, std::make_shared<print::TableRows>(cursor),
               std::move(values), title);
}

void showReport(AppContext& context, QWidget* parent, const QString& layout,
                std::shared_ptr<const print::ReportRows> rows, print::ReportValues values,
                const QString& title, const QHash<QString, QImage>& pictures) {
    print::Layout loaded;
    try {
        // Loading comes first, so a layout that cannot be read ends the call before a report is
        // built.
        loaded = print::loadLayout(layout);
    } catch (const print::LayoutError& error) {
        prompts().notice(parent, context.vars.winmsgname, error.message());
        return;
    }
    values.insert(QStringLiteral("mhuntername"), context.vars.mhuntername);
    values.insert(QStringLiteral("mprintdate"), data::Clock::today());
    // The layout, rows and values are moved into the report and must not be read here afterwards.
    print::Report report(std::move(loaded), std::move(rows), std::move(values), title);
    report.setPictureFolder(QDir(context.db.home().path()).filePath(QStringLiteral("pictures")));
    // Does nothing for the table overload, which passes no pictures.
    for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture)
        report.addPicture(picture.key(), picture.value());
    prompts().preview(parent, report);
}

} // namespace kelvara::ui
