/*
 * Reads waypoints from a GPX file and stores them as locations in a group the user names. run
 * picks the file, loads its bytes and parses them once as a test, so an unreadable file gives a
 * notice instead of a window. The window keeps the bytes, and reread parses them again whenever
 * the route and track box changes. importPoints then plans the import, asks about locations that
 * already exist, applies the plan and reports the counts.
 */
#include "ui/gps/gpximportwindow.h"

#include "data/appvars.h"
#include "data/database.h"
#include "gps/gpximport.h"
#include "journal/grouplist.h"
#include "journal/westlongitude.h"
#include "store/diskfile.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"
#include "ui/widgets/codepagevalidator.h"
#include "ui/widgets/windowplacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>

namespace kelvara::ui {

namespace {

const QString caption = QStringLiteral("Import GPS File");

QString pointsText(int count) {
    return count == 1 ? QStringLiteral("1 point") : QStringLiteral("%L1 points").arg(count);
}

// The singular text has the group as %1; in the plural one the count fills %1 first and leaves %2.
// The last arg fills the lowest number left, so it puts the group in the right place in both.
QString matchedQuestion(int matched, const QString& group) {
    return (matched == 1 ? QStringLiteral("1 of the points names a location that is already in "
                                          "the group %1.\nMove that location to the position in "
                                          "the file?")
                         : QStringLiteral("%L1 of the points name locations that are already in "
                                          "the group %2.\nMove those locations to the positions "
                                          "in the file?")
                               .arg(matched))
        .arg(group);
}

QString importedText(int added, const QString& group, int moved) {
    const QString addedText = added == 1 ? QStringLiteral("1 location was added")
                                         : QStringLiteral("%L1 locations were added").arg(added);
    const QString movedText =
        moved == 1 ? QStringLiteral("1 was moved") : QStringLiteral("%L1 were moved").arg(moved);
    // The three texts go in with one call, so a group name that contains something like "%3" is
    // not filled in by mistake. One added and none moved gives "1 location was added to the group
    // GPS; 0 were moved."
    return QStringLiteral("%1 to the group %2; %3.").arg(addedText, group, movedText);
}

} // namespace

// The bytes are kept in data_, so switching the route box does not depend on the file still being
// there. The path serves just to show the file name.
GpxImportWindow::GpxImportWindow(AppContext& context, const QString& path, const QByteArray& data,
                                 QWidget* parent)
    : QDialog(parent), context_(context), mainWindowLock_(context), data_(data) {
    setObjectName(QStringLiteral("gpximport"));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* lblfile = new QLabel(QFileInfo(path).fileName(), this);
    lblfile->setObjectName(QStringLiteral("lblfile"));
    layout->addWidget(lblfile);
    lblcount = new QLabel(this);
    lblcount->setObjectName(QStringLiteral("lblcount"));
    layout->addWidget(lblcount);

    auto* form = new QFormLayout;
    cbogroup = new QComboBox(this);
    cbogroup->setObjectName(QStringLiteral("cbogroup"));
    cbogroup->setEditable(true);
    cbogroup->addItems(journal::distinctGroups(context.db.table("locations")));
    cbogroup->setEditText(QStringLiteral("GPS"));
    // The default inline completion would write an existing group's ending into the box, making it
    // hard to enter a new, shorter name; the popup merely offers the matches.
    cbogroup->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // Length and characters are limited while typing, the characters to what the code page of the
    // locations table can hold.
    cbogroup->lineEdit()->setMaxLength(15);
    cbogroup->lineEdit()->setValidator(
        new CodePageValidator(codePageOf(context.db.table("locations")), cbogroup));
    auto* lblgroup = new QLabel(QStringLiteral("Into the location &group"), this);
    lblgroup->setBuddy(cbogroup);
    cbogroup->setAccessibleName(QStringLiteral("Into the location group"));
    form->addRow(lblgroup, cbogroup);
    chkroutes = new QCheckBox(QStringLiteral("Also import &route and track points"), this);
    chkroutes->setObjectName(QStringLiteral("chkroutes"));
    form->addRow(chkroutes);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    cmdimport = buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
    cmdimport->setObjectName(QStringLiteral("cmdimport"));
    auto* cmdcancel = buttons->addButton(QDialogButtonBox::Cancel);
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(chkroutes, &QCheckBox::toggled, this, &GpxImportWindow::reread);
    connect(cbogroup, &QComboBox::editTextChanged, this, [this] {
        // The same condition as at the end of reread: there must be points, and a group that is
        // more than blanks. Both places must stay alike, since either the group or the points can
        // change last.
        cmdimport->setEnabled(!points_.isEmpty() && !cbogroup->currentText().trimmed().isEmpty());
    });
    connect(cmdimport, &QPushButton::clicked, this, &GpxImportWindow::importPoints);
    connect(cmdcancel, &QPushButton::clicked, this, &QDialog::reject);
    // Fills points_ and sets the count and the Import button, so it must follow the creation of
    // both.
    reread();
    centreOnScreen(this);
}

void GpxImportWindow::run(AppContext& context, QWidget* parent) {
    const QString path = prompts().openFileName(
        parent, caption, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QStringLiteral("gpx"));
    if (path.isEmpty())
        return;
    QByteArray data;
    // Reading the file and parsing it have separate handlers because they fail with different
    // errors: a StoreError has its own message shown, while a GpxError is put after the path.
    try {
        data = store::readWholeFile(path);
    } catch (const store::StoreError& error) {
        prompts().notice(parent, context.vars.winmsgname, error.message());
        return;
    }
    try {
        // The result is dropped; the call is there to throw before the window opens. The window's
        // constructor reads the points again for itself.
        gps::readGpx(data, false);
        GpxImportWindow window(context, path, data, parent);
        window.exec();
    } catch (const gps::GpxError& error) {
        prompts().notice(parent, context.vars.winmsgname,
                         QStringLiteral("%1 cannot be imported. %2").arg(path, error.message()));
    }
}

// The points are read again when route and track points are switched on or off; the file was
// read once without them, so only a fault in those can show here.
void GpxImportWindow::reread() {
    try {
        points_ = gps::readGpx(data_, chkroutes->isChecked());
        lblcount->setText(pointsText(int(points_.size())) + QStringLiteral(" to import"));
    } catch (const gps::GpxError& error) {
        // With no points left the Import button goes off below, and the label shows the fault
        // instead of a count. Clearing the check box reads the points without routes again.
        points_.clear();
        lblcount->setText(error.message());
    }
    cmdimport->setEnabled(!points_.isEmpty() && !cbogroup->currentText().trimmed().isEmpty());
}

// A file whose points lie east of Greenwich while the hunter likely lives west of it may come from
// a program that wrote west longitudes unsigned: asked once, they are taken as west.
QList<gps::GpxPoint> GpxImportWindow::pointsToStore() {
    // Works on a copy, so points_ keeps the file's own longitudes. If the import fails and is
    // tried again, the question starts from the same values and no sign is turned twice.
    QList<gps::GpxPoint> points = points_;
    const auto isEast = [](const gps::GpxPoint& point) { return point.longitude > 0; };
    const int east = int(std::count_if(points.cbegin(), points.cend(), isEast));
    // The conditions run in this order so that the question appears just when there are points to
    // turn and the hunter likely lives in the west. Answering no stores the positions as read.
    if (east == 0 || !journal::hunterLikelyWest(context_.db) ||
        !prompts().ask(this, caption, journal::gpxWestQuestion(east), false))
        return points;
    // Only positive longitudes change sign: 93.5 becomes -93.5, while points already at -93.5 or
    // at 0 stay.
    for (gps::GpxPoint& point : points)
        if (isEast(point))
            point.longitude = -point.longitude;
    return points;
}

// The plan splits the points into added and matched before the import is applied, so both
// questions are answered first. Declining the move does not cancel the import: the plan is still
// applied, with move false.
void GpxImportWindow::importPoints() {
    const QString group = cbogroup->currentText().trimmed();
    try {
        store::Table& locations = context_.db.table("locations");
        const gps::GpxImportPlan plan = gps::planGpxImport(locations, pointsToStore(), group);
        bool move = false;
        if (!plan.matched.isEmpty())
            move = prompts().ask(this, caption, matchedQuestion(int(plan.matched.size()), group),
                                 false);
        gps::applyGpxImport(locations, plan, group, move);
        prompts().notice(
            this, context_.vars.winmsgname,
            importedText(int(plan.added.size()), group, move ? int(plan.matched.size()) : 0));
        accept();
    } catch (const store::StoreError& error) {
        // The window stays open after the notice, with the group and the points still in place.
        prompts().notice(this, context_.vars.winmsgname, error.message());
    }
}

} // namespace kelvara::ui
