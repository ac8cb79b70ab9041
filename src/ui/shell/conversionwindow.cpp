/*
 * Runs the conversion of the data files inside a modal window and shows how far it has come.
 * Showing the window queues convert(), which works on the window's own thread while exec() is
 * running; data::Conversion reports back through the private listener methods, which fill the
 * count boxes and let the window paint between records. The database is opened once for the record
 * counts and again after the run. Until finished_ is set, reject() does nothing, so the run ends
 * the window and not the user.
 */
#include "ui/shell/conversionwindow.h"

#include "data/appvars.h"
#include "data/database.h"
#include "store/storeerror.h"
#include "ui/base/appcontext.h"
#include "ui/base/progresswindow.h"
#include "ui/base/prompts.h"
#include "ui/widgets/boldlabel.h"
#include "ui/widgets/windowplacement.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace kelvara::ui {

namespace {

// Records carried between two looks at the clock: a few microseconds of work.
constexpr int recordsBetweenLooks = 64;

// Takes neither typing nor focus, so only setText() changes the count and the focus can stay on
// the button.
QLineEdit* countBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(90);
    return box;
}

} // namespace

ConversionWindow::ConversionWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), cmdstart(new QPushButton("Do Not Interrupt", this)) {
    setObjectName("convert_");
    setWindowTitle("Convert Data Files to New Version");
    // CustomizeWindowHint with the title hint alone leaves the title bar without a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(boldLabel("Data Files", this), 0, 0);
    layout->addWidget(boldLabel("Record Count", this), 0, 1);
    layout->addWidget(boldLabel("Conversion Count", this), 0, 2);
    const auto& tables = data::conversionRows();
    // Rows are added in the order of conversionRows(), because the listener methods use the row
    // number they are given as an index into rows_.
    for (int i = 0; i < tables.size(); ++i) {
        const QString& table = tables[i].table;
        Row row{new QCheckBox(tables[i].caption, this), countBox(this, "recordcount_" + table),
                countBox(this, "conversioncount_" + table)};
        row.done->setObjectName("chk" + table);
        row.done->setFocusPolicy(Qt::NoFocus);
        // The check box is only an indicator: mouse clicks pass through it, and tableFinished()
        // sets its tick.
        row.done->setAttribute(Qt::WA_TransparentForMouseEvents);
        row.recordCount->setAccessibleName(tables[i].caption + " Record Count");
        row.conversionCount->setAccessibleName(tables[i].caption + " Conversion Count");
        layout->addWidget(row.done, i + 1, 0);
        layout->addWidget(row.recordCount, i + 1, 1);
        layout->addWidget(row.conversionCount, i + 1, 2);
        rows_.append(row);
    }
    cmdstart->setObjectName("cmdstart");
    cmdstart->setStatusTip("Converting Data Files, Please Wait");
    layout->addWidget(cmdstart, int(tables.size()) + 1, 0, 1, 3, Qt::AlignCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    context_.db.open();
    // The counts are matched to the rows by position, so there must be one for each row, in the
    // same order.
    const QList<int> counts = data::Conversion(context_.db).recordCounts();
    for (int i = 0; i < rows_.size(); ++i)
        rows_[i].recordCount->setText(QString::number(counts[i]));
    centreOnScreen(this);
}

ConversionWindow::~ConversionWindow() = default;

// The window lives on the stack and exec() returns after convert() calls accept(), so the caller
// goes on with the run over.
void ConversionWindow::runConversion(AppContext& context, QWidget* parent) {
    ConversionWindow window(context, parent);
    window.exec();
}

// The conversion starts as soon as the window is shown, with the focus on its only button.
void ConversionWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (started_)
        return;
    started_ = true;
    // The zero timer lets showEvent() return first, so the long run starts from the event loop of
    // exec() and not in the middle of showing the window.
    QTimer::singleShot(0, this, [this] {
        cmdstart->setFocus();
        convert();
    });
}

void ConversionWindow::convert() {
    // Started before the run, since carried() and showNow() read the elapsed time.
    sinceShown_.start();
    data::ConversionOutcome outcome;
    try {
        outcome = data::Conversion(context_.db).run(*this);
    } catch (const store::StoreError& error) {
        // A run that fails among the hunts may not reach huntsFinished(), so the progress window
        // is taken down here, before the notice appears.
        progress_.reset();
        prompts().notice(this, context_.vars.winmsgname, error.message());
    }
    // Done after success and failure alike, so the program goes on with its tables opened anew.
    context_.db.open();
    finished_ = true;
    if (outcome.changed > 0)
        prompts().notice(this, context_.vars.winmsgname, data::changedValuesNotice(outcome));
    accept();
}

// Escape is swallowed here because QDialog would turn it into reject().
void ConversionWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// A request to close the window also ends up here and is dropped during the run; accept() does not
// pass through this method.
void ConversionWindow::reject() {
    if (finished_)
        QDialog::reject();
}

void ConversionWindow::setBold(int row, bool bold) {
    QFont font = rows_[row].conversionCount->font();
    font.setBold(bold);
    rows_[row].conversionCount->setFont(font);
}

// Paints the changed counts, at most every 50 ms unless forced, so a long table neither freezes
// the window nor spends its time drawing.
void ConversionWindow::showNow(bool force) {
    if (!force && sinceShown_.elapsed() < 50)
        return;
    sinceShown_.restart();
    // Painting goes on, while key presses and clicks wait in the queue, so no input is acted on
    // halfway through a table.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ConversionWindow::tableStarted(int row) {
    setBold(row, true);
    showNow(true);
}

// The count changes with every record; the clock is read every few records, and the text is set
// only when the window is painted.
void ConversionWindow::carried(int row, int count) {
    // The cheap remainder test comes first: count 130 returns without reading the clock, count 128
    // reads it and goes on only if 50 ms have passed.
    if (count % recordsBetweenLooks != 0 || sinceShown_.elapsed() < 50)
        return;
    rows_[row].conversionCount->setText(QString::number(count));
    showNow(false);
}

void ConversionWindow::tableFinished(int row, int count) {
    // carried() may have skipped the last records, so the final count is set here: a table of 100
    // was last looked at by 64.
    rows_[row].conversionCount->setText(QString::number(count));
    rows_[row].done->setChecked(true);
    setBold(row, false);
    showNow(true);
}

void ConversionWindow::huntsStarted(int max) {
    huntsMax_ = max;
    progress_ = std::make_unique<ProgressWindow>(context_.vars.winname);
    progress_->setMessage("Converting hunts to new version...");
    progress_->setMax(max);
    progress_->show();
}

// The progress window shows whole percents: every few records is often enough, and the last.
void ConversionWindow::huntsProgress(int count) {
    // With 150 hunts the window is updated at 64, 128 and 150.
    if (count % recordsBetweenLooks == 0 || count == huntsMax_)
        progress_->update(count);
}

void ConversionWindow::huntsFinished() {
    progress_.reset();
}

} // namespace kelvara::ui
