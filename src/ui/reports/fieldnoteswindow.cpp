/*
 * Builds a small modal dialog around its own copy of one hunt and turns two answers into a report.
 * run() blocks until the dialog closes. Each press of Print locks the window, makes report rows
 * from the typed count, pairs them with the hunt's fields as named values and hands both to
 * showReport. The hunt itself is not changed, so one dialog can print several times.
 */
#include "ui/reports/fieldnoteswindow.h"

#include "reports/fieldnotesrows.h"
#include "store/table.h"
#include "ui/reports/reportrunner.h"
#include "ui/widgets/windowplacement.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvara::ui {

namespace {

// These are the button ids in opgRchoice and also end the buttons' object names, option1 and
// option2. Both are positive, which keeps them clear of the -1 that checkedId() gives when nothing
// is checked.
constexpr int yes = 1;
constexpr int no = 2;

// Selects the whole number when the box gets the focus, so typing replaces it.
class SelectingLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        // A mouse click gives the focus first and then places the cursor, which would clear a
        // selection made here. The zero timer puts the selection off until that click has been
        // handled.
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};

// The hunt's fields go in unchanged under their own names; the answer about changes and the
// heading are the two values that do not come from the hunt.
print::ReportValues valuesOf(const journal::FieldNotes& hunt, bool changes) {
    return {{"rdate1", hunt.rdate1},
            {"rtime1", hunt.rtime1},
            {"rdate2", hunt.rdate2},
            {"rtime2", hunt.rtime2},
            {"rlocation", hunt.rlocation},
            {"rstyle", hunt.rstyle},
            {"rweapon", hunt.rweapon},
            {"rammo", hunt.rammo},
            {"rgame", hunt.rgame},
            {"rcall1", hunt.rcall1},
            {"rcall2", hunt.rcall2},
            {"rcall3", hunt.rcall3},
            {"rdetails", hunt.rdetails},
            {"rngps", hunt.rngps},
            {"rwgps", hunt.rwgps},
            {"rsunmoon", hunt.rsunmoon},
            {"rconditions", hunt.rconditions},
            {"rmethchange", changes},
            {"mheading", QStringLiteral("Field Notes")}};
}

} // namespace

FieldNotesWindow::FieldNotesWindow(AppContext& context, journal::FieldNotes hunt, QWidget* parent)
    : QDialog(parent), context_(context), hunt_(std::move(hunt)) {
    setObjectName(QStringLiteral("manualform"));
    setWindowTitle(QStringLiteral("Field Notes"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    txtformcount = new SelectingLineEdit(QStringLiteral("4"), this);
    txtformcount->setObjectName(QStringLiteral("txtformcount"));
    // Zero to three digits pass, so the count runs from 0 to 999 and an empty box is accepted too;
    // print() reads the empty box as 0.
    txtformcount->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,3}")), txtformcount));
    txtformcount->setMaxLength(3);
    txtformcount->setAlignment(Qt::AlignRight);
    txtformcount->setFixedWidth(txtformcount->fontMetrics().horizontalAdvance("0000") + 12);
    auto* lblcount = new QLabel(QStringLiteral("How Many Kill/Sighting Entries?"), this);
    lblcount->setBuddy(txtformcount);

    auto* lblchange = new QLabel(QStringLiteral("Will any Style, Weapon, Ammo or Call\n"
                                                "changes occur during the hunt?"),
                                 this);
    auto* options = new QWidget(this);
    options->setObjectName(QStringLiteral("opgRchoice"));
    // The caption label shows this question broken over two lines; here it stands on one, for
    // screen readers.
    options->setAccessibleName(QStringLiteral("Will any Style, Weapon, Ammo or Call changes "
                                              "occur during the hunt?"));
    opgRchoice = new QButtonGroup(this);
    auto* optionLine = new QHBoxLayout(options);
    optionLine->setContentsMargins(0, 0, 0, 0);
    for (const auto& [id, caption] : {std::pair{yes, "Yes"}, std::pair{no, "No"}}) {
        auto* button = new QRadioButton(QString::fromLatin1(caption), options);
        button->setObjectName(QStringLiteral("option%1").arg(id));
        opgRchoice->addButton(button, id);
        optionLine->addWidget(button);
    }
    optionLine->addStretch();
    // The group is exclusive, so from here on one of the two buttons is checked and print() gets a
    // definite answer.
    opgRchoice->button(no)->setChecked(true);

    cmdprint = new QPushButton(QStringLiteral("&Print"), this);
    cmdprint->setObjectName(QStringLiteral("cmdprint"));
    cmdprint->setAutoDefault(false);
    // Enter in the count box presses Print.
    cmdprint->setDefault(true);
    connect(cmdprint, &QPushButton::clicked, this, &FieldNotesWindow::print);

    auto* form = new QFormLayout;
    form->addRow(lblcount, txtformcount);
    form->addRow(lblchange, options);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(cmdprint, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    centreOnScreen(this);
    txtformcount->setFocus();
}

FieldNotesWindow::~FieldNotesWindow() = default;

void FieldNotesWindow::run(AppContext& context, const journal::FieldNotes& hunt, QWidget* parent) {
    FieldNotesWindow window(context, hunt, parent);
    window.exec();
}

void FieldNotesWindow::enableit(bool on) {
    // A button disabled by itself stays disabled when its window is enabled again, so both calls
    // have to be made with the same value each time.
    cmdprint->setEnabled(on);
    setEnabled(on);
}

void FieldNotesWindow::print() {
    enableit(false);
    // The rows stay in this local until showReport has returned, as it is given a reference to
    // them.
    const auto report1 = reports::fieldNotesRows(txtformcount->text().toInt());
    const bool changes = opgRchoice->checkedId() == yes;
    showReport(context_, this, QStringLiteral("fieldnotes"), *report1, valuesOf(hunt_, changes),
               QStringLiteral("Field Notes"));
    enableit(true);
}

} // namespace kelvara::ui
