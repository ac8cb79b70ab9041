/*
 * Shows one page's list in a grid and keeps the two on the same row. The list's current row is the
 * authority: assign and removeCurrentRow change the list and then move the grid to match, while a
 * move by the user goes from the grid into the list and out as rowMoved. moving_ tells the two
 * directions apart. The page reads no tables; its owner supplies rows and details.
 */
#include "ui/journal/mainwindowpage.h"

#include "ui/journal/pagegrid.h"
#include "ui/journal/pagegridmodel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSet>
#include <QStyle>
#include <algorithm>

namespace kelvara::ui {

namespace {

// Alt+N comes from the ampersand in the main window's "Start A &New Hunt" caption, so the two have
// to change together.
const QString emptyJournalText = QStringLiteral(
    "No hunts yet. To begin, press Start A New Hunt (Alt+N) and plan your first hunt.");

// The widest of the texts in the grid's face, with the cell's margins.
int widest(const QSet<QString>& texts, const QWidget* grid) {
    const QFontMetrics metrics(grid->font());
    int width = 0;
    for (const QString& text : texts)
        width = std::max(width, metrics.horizontalAdvance(text));
    // With a frame margin of 2, margin is 3 and a text 60 pixels wide needs 60 + 6 + 2 = 68. An
    // empty set yields the margins alone, 8.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return width + 2 * margin + 2;
}

QLabel* callLabel(const QString& name, int index, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAccessibleName(QStringLiteral("Call %1").arg(index));
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The labels start at 201, 226 and 251, and the last ends at 272, level with the bottom of the
    // details box (201 + 71).
    label->setGeometry(436, 201 + (index - 1) * 25, 181, 21);
    return label;
}

} // namespace

MainWindowPage::MainWindowPage(int page, QWidget* parent)
    : QWidget(parent), page_(page), model_(new PageGridModel(page, this)),
      grid1(new PageGrid(this)), edtdetails(new QPlainTextEdit(this)),
      lblcall1(callLabel("lblcall1", 1, this)), lblcall2(callLabel("lblcall2", 2, this)),
      lblcall3(callLabel("lblcall3", 3, this)),
      lblempty(new QLabel(emptyJournalText, grid1->viewport())) {
    setObjectName(QStringLiteral("page%1").arg(page));
    grid1->setObjectName("grid1");
    grid1->setModel(model_);
    grid1->setGeometry(6, 6, 611, 189);
    QList<int> widths;
    for (const PageColumn& column : pageColumns(page))
        widths.append(column.width);
    grid1->setColumnWidths(widths);
    edtdetails->setObjectName("edtdetails");
    edtdetails->setAccessibleName("Details");
    edtdetails->setReadOnly(true);
    edtdetails->setFocusPolicy(Qt::ClickFocus);
    edtdetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edtdetails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edtdetails->setGeometry(6, 201, 424, 71);
    // Connected after setModel, because setting a model gives the view a new selection model and a
    // connection to the old one would no longer report moves.
    connect(grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (moving_)
                    return;
                // The list is moved before the signal goes out, since the main window answers
                // rowMoved by reading the list's current key.
                model_->list().setCurrent(current.isValid() ? current.row() : -1);
                emit rowMoved();
            });
    lblempty->setObjectName("lblempty");
    lblempty->setAlignment(Qt::AlignCenter);
    lblempty->setWordWrap(true);
    lblempty->setGeometry(8, 24, grid1->width() - 24, 48);
    lblempty->hide();
    connect(grid1, &PageGrid::openRequested, this, &MainWindowPage::openRequested);
    connect(grid1, &PageGrid::deleteRequested, this, &MainWindowPage::deleteRequested);
}

journal::PageList& MainWindowPage::list() {
    return model_->list();
}

void MainWindowPage::assign(journal::PageRowSet rows, const QString& selectKey) {
    moving_ = true;
    model_->assign(std::move(rows));
    fitGameColumn();
    // A blank key means no remembered row and is not looked up. Without a match the list stays on
    // the row its own assign chose.
    const int found = selectKey.trimmed().isEmpty() ? -1 : model_->list().find(selectKey);
    if (found >= 0)
        model_->list().setCurrent(found);
    showCurrentRow();
    moving_ = false;
}

// The Game column takes what it needs of the room the Location column leaves unused, so no game
// name is cut while every location still fits.
void MainWindowPage::fitGameColumn() {
    const QList<PageColumn>& columns = pageColumns(page_);
    int game = -1;
    int location = -1;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].shows == PageColumn::Shows::Game)
            game = i;
        else if (columns[i].shows == PageColumn::Shows::Location)
            location = i;
    }
    if (game < 0 || location < 0)
        return;
    QSet<QString> games;
    QSet<QString> locations;
    const journal::PageList& rows = model_->list();
    for (int i = 0; i < rows.size(); ++i) {
        games.insert(rows.row(i).animal);
        locations.insert(rows.row(i).location);
    }
    // Take Game 72 and Location 226 wide. If the widest game needs 90 and the widest location 200,
    // wanted is 18 and room 26, so 18 pixels move: 90 and 208. If the locations need 240, room is
    // -14; max raises it to 0, as clamp requires an upper bound not below the lower, and nothing
    // moves.
    const int wanted = widest(games, grid1) - columns[game].width;
    const int room = columns[location].width - widest(locations, grid1);
    const int shift = std::clamp(wanted, 0, std::max(room, 0));
    grid1->setColumnWidth(game, columns[game].width + shift);
    grid1->setColumnWidth(location, columns[location].width - shift);
}

void MainWindowPage::showEmptyJournal(bool empty) {
    lblempty->setVisible(empty && model_->list().size() == 0);
}

// When a row is removed, Qt's selection model makes a neighbouring row current. moving_ keeps that
// from reaching the list and the remembered key, and showCurrentRow then clears the grid's
// selection.
void MainWindowPage::removeCurrentRow() {
    moving_ = true;
    model_->removeListRow(model_->list().current());
    showCurrentRow();
    moving_ = false;
}

void MainWindowPage::showCurrentRow() {
    grid1->showRow(model_->list().current());
    if (model_->list().current() < 0)
        grid1->selectionModel()->setCurrentIndex({}, QItemSelectionModel::Clear);
}

void MainWindowPage::showDetails(const std::optional<journal::HuntDetails>& details) {
    const journal::HuntDetails shown = details.value_or(journal::HuntDetails{});
    edtdetails->setPlainText(shown.details);
    lblcall1->setText(shown.call1);
    lblcall2->setText(shown.call2);
    lblcall3->setText(shown.call3);
}

} // namespace kelvara::ui
