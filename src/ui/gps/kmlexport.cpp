/*
 * Runs one KML export from file name to closing message: no name, a failed write and a finished
 * file each end in one notice to the user.
 */
#include "ui/gps/kmlexport.h"

#include "data/appvars.h"
#include "gps/kmlwriter.h"
#include "store/storeerror.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"

namespace kelvara::ui {

void createkml(AppContext& context, QWidget* parent, store::Table& cursor, int action) {
    const QString& title = context.vars.winmsgname;
    const QString path = prompts().saveFileName(parent, QStringLiteral("KML Filename"),
                                                gps::kmlFolderName(action), QStringLiteral("kml"));
    // Blanks alone count as no name; trimming serves this test only.
    if (path.trimmed().isEmpty()) {
        prompts().notice(parent, title, QStringLiteral("A filename must be entered"));
        return;
    }
    try {
        // Only a StoreError becomes a notice; other exceptions pass on to the caller.
        gps::writeKml(context.db, cursor, action, path);
    } catch (const store::StoreError& error) {
        prompts().notice(parent, title, error.message());
        return;
    }
    prompts().notice(parent, title, QStringLiteral("KML file \"%1\" has been created.").arg(path));
}

} // namespace kelvara::ui
