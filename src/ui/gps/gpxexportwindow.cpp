/*
 * Lets the user choose what goes into a GPX file and has it written. The check boxes drive
 * refresh, which enables the date boxes and the Export button to match. exportFile asks for a
 * path, copies the state of the controls into a GpxExportChoice and passes that to the writer with
 * the database. A StoreError is shown as a notice.
 */
#include "ui/gps/gpxexportwindow.h"

#include "data/appvars.h"
#include "gps/gpxexport.h"
#include "store/storeerror.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"
#include "ui/widgets/datebox.h"
#include "ui/widgets/windowplacement.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvara::ui {

namespace {

// Starts checked, so a new window offers the three kinds of waypoints. The state is set before
// makeChoices connects the signal, so refresh does not run while cmdexport is still null.
QCheckBox* checkBox(const QString& caption, const QString& name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}

DateBox* emptyDateBox(const QString& name, const QString& accessibleName, QWidget* parent) {
    auto* box = new DateBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    // A null date means no limit on that side, which the box shows as "(any date)".
    box->setValue(QDate());
    box->setNulldisplay(QStringLiteral("(any date)"));
    return box;
}

} // namespace

// The main window lock is a member, so it is held from before the controls are built until the
// dialog is destroyed.
GpxExportWindow::GpxExportWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), mainWindowLock_(context) {
    setObjectName(QStringLiteral("gpxexport"));
    setWindowTitle(QStringLiteral("Export GPS File"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeChoices());

    auto* buttons = new QDialogButtonBox(this);
    cmdexport = buttons->addButton(QStringLiteral("&Export..."), QDialogButtonBox::AcceptRole);
    cmdexport->setObjectName(QStringLiteral("cmdexport"));
    auto* cmdcancel = buttons->addButton(QDialogButtonBox::Cancel);
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));
    connect(cmdexport, &QPushButton::clicked, this, &GpxExportWindow::exportFile);
    connect(cmdcancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Needs both the choices and the Export button, so it runs after they are made; it sets the
    // first enabled states.
    refresh();
    centreOnScreen(this);
}

void GpxExportWindow::run(AppContext& context, QWidget* parent) {
    // The window lives on the stack and exec blocks, so the dialog and its lock are gone when run
    // returns.
    GpxExportWindow window(context, parent);
    window.exec();
}

QWidget* GpxExportWindow::makeChoices() {
    auto* choices = new QWidget(this);
    auto* form = new QFormLayout(choices);
    form->setContentsMargins(0, 0, 0, 0);
    chklocations = checkBox(QStringLiteral("&Locations with a GPS fix"), "chklocations", choices);
    chkkills = checkBox(QStringLiteral("&Kills"), "chkkills", choices);
    chksightings = checkBox(QStringLiteral("&Sightings"), "chksightings", choices);
    for (QCheckBox* box : {chklocations, chkkills, chksightings}) {
        connect(box, &QCheckBox::toggled, this, &GpxExportWindow::refresh);
        form->addRow(box);
    }
    dpkfrom = emptyDateBox(QStringLiteral("dpkfrom"), QStringLiteral("Kills and sightings from"),
                           choices);
    dpkto = emptyDateBox(QStringLiteral("dpkto"), QStringLiteral("to"), choices);
    auto* range = new QHBoxLayout;
    range->addWidget(dpkfrom);
    auto* lblto = new QLabel(QStringLiteral("&to"), choices);
    lblto->setBuddy(dpkto);
    range->addWidget(lblto);
    range->addWidget(dpkto);
    auto* lblfrom = new QLabel(QStringLiteral("Kills and sightings &from"), choices);
    lblfrom->setBuddy(dpkfrom);
    form->addRow(lblfrom, range);
    // Built without checkBox, so rounding starts switched off, and left out of the loop above
    // because it does not affect which controls are enabled.
    chkprivacy = new QCheckBox(
        QStringLiteral("&Round every position to about a kilometre (for files you share)"),
        choices);
    chkprivacy->setObjectName(QStringLiteral("chkprivacy"));
    form->addRow(chkprivacy);
    return choices;
}

// The dates apply to kills and sightings alone. With just Locations checked, the date boxes are
// disabled and Export stays enabled; with none of the three checked, Export is disabled too.
void GpxExportWindow::refresh() {
    const bool results = chkkills->isChecked() || chksightings->isChecked();
    dpkfrom->setEnabled(results);
    dpkto->setEnabled(results);
    cmdexport->setEnabled(results || chklocations->isChecked());
}

void GpxExportWindow::exportFile() {
    const QString path =
        prompts().saveFileName(this, QStringLiteral("Export GPS File"),
                               QStringLiteral("Kelvara.gpx"), QStringLiteral("gpx"));
    // Cancelling the file dialog leads back to this window with the choices untouched.
    if (path.isEmpty())
        return;
    gps::GpxExportChoice choice;
    choice.locations = chklocations->isChecked();
    choice.kills = chkkills->isChecked();
    choice.sightings = chksightings->isChecked();
    // The dates are passed on even when their boxes are disabled; a disabled box keeps its value.
    choice.from = dpkfrom->value();
    choice.to = dpkto->value();
    choice.privacy = chkprivacy->isChecked();
    try {
        const int written = gps::writeGpx(context_.db, choice, path);
        prompts().notice(
            this, context_.vars.winmsgname,
            QStringLiteral("%L1 waypoints were written to %2.").arg(written).arg(path));
        // Reached after a successful write alone: an error jumps to the handler, which leaves the
        // window open for another try.
        accept();
    } catch (const store::StoreError& error) {
        prompts().notice(this, context_.vars.winmsgname, error.message());
    }
}

} // namespace kelvara::ui
