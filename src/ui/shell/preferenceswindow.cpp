/*
 * Edits the hunter's name, the delete confirmation, the units and the map tiles in one modal
 * dialog. The values come from the hunters table, from the journal's home folder and from the
 * settings, and save() writes them back to the same places. It checks the name and the tiles
 * before writing anything, and updates the shared variables and the main window's title only once
 * all is stored. mainWindowLock_ is held from construction until done(), which accept() and
 * reject() both go through.
 */
#include "ui/shell/preferenceswindow.h"

#include "data/appvars.h"
#include "data/database.h"
#include "data/maptiles.h"
#include "data/settings.h"
#include "journal/unitssetting.h"
#include "store/recordedit.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/mainwindowbase.h"
#include "ui/base/prompts.h"
#include "ui/gps/tilesourcebox.h"
#include "ui/widgets/buddylabel.h"
#include "ui/widgets/codepagevalidator.h"
#include "ui/widgets/windowplacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace kelvara::ui {

namespace {

// Selects the whole text whenever the box is entered, by keyboard or mouse.
class SelectAllOnFocus : public QObject {
public:
    using QObject::QObject;
    // Selecting waits for the event loop, because the click that brings the focus would otherwise
    // place the cursor afterwards and undo the selection. Returning false lets the box handle the
    // event as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        return false;
    }
};

// A list of a unit's choices, each item holding its enum value.
template <typename Unit>
QComboBox* unitBox(const QString& name, std::initializer_list<Unit> units, Unit chosen,
                   QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (Unit unit : units)
        box->addItem(journal::suffixOf(unit), int(unit));
    // The choice is found by its stored number and not by its position, so the order of the list
    // does not matter. A unit missing from the list gives -1, which leaves nothing selected.
    box->setCurrentIndex(box->findData(int(chosen)));
    return box;
}

// Turns the stored number back into the enum, so Unit must be the type with which unitBox() filled
// this box.
template <typename Unit> Unit unitOf(const QComboBox* box) {
    return Unit(box->currentData().toInt());
}

} // namespace

PreferencesWindow::PreferencesWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), mainWindowLock_(context),
      lbltrapname(new QLabel("Hunter Name", this)), txtname(new QLineEdit(this)),
      chkconfirmdelete(new QCheckBox("Display \"Are You Sure?\" message before Delete", this)),
      grptiles(new TileSourceBox(this)), cmdsave(new QPushButton("&Save", this)) {
    setObjectName("password");
    setWindowTitle("Preferences");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    lbltrapname->setObjectName("lbltrapname");
    lbltrapname->setBuddy(txtname);
    txtname->setObjectName("txtname");
    txtname->setAccessibleName("Hunter Name");
    txtname->setMaxLength(20);
    // The name is stored in the hunters table, so what may be typed is tied to that table's code
    // page.
    txtname->setValidator(new CodePageValidator(codePageOf(context.db.table("hunters")), txtname));
    txtname->installEventFilter(new SelectAllOnFocus(txtname));
    chkconfirmdelete->setObjectName("chkconfirmdelete");
    cmdsave->setObjectName("cmdsave");
    cmdsave->setStatusTip("Save Preferences");
    cmdsave->setAutoDefault(false);
    cmdsave->setDefault(true);
    connect(cmdsave, &QPushButton::clicked, this, &PreferencesWindow::save);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lbltrapname, 0, 0);
    layout->addWidget(txtname, 0, 1);
    layout->addWidget(chkconfirmdelete, 1, 0, 1, 2);
    layout->addWidget(makeUnits(), 2, 0, 1, 2);
    layout->addWidget(grptiles, 3, 0, 1, 2);
    layout->addWidget(cmdsave, 4, 1, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    centreOnScreen(this);
    auto& hunters = context_.db.table("hunters");
    // The values shown are those of the current record of hunters, the same record that save()
    // edits.
    txtname->setText(hunters.text("name"));
    chkconfirmdelete->setChecked(hunters.logical("confirmdel"));
    grptiles->setTiles(data::mapTiles(context_.settings));
}

// The units of the conditions boxes; a config.fpw that cannot be read shows the stored units,
// and saving tells what is wrong with it.
QGroupBox* PreferencesWindow::makeUnits() {
    journal::ConditionUnits units;
    try {
        units = journal::readConditionUnits(context_.db.home());
    } catch (const store::StoreError&) {
    }
    auto* group = new QGroupBox(QStringLiteral("Units of the Conditions"), this);
    group->setObjectName("grpunits");
    using journal::PressureUnit;
    using journal::TemperatureUnit;
    using journal::WindUnit;
    cbotempunit = unitBox("cbotempunit", {TemperatureUnit::Fahrenheit, TemperatureUnit::Celsius},
                          units.temperature, group);
    cbowindunit = unitBox("cbowindunit", {WindUnit::Mph, WindUnit::Kmh}, units.wind, group);
    cbopressunit =
        unitBox("cbopressunit", {PressureUnit::InHg, PressureUnit::Hpa, PressureUnit::Mbar},
                units.pressure, group);
    auto* rows = new QGridLayout(group);
    rows->addWidget(wholeLabel(QStringLiteral("Te&mperature"), cbotempunit, group), 0, 0);
    rows->addWidget(cbotempunit, 0, 1);
    rows->addWidget(wholeLabel(QStringLiteral("&Wind"), cbowindunit, group), 1, 0);
    rows->addWidget(cbowindunit, 1, 1);
    rows->addWidget(wholeLabel(QStringLiteral("&Pressure"), cbopressunit, group), 2, 0);
    rows->addWidget(cbopressunit, 2, 1);
    // Column 2 is empty and takes all the spare width, which keeps the labels and boxes together
    // on the left.
    rows->setColumnStretch(2, 1);
    return group;
}

journal::ConditionUnits PreferencesWindow::chosenUnits() const {
    // The values are matched by position, so their order has to follow the members of
    // ConditionUnits.
    return {unitOf<journal::TemperatureUnit>(cbotempunit), unitOf<journal::WindUnit>(cbowindunit),
            unitOf<journal::PressureUnit>(cbopressunit)};
}

void PreferencesWindow::enableit(bool on) {
    cmdsave->setEnabled(on);
    setEnabled(on);
}

// A StoreError at any step skips the ones after it and leaves the window open with its entries, so
// Save can be pressed again; what was written before the error stays written.
void PreferencesWindow::save() {
    auto& hunters = context_.db.table("hunters");
    // A name of spaces alone counts as blank. Trimming serves only this test: the name is stored
    // as it was typed.
    if (txtname->text().trimmed().isEmpty()) {
        enableit(false);
        prompts().notice(this, context_.vars.winmsgname, "Cannot leave Hunter Name blank.");
        // Puts the stored name back, so the window does not go on showing a blank one.
        txtname->setText(hunters.text("name"));
        enableit(true);
        return;
    }
    // fault() holds a message when the tile entries cannot be used. It is asked before the first
    // write, so a refusal here changes nothing.
    if (const auto fault = grptiles->fault()) {
        prompts().notice(this, context_.vars.winmsgname, *fault);
        return;
    }
    try {
        journal::writeConditionUnits(context_.db.home(), chosenUnits());
        // The tile settings are written only when they differ from the stored ones.
        if (grptiles->tiles() != data::mapTiles(context_.settings))
            data::saveMapTiles(context_.settings, grptiles->tiles());
        store::RecordEdit::current(hunters)
            .replace("name", txtname->text())
            .replace("confirmdel", chkconfirmdelete->isChecked())
            .commit();
        // Writes the committed record out at once, inside the try, so a failure to do so is also
        // reported and keeps the window open.
        hunters.flush();
    } catch (const store::StoreError& error) {
        prompts().notice(this, context_.vars.winmsgname, error.message());
        return;
    }
    // Read back from the table and not from the box, so the rest of the program sees the name as
    // it was stored.
    context_.vars.mhuntername = hunters.text("name");
    context_.vars.mconfirmdelete = chkconfirmdelete->isChecked();
    if (context_.frmmain)
        context_.frmmain->setWindowTitle("Hunter: " + context_.vars.mhuntername);
    accept();
}

// The lock is released before QDialog::done() hides the window and ends exec(), so the caller goes
// on with the lock already gone, whether the preferences were saved or not.
void PreferencesWindow::done(int result) {
    mainWindowLock_.release();
    QDialog::done(result);
}

} // namespace kelvara::ui
