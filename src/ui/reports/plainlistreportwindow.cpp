/*
 * Lets the user pick a level of detail and a sort order, then shows the matching report over the
 * notes or the gear list table. A set of texts for each list supplies the captions, the table name
 * and the option names, so one window class serves both. Print reads the checked button ids, has
 * reports::plainListReport turn them into a layout and a table order, and hands the layout and the
 * arranged table to showReport. The table belongs to the shared database, so the record it stood
 * on is noted first and restored last.
 */
#include "ui/reports/plainlistreportwindow.h"

#include "data/appvars.h"
#include "data/database.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"
#include "ui/reports/reportrunner.h"
#include "ui/widgets/windowplacement.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvara::ui {

using reports::PlainList;

namespace {

// What tells the two windows apart.
struct PlainListTexts {
    QString formName;
    QString caption;
    QString table;
    QString title; // xrptname
    QString empty; // shown when the table has no record
    QStringList details;
    // Position matters: entry 0 gets button id 1, so sort id n is named by sorts[n - 1].
    QStringList sorts;
};

// Both sets are built once and live until the program ends, so the returned reference can be kept.
const PlainListTexts& textsOf(PlainList list) {
    static const PlainListTexts notes{"notereport",
                                      "General Notes Report",
                                      "notes",
                                      "Notes List",
                                      "Cannot find any notes in the note file",
                                      {"Detail", "Summary"},
                                      {"Group", "Name", "Date"}};
    static const PlainListTexts gear{"gearreport",
                                     "Gear List Report",
                                     "gearlist",
                                     "Gear List",
                                     "Cannot find any Gear in the Gear File",
                                     {"Detail", "Summary", "Checklist"},
                                     {"Group", "Name"}};
    return list == PlainList::Notes ? notes : gear;
}

// The notes report starts with the arrangement last chosen in the notes list (order 2 to 4);
// the gear list report with "Group".
int openingSort(PlainList list, const data::AppVars& vars) {
    if (list == PlainList::Gear)
        return 1;
    // Orders 2 to 4 map to button ids 1 to 3: a stored 3 gives 2, "Name". A value outside that
    // range, such as 0, falls back to 1, because button() returns null for an id that no button
    // has.
    const int option = vars.msort[11] - 1;
    return option >= 1 && option <= 3 ? option : 1;
}

} // namespace

PlainListReportWindow::PlainListReportWindow(AppContext& context, PlainList list, QWidget* parent)
    : QDialog(parent), context_(context), list_(list) {
    const PlainListTexts& texts = textsOf(list);
    setObjectName(texts.formName);
    setWindowTitle(texts.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        optionGroup(QStringLiteral("opgRchoice"), "Level of Detail", texts.details, opgRchoice));
    layout->addWidget(
        optionGroup(QStringLiteral("opgsort"), "Sort Report On", texts.sorts, opgsort));
    cmdprint = new QPushButton(QStringLiteral("&Print"), this);
    cmdprint->setObjectName(QStringLiteral("cmdprint"));
    cmdprint->setAutoDefault(false);
    cmdprint->setDefault(true);
    connect(cmdprint, &QPushButton::clicked, this, &PlainListReportWindow::print);
    layout->addWidget(cmdprint, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The buttons exist only after both optionGroup calls. A button group is exclusive by default,
    // so once one button is checked here, checkedId() has an id to return for each group.
    opgRchoice->button(1)->setChecked(true);
    opgsort->button(openingSort(list, context.vars))->setChecked(true);
    centreOnScreen(this);
}

void PlainListReportWindow::run(AppContext& context, PlainList list, QWidget* parent) {
    PlainListReportWindow window(context, list, parent);
    window.exec();
}

// Numbers the radio buttons from 1 in list order and hands the new group back through buttons,
// which the constructor binds to a member. The window owns the group and the box owns its radio
// buttons.
QGroupBox* PlainListReportWindow::optionGroup(const QString& name, const QString& caption,
                                              const QStringList& options, QButtonGroup*& buttons) {
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(name);
    buttons = new QButtonGroup(this);
    auto* line = new QHBoxLayout(box);
    for (int id = 1; id <= options.size(); ++id) {
        auto* button = new QRadioButton(options[id - 1], box);
        button->setObjectName(QStringLiteral("option%1").arg(id));
        buttons->addButton(button, id);
        line->addWidget(button);
    }
    line->addStretch();
    return box;
}

void PlainListReportWindow::enableit(bool on) {
    cmdprint->setEnabled(on);
    setEnabled(on);
}

// Keeps the window disabled while the report is prepared and shown, so a second click cannot start
// another one on the same table. printview catches StoreError itself, so the enabling line still
// runs after such a failure.
void PlainListReportWindow::print() {
    enableit(false);
    printview();
    enableit(true);
}

void PlainListReportWindow::printview() {
    const PlainListTexts& texts = textsOf(list_);
    try {
        store::Table& table = context_.db.table(texts.table);
        // A table standing before its first or past its last record has no record to return to, so
        // it is moved to the first one.
        if (table.eof() || table.bof())
            table.goTop();
        const int recno = table.recNo();
        if (recno == 0) {
            prompts().notice(this, QStringLiteral("Notice"), texts.empty);
            return;
        }
        const int sort = opgsort->checkedId();
        const auto chosen = reports::plainListReport(list_, sort, opgRchoice->checkedId());
        // The order comes before goTop, because which record is first depends on it.
        table.setOrder(chosen.order);
        table.goTop();
        // The checklist layout has a fixed heading whatever sort is checked; otherwise sort 3 of
        // the notes gives "Sorted by Date".
        const QString arranged = chosen.layout == QLatin1String("gearcheck")
                                     ? QStringLiteral("Checklist by Group")
                                     : QStringLiteral("Sorted by ") + texts.sorts[sort - 1];
        showReport(context_, this, chosen.layout, table,
                   {{"xrptname", texts.title}, {"rheading2", arranged}}, texts.title);
        // Looks the table up by name again instead of relying on the reference taken before the
        // preview ran.
        context_.db.table(texts.table).goTo(recno);
    } catch (const store::StoreError& error) {
        prompts().notice(this, context_.vars.winmsgname, error.message());
    }
}

} // namespace kelvara::ui
