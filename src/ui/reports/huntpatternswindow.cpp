/*
 * Keeps one reading of the journal in source_ and derives what it shows from that. A change of
 * filter runs recount(), which replaces result_, marks the tabs as out of date and has showChart()
 * redraw the one in view; the others catch up when they are chosen. A change of measure redraws
 * without counting again. Saving and printing use the same result_ and the tab in view. The boxes
 * must exist and be filled before open() delivers the source, because counting reads the filter
 * from them.
 */
#include "ui/reports/huntpatternswindow.h"

#include "data/appvars.h"
#include "data/database.h"
#include "journal/conditionunits.h"
#include "journal/keptposition.h"
#include "print/reportrows.h"
#include "reports/bestconditions.h"
#include "reports/patternbins.h"
#include "reports/patterncounts.h"
#include "reports/patternsolunar.h"
#include "reports/patterntable.h"
#include "store/filewriter.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "ui/base/appcontext.h"
#include "ui/base/prompts.h"
#include "ui/reports/patternchartview.h"
#include "ui/reports/patterntablemodel.h"
#include "ui/reports/patterntableview.h"
#include "ui/reports/reportfeedback.h"
#include "ui/reports/reportrunner.h"
#include "ui/widgets/buddylabel.h"
#include "ui/widgets/datebox.h"
#include "ui/widgets/windowplacement.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kelvara::ui {

using reports::PatternChart;

namespace {

const QString patternsCaption = QStringLiteral("Hunt Patterns");
// The size a chart is drawn at for a PNG and for the printed page.
const QSize chartPictureSize(900, 420);

QComboBox* choiceBox(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The box grows with its longest entry but keeps room for 12 characters when its list is short
    // or empty.
    box->setMinimumContentsLength(12);
    return box;
}

DateBox* dateBox(const char* name, QWidget* parent) {
    auto* box = new DateBox(parent);
    box->setObjectName(QLatin1String(name));
    // A null date stands for no limit on that side and is shown as the text set below.
    box->setValue(QDate());
    box->setNulldisplay(QStringLiteral("(any date)"));
    return box;
}

// The live rows of a reference list as choices, in the order of their names, after "all".
void fillFromList(QComboBox* box, store::Table& list, const QString& all) {
    const journal::KeptPosition kept(list);
    // The map below does the sorting, so the order in which the table is walked does not affect
    // the choices.
    list.setOrder(0);
    QMap<QString, std::pair<QString, QString>> byName;
    for (list.goTop(); !list.eof(); list.skip()) {
        const QString name = list.text("name").trimmed();
        const QString key = list.text("rkey").trimmed();
        // The upper-case name makes the order ignore case, and the record key keeps records of the
        // same name apart: "Elk" with key 7 and "elk" with key 9 stay two choices. The null
        // character between them sorts before any letter or space, so "Elk" comes before "Elk Run"
        // whatever their keys are.
        byName.insert(name.toUpper() + QChar(0) + key, {name, key});
    }
    // This entry carries no data, so chosenFilter() reads an empty key from it. It must stay at
    // index 0, where filterText() takes it to mean no restriction.
    box->addItem(all);
    // A record without a name can still be chosen; its map key begins with the null character, so
    // it comes right after the "all" entry.
    for (const auto& [name, key] : byName)
        box->addItem(name.isEmpty() ? QStringLiteral("(no name)") : name, key);
}

void fillGroups(QComboBox* box, store::Table& locations) {
    const journal::KeptPosition kept(locations);
    locations.setOrder(0);
    // Groups that differ only in case become one choice, in the spelling read last: "North"
    // followed by "NORTH" gives just "NORTH". Locations with a blank id add no group.
    QMap<QString, QString> groups;
    for (locations.goTop(); !locations.eof(); locations.skip()) {
        const QString group = locations.text("id").trimmed();
        if (!group.isEmpty())
            groups.insert(group.toUpper(), group);
    }
    box->addItem(QStringLiteral("(all groups)"));
    // A group has no record key, so its text serves as both caption and data.
    for (const QString& group : groups)
        box->addItem(group, group);
}

// The table's headings, on two lines where long.
QStringList tableHeadings() {
    QStringList headings = reports::patternHeadings();
    // The break replaces the first space at or after two characters before the middle. "Hours
    // afield" has 12 characters, so the search starts at 4, finds the space at 5 and gives "Hours"
    // over "afield". A heading of more than 10 characters therefore needs a space from that point
    // on.
    for (QString& heading : headings)
        if (heading.size() > 10)
            heading.replace(heading.indexOf(' ', heading.size() / 2 - 2), 1, '\n');
    return headings;
}

// The bins of a chart whose labels do not depend on the journal, none counted yet.
reports::PatternSeries uncountedSeries(PatternChart chart) {
    reports::PatternSeries series{chart, reports::chartTitle(chart), {}};
    for (const QString& label :
         reports::fixedBinLabels(chart, journal::TemperatureUnit::Fahrenheit))
        series.bins.append({label});
    return series;
}

QString fileStem(const reports::PatternSeries& series) {
    return QStringLiteral("Hunt Patterns - ") + series.title;
}

} // namespace

// Serves callers that already hold a reading of the journal. run() takes the two steps separately,
// so that the window can be built while the reading goes on.
HuntPatternsWindow::HuntPatternsWindow(AppContext& context, reports::PatternSource source,
                                       QWidget* parent)
    : HuntPatternsWindow(context, parent) {
    open(std::move(source));
}

HuntPatternsWindow::HuntPatternsWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), mainWindowLock_(context) {
    setObjectName(QStringLiteral("huntpatterns"));
    setWindowTitle(patternsCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeFilter());
    layout->addWidget(makeCharts(), 1);
    lbltotals = new QLabel(this);
    lbltotals->setObjectName(QStringLiteral("lbltotals"));
    lblbest = new QLabel(this);
    lblbest->setObjectName(QStringLiteral("lblbest"));
    lblbest->setWordWrap(true);
    lblbest->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = lblbest->font();
    bold.setBold(true);
    lblbest->setFont(bold);
    layout->addWidget(lbltotals);
    layout->addWidget(lblbest);
    layout->addWidget(makeButtons());
    // The boxes have to exist by now, and the choices have to be in them before open() counts with
    // the filter.
    fillChoices();
    // The first chart is made while the journal is read, its bars filled in once counted.
    const PatternChart first = shownChart();
    // The labels of a conditions chart are not known before the journal is read, so such a chart
    // is left for showChart() to make.
    if (!reports::isConditionsChart(first)) {
        ChartPage& page = pages_[std::size_t(first)];
        makePage(page, int(first));
        // This sets drawn but leaves current false: the first recount() still visits the page, and
        // refills this chart instead of building another.
        drawPage(page, uncountedSeries(first));
    }
    placeOnScreen();
    // With the focus on the tabs, the arrow keys change the chart at once.
    tabcharts->setFocus();
    // Polished, and with its window on the screen made but not shown, it has that much less to
    // do between the counts and the chart on the screen.
    ensurePolished();
    winId();
}

void HuntPatternsWindow::open(reports::PatternSource source) {
    // The window keeps the source for as long as it lives, since each later change of filter
    // counts from it again.
    source_ = std::move(source);
    recount();
}

HuntPatternsWindow::~HuntPatternsWindow() = default;

// Room for a chart and its whole table side by side, where the screen has it.
void HuntPatternsWindow::placeOnScreen() {
    centreOnScreen(this);
    const QRect room = screen()->availableGeometry();
    // Where the screen is small, 40 pixels of its free width and 60 of its free height are left
    // over: 1024 by 728 gives a window of 984 by 668. From 1220 by 860 upwards it is 1180 by 800.
    resize(std::min(1180, room.width() - 40), std::min(800, room.height() - 60));
    // The resize kept the top left corner where it was, so the window is centred again for its new
    // size.
    move(room.center() - QPoint(frameGeometry().width(), frameGeometry().height()) / 2);
}

void HuntPatternsWindow::run(AppContext& context, QWidget* parent) {
    try {
        // The window is made while the journal is read, and counted once it is there.
        reports::PatternReading reading(context.db);
        HuntPatternsWindow window(context, parent);
        {
            // The inner block takes the progress window away before exec() starts. It covers the
            // taking of the reading as well as the first count and drawing in open().
            ReportProgressWindow progress(patternsCaption, parent);
            window.open(reading.take(&progress));
        }
        window.exec();
    } catch (const store::StoreError& error) {
        // By now the window has been destroyed and its lock on the main window with it, so the
        // message belongs to the parent. A StoreError from filling the choices ends here as well.
        prompts().notice(parent, context.vars.winmsgname, error.message());
    }
}

QWidget* HuntPatternsWindow::makeFilter() {
    auto* filter = new QWidget(this);
    auto* grid = new QGridLayout(filter);
    grid->setContentsMargins(0, 0, 0, 0);
    cbolocation = choiceBox("cbolocation", filter);
    cbogroup = choiceBox("cbogroup", filter);
    cbogame = choiceBox("cbogame", filter);
    cboweapon = choiceBox("cboweapon", filter);
    cbostyle = choiceBox("cbostyle", filter);
    cborecords = choiceBox("cborecords", filter);
    // The position of each entry is cast to reports::PatternRecords in chosenFilter(), so the
    // order here must follow that enum. The box is filled before its signal is connected, so this
    // starts no count.
    cborecords->addItems({"Kills and sightings", "Kills", "Sightings"});
    dpkfrom = dateBox("dpkfrom", filter);
    dpkto = dateBox("dpkto", filter);
    auto* animals = new QRadioButton(QStringLiteral("&Animals"), filter);
    animals->setObjectName(QStringLiteral("opganimals"));
    animals->setChecked(true);
    auto* rate = new QRadioButton(QStringLiteral("Animals per &hour afield"), filter);
    rate->setObjectName(QStringLiteral("opgrate"));
    rate->setStatusTip(QStringLiteral("Animals seen or taken for each hour the Active and "
                                      "Completed hunts spent afield"));
    opgmeasure = new QButtonGroup(filter);
    // The ids are the enum's own values, which lets chosenMeasure() cast checkedId() straight
    // back.
    opgmeasure->addButton(animals, int(PatternMeasure::Animals));
    opgmeasure->addButton(rate, int(PatternMeasure::Rate));

    const std::pair<const char*, QWidget*> rows[2][4] = {
        {{"&Location", cbolocation},
         {"Location g&roup", cbogroup},
         {"&Game", cbogame},
         {"&Weapon", cboweapon}},
        {{"St&yle", cbostyle}, {"&From", dpkfrom}, {"&To", dpkto}, {"Re&cords", cborecords}}};
    // Each pair takes two grid columns, the label in the even one and its box in the odd one:
    // Weapon, at column 3 of the table, lands in 6 and 7. Column 8 stays empty and takes up the
    // spare width.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column) {
            const auto& [caption, box] = rows[row][column];
            grid->addWidget(label(QString::fromUtf8(caption), box, filter), row, 2 * column);
            grid->addWidget(box, row, 2 * column + 1);
        }
    auto* measures = new QHBoxLayout;
    measures->addWidget(new QLabel(QStringLiteral("Show:"), filter));
    measures->addWidget(animals);
    measures->addWidget(rate);
    measures->addStretch(1);
    grid->addLayout(measures, 2, 0, 1, 8);
    grid->setColumnStretch(8, 1);
    // The keyboard goes through the boxes row by row, as they stand.
    QWidget* const order[] = {cbolocation, cbogroup, cbogame,    cboweapon, cbostyle,
                              dpkfrom,     dpkto,    cborecords, animals,   rate};
    // setTabOrder() links two widgets at a time, so the chain is built from neighbouring pairs and
    // stops one short of the end.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    for (QComboBox* box : {cbolocation, cbogroup, cbogame, cboweapon, cbostyle, cborecords})
        connect(box, &QComboBox::currentIndexChanged, this, &HuntPatternsWindow::recount);
    for (DateBox* box : {dpkfrom, dpkto})
        connect(box, &DateBox::valueChanged, this, &HuntPatternsWindow::recount);
    // A change of measure is reported twice, once for the button going off and once for the one
    // going on; only the second redraws. The counts in result_ serve both measures, so the pages
    // are marked out of date without a recount.
    connect(opgmeasure, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (!on)
            return;
        for (ChartPage& page : pages_)
            page.current = false;
        showChart();
    });
    return filter;
}

QWidget* HuntPatternsWindow::makeCharts() {
    tabcharts = new QTabWidget(this);
    tabcharts->setObjectName(QStringLiteral("tabcharts"));
    // A tab's index, its place in pages_ and its PatternChart value are the same number;
    // shownChart() and showChart() depend on that. The tabs start empty and get their contents
    // from makePage().
    for (int chart = 0; chart < reports::patternChartCount; ++chart) {
        ChartPage& page = pages_[std::size_t(chart)];
        page.tab = new QWidget(tabcharts);
        (new QHBoxLayout(page.tab))->setContentsMargins(0, 0, 0, 0);
        tabcharts->addTab(page.tab, reports::chartTitle(PatternChart(chart)));
    }
    // Adding the first tab already changes the current index, so the connection waits until all of
    // them are in; otherwise showChart() would run before there is anything to show.
    connect(tabcharts, &QTabWidget::currentChanged, this, &HuntPatternsWindow::showChart);
    return tabcharts;
}

// Meant to run once for a page: showChart() calls it only while page.view is null. The splitter
// belongs to the tab, the view and the table to the splitter, and the model to the table, so they
// all go with the window.
void HuntPatternsWindow::makePage(ChartPage& page, int chart) {
    auto* splitter = new QSplitter(page.tab);
    page.view = new PatternChartView(splitter);
    page.view->setRenderHint(QPainter::Antialiasing);
    // The chart has no use for the keyboard, so Tab passes it by.
    page.view->setFocusPolicy(Qt::NoFocus);
    page.view->setMinimumSize(620, 400);
    page.table = new PatternTableView(splitter);
    page.table->setObjectName(QStringLiteral("grdnumbers%1").arg(chart));
    page.numbers = new PatternTableModel(tableHeadings(), page.table);
    page.table->setModel(page.numbers);
    page.table->verticalHeader()->setDefaultSectionSize(page.table->fontMetrics().height() + 6);
    page.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    page.table->verticalHeader()->hide();
    // fillTable sizes the columns to their numbers; sized again at every layout, they would
    // measure every cell each time.
    page.table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    page.table->setWordWrap(false);
    splitter->addWidget(page.view);
    splitter->addWidget(page.table);
    // Extra width goes to the chart, as the table needs no more than the minimum that fillTable()
    // sets. Neither side can be dragged shut.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setChildrenCollapsible(false);
    page.tab->layout()->addWidget(splitter);
}

QWidget* HuntPatternsWindow::makeButtons() {
    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // Each call appends its button to the row, so the order of the calls is the order on the
    // screen.
    auto button = [&](const QString& caption, const char* name, const QString& tip) {
        auto* made = new QPushButton(caption, buttons);
        made->setObjectName(QLatin1String(name));
        made->setStatusTip(tip);
        // Without this, Enter in one of the filter boxes could press a button of the dialog.
        made->setAutoDefault(false);
        row->addWidget(made);
        return made;
    };
    cmdpng = button(QStringLiteral("Save as P&NG..."), "cmdpng",
                    QStringLiteral("Save the Chart Shown as a Picture"));
    cmdcsv = button(QStringLiteral("Save as C&SV..."), "cmdcsv",
                    QStringLiteral("Save the Numbers of the Chart Shown for a Spreadsheet"));
    cmdprint = button(QStringLiteral("&Print..."), "cmdprint",
                      QStringLiteral("Print the Chart Shown with its Numbers"));
    // The stretch stands between the three actions and Close, which pushes Close to the right
    // edge.
    row->addStretch(1);
    QPushButton* cmdclose = button(QStringLiteral("Close"), "cmdclose", QString());
    connect(cmdpng, &QPushButton::clicked, this, &HuntPatternsWindow::savePng);
    connect(cmdcsv, &QPushButton::clicked, this, &HuntPatternsWindow::saveCsv);
    connect(cmdprint, &QPushButton::clicked, this, &HuntPatternsWindow::print);
    connect(cmdclose, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

void HuntPatternsWindow::fillChoices() {
    // The first entry added to an empty box moves its index from -1 to 0, which would start a
    // recount() for each box before the journal has been handed over. The blockers hold the
    // signals back until this method returns. cborecords needs none, being filled before it was
    // connected.
    const QSignalBlocker blocks[] = {QSignalBlocker(cbolocation), QSignalBlocker(cbogroup),
                                     QSignalBlocker(cbogame), QSignalBlocker(cboweapon),
                                     QSignalBlocker(cbostyle)};
    data::Database& db = context_.db;
    fillFromList(cbolocation, db.table("locations"), QStringLiteral("(all locations)"));
    fillGroups(cbogroup, db.table("locations"));
    fillFromList(cbogame, db.table("animals"), QStringLiteral("(all game)"));
    fillFromList(cboweapon, db.table("weapons"), QStringLiteral("(all weapons)"));
    fillFromList(cbostyle, db.table("styles"), QStringLiteral("(all styles)"));
}

reports::PatternFilter HuntPatternsWindow::chosenFilter() const {
    reports::PatternFilter filter;
    // The "all" entries have no data, so they come out here as empty strings; a null date likewise
    // leaves its side of the range open.
    filter.lockey = cbolocation->currentData().toString();
    filter.locationGroup = cbogroup->currentData().toString();
    filter.animalkey = cbogame->currentData().toString();
    filter.weaponkey = cboweapon->currentData().toString();
    filter.stylekey = cbostyle->currentData().toString();
    filter.from = dpkfrom->value();
    filter.to = dpkto->value();
    filter.records = reports::PatternRecords(cborecords->currentIndex());
    return filter;
}

PatternChart HuntPatternsWindow::shownChart() const {
    return PatternChart(tabcharts->currentIndex());
}

PatternMeasure HuntPatternsWindow::chosenMeasure() const {
    return PatternMeasure(opgmeasure->checkedId());
}

void HuntPatternsWindow::recount() {
    result_ = reports::patternsOf(source_, chosenFilter());
    // The flags must be cleared before showChart() below, which returns at once for a page that is
    // still current.
    for (ChartPage& page : pages_)
        page.current = false;
    lbltotals->setText(totalsText());
    lblbest->setText(reports::bestConditionsLine(result_));
    showChart();
}

// Draws the chart shown when it is not drawn for the filter yet; the solunar periods are found
// the first time their chart is shown.
void HuntPatternsWindow::showChart() {
    const PatternChart chart = shownChart();
    ChartPage& page = pages_[std::size_t(chart)];
    // Going back to a tab already drawn for this filter and measure costs nothing.
    if (page.current)
        return;
    // The periods are added to source_ itself, so later changes of filter find them there and do
    // not work them out again.
    if (chart == PatternChart::Solunar && !source_.hasSolunar) {
        {
            ReportProgressWindow progress(patternsCaption, this);
            reports::addSolunarPeriods(source_, &progress);
        }
        // The counts in result_ were made before the periods were added, so the solunar chart
        // needs them made anew.
        result_ = reports::patternsOf(source_, chosenFilter());
    }
    // Fetched only now, because result_ may just have been replaced.
    const reports::PatternSeries& series = result_.series(chart);
    if (!page.view)
        makePage(page, int(chart));
    drawPage(page, series);
    fillTable(page, series);
    // Set last, so a page whose drawing was broken off by an exception is tried again the next
    // time it is shown.
    page.current = true;
}

void HuntPatternsWindow::drawPage(ChartPage& page, const reports::PatternSeries& series) {
    // A chart drawn before keeps its object and only takes new values, for the new counts as well
    // as for the other measure.
    if (page.drawn) {
        refillPatternChart(page.view->chart(), series, chosenMeasure());
        return;
    }
    // A chart view starts with an empty chart of its own. setChart() takes ownership of the new
    // chart and hands the old one back to the caller, so it is remembered first and deleted after
    // the exchange.
    QChart* placeholder = page.view->chart();
    page.view->setChart(patternChart(series, chosenMeasure()));
    delete placeholder;
    page.drawn = true;
}

void HuntPatternsWindow::fillTable(const ChartPage& page, const reports::PatternSeries& series) {
    page.numbers->setRows(reports::patternRows(series));
    QTableView* table = page.table;
    // The columns have a fixed resize mode, so they follow the new rows only through this call,
    // which must come after setRows().
    table->resizeColumnsToContents();
    // Wide enough for all columns, the frame on both sides and the vertical scroll bar, so there
    // is no need to scroll sideways: columns of 300, a frame of 1 and a bar of 17 pixels make 319.
    table->setMinimumWidth(table->horizontalHeader()->length() + 2 * table->frameWidth() +
                           table->verticalScrollBar()->sizeHint().width());
}

QString HuntPatternsWindow::totalsText() const {
    // Each arg() fills the lowest marker left, so the calls must keep the order of the numbers.
    // The L writes them in the default locale's way, with 1234 as 1,234 in English, and the hours
    // get one decimal.
    return QStringLiteral("%L1 kills and sightings, %L2 animals; %L3 hunts afield, %L4 hours "
                          "afield.")
        .arg(result_.records)
        .arg(result_.animals)
        .arg(result_.afieldHunts)
        .arg(result_.hours, 0, 'f', 1);
}

// The filter as the printed heading gives it: the choices that are not "all".
QString HuntPatternsWindow::filterText() const {
    QStringList parts;
    const std::pair<const char*, QComboBox*> boxes[] = {{"Location", cbolocation},
                                                        {"Location group", cbogroup},
                                                        {"Game", cbogame},
                                                        {"Weapon", cboweapon},
                                                        {"Style", cbostyle}};
    // Index 0 is the "all" entry and is left out. Caption and choice go in through a single arg()
    // call, so a name that itself contains "%1" is printed as it stands.
    for (const auto& [caption, box] : boxes)
        if (box->currentIndex() > 0)
            parts.append(QStringLiteral("%1: %2").arg(QLatin1String(caption), box->currentText()));
    const QDate from = dpkfrom->value();
    const QDate to = dpkto->value();
    // One date is enough for this part; the open side reads "any".
    if (from.isValid() || to.isValid())
        parts.append(QStringLiteral("Dates: %1 to %2")
                         .arg(from.isValid() ? from.toString("MM/dd/yyyy") : "any",
                              to.isValid() ? to.toString("MM/dd/yyyy") : "any"));
    // Added whatever the choice, so the text is not empty even without a filter. With one game
    // chosen it could read "Game: Elk; Kills".
    parts.append(cborecords->currentText());
    return parts.join(QStringLiteral("; "));
}

// The chart shown drawn afresh at the picture size, so the PNG and the page do not depend on
// the window's size.
QImage HuntPatternsWindow::chartImage() const {
    QGraphicsScene scene;
    QChart* chart = patternChart(result_.series(shownChart()), chosenMeasure());
    // The scene takes ownership of the chart and deletes it when this method returns.
    scene.addItem(chart);
    const QRectF area(QPointF(0, 0), QSizeF(chartPictureSize));
    chart->setGeometry(area);
    // The chart lays its axes and series out on the events it posts itself.
    QCoreApplication::sendPostedEvents();
    QImage image(chartPictureSize, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the background has to be painted before the chart.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Source and target are the same rectangle, so the chart is drawn at its own size without
    // scaling.
    scene.render(&painter, area, area);
    return image;
}

void HuntPatternsWindow::savePng() {
    const reports::PatternSeries& series = result_.series(shownChart());
    const QString path = prompts().saveFileName(this, QStringLiteral("Save Chart as PNG"),
                                                fileStem(series) + ".png", QStringLiteral("png"));
    // An empty path means that no file was chosen. The picture is drawn only after this point, so
    // cancelling costs no drawing.
    if (path.isEmpty())
        return;
    QByteArray png;
    // The PNG is encoded in memory first, so FileWriter gets the complete bytes in one call and
    // reports a failure as a StoreError.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    chartImage().save(&buffer, "PNG");
    try {
        store::FileWriter::write(path, png, QStringLiteral("The picture"));
    } catch (const store::StoreError& error) {
        notice(error.message());
    }
}

void HuntPatternsWindow::saveCsv() {
    const reports::PatternSeries& series = result_.series(shownChart());
    const QString path = prompts().saveFileName(this, QStringLiteral("Save Numbers as CSV"),
                                                fileStem(series) + ".csv", QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    try {
        // The text is made from the counted series, not read back from the table widget.
        store::FileWriter::write(path, reports::patternCsv(series), QStringLiteral("The CSV file"));
    } catch (const store::StoreError& error) {
        notice(error.message());
    }
}

void HuntPatternsWindow::print() {
    const reports::PatternSeries& series = result_.series(shownChart());
    std::vector<QVariantList> rows;
    // These are the same rows that fillTable() puts on the screen, turned from strings into the
    // variants that ListRows takes.
    for (const QStringList& row : reports::patternRows(series))
        rows.emplace_back(row.cbegin(), row.cend());
    auto listRows = std::make_shared<print::ListRows>(reports::patternColumns(), std::move(rows));
    const QString title = patternsCaption + QStringLiteral(" by ") + series.title;
    // The name ties the mchart value to the picture passed last, so both places must use the same
    // one.
    const QString chart = QStringLiteral("chart");
    // The totals, the best conditions line and the filter text are built by the same functions as
    // on the screen or from the same boxes, so the page agrees with the window.
    showReport(context_, this, QStringLiteral("huntpatterns"), listRows,
               {{"mheading", title},
                {"rheading2", filterText()},
                {"mchart", chart},
                {"rbin", series.title},
                {"rtotals", totalsText()},
                {"rbest", reports::bestConditionsLine(result_)}},
               title, {{chart, chartImage()}});
}

void HuntPatternsWindow::notice(const QString& text) {
    prompts().notice(this, context_.vars.winmsgname, text);
}

} // namespace kelvara::ui
