/*
 * Shows a list to choose from and a list of results, with buttons between them and a details box
 * below. The page changes no data itself: clicks and activations leave as signals, and the owner
 * answers by calling showGames(), showResults() and showPhotos(). After filling the lists,
 * refresh() brings the selection and the enabled state into line with their contents. The photo
 * buttons also depend on hasPhoto_, which goes by result line, and on buttonsOn_, the owner's
 * overall switch.
 */
#include "ui/hunts/catchpage.h"

#include "ui/widgets/buddylabel.h"
#include "ui/widgets/capitalsdetailsbox.h"
#include "ui/widgets/pushbutton.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvara::ui {

namespace {

constexpr int listWidth = 210;
constexpr int listHeight = 160;

QListWidget* list(const QString& name, QWidget* parent) {
    auto* made = new QListWidget(parent);
    made->setObjectName(name);
    made->setSelectionMode(QAbstractItemView::SingleSelection);
    made->setFixedSize(listWidth, listHeight);
    return made;
}

// The frame around a list, drawn while the list or the buttons that work on it have the focus
// (a line width of 0 draws nothing and keeps the layout still).
QFrame* focusFrame(QListWidget* around, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(around->objectName() + QStringLiteral("frame"));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(2);
    frame->setFocusPolicy(Qt::NoFocus);
    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(3, 3, 3, 3);
    // Adding the list to this layout makes the frame its parent in place of the page it was
    // created on.
    inside->addWidget(around);
    return frame;
}

// An index outside the list is ignored and leaves the current row alone, so callers may pass -1 or
// an index into an empty list.
void selectRow(QListWidget* list, int index) {
    if (index >= 0 && index < list->count())
        list->setCurrentRow(index);
}

} // namespace

// The frames are declared after both lists in the class and so are initialized after them.
// focusFrame() needs the finished list, as it takes the frame's name from it and puts it inside.
CatchPage::CatchPage(const QString& resultCaption, const store::CodePage& codePage, QWidget* parent)
    : QWidget(parent), lstAvailable(list(QStringLiteral("lstAvailable"), this)),
      cmdAdd(button({.name = "cmdAdd", .caption = "Add >"}, this)),
      cmdRemove(button({.name = "cmdRemove", .caption = "< Remove"}, this)),
      cmdRemoveAll(button({.name = "cmdRemoveAll", .caption = "<< Remove All"}, this)),
      lstSelected(list(QStringLiteral("lstSelected"), this)),
      cmdgps(button({.name = "cmdgps", .caption = "&GPS"}, this)),
      cmdphoto(button({.name = "cmdphoto", .caption = "P&hoto..."}, this)),
      cmdremovephoto(button({.name = "cmdremovephoto", .caption = "Re&move Photo"}, this)),
      edtdetails(new CapitalsDetailsBox(codePage, this)), gameFrame(focusFrame(lstAvailable, this)),
      resultFrame(focusFrame(lstSelected, this)) {
    edtdetails->setObjectName(QStringLiteral("edtdetails"));
    lstSelected->setIconSize(QSize(photoMarkSide, photoMarkSide));
    placeControls(resultCaption);
    connect(cmdAdd, &QPushButton::clicked, this, &CatchPage::addRequested);
    connect(cmdRemove, &QPushButton::clicked, this, &CatchPage::removeRequested);
    connect(cmdRemoveAll, &QPushButton::clicked, this, &CatchPage::removeAllRequested);
    connect(cmdgps, &QPushButton::clicked, this, &CatchPage::gpsRequested);
    connect(cmdphoto, &QPushButton::clicked, this, &CatchPage::photoRequested);
    connect(cmdremovephoto, &QPushButton::clicked, this, &CatchPage::removePhotoRequested);
    // A different line may or may not have a photo, so the photo buttons are worked out again on
    // each change of row.
    connect(lstSelected, &QListWidget::currentRowChanged, this, &CatchPage::refreshPhotoButtons);
    connect(lstAvailable, &QListWidget::activated, this, &CatchPage::gameActivated);
    connect(lstSelected, &QListWidget::activated, this, &CatchPage::removeRequested);
    connect(edtdetails, &QPlainTextEdit::textChanged, this,
            [this] { emit detailsChanged(details()); });
    // The application's signal is used because the focus may also go to a widget outside this
    // page, which has to clear the frames. Passing this as the context ends the connection when
    // the page is destroyed.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { followFocus(now); });
    // focusFrame() makes both frames with a visible line; this starts them undrawn until one of
    // the watched widgets gets the focus.
    followFocus(nullptr);
}

void CatchPage::placeControls(const QString& resultCaption) {
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QPushButton* each : {cmdAdd, cmdRemove, cmdRemoveAll})
        buttons->addWidget(each);
    buttons->addStretch();
    for (QPushButton* each : {cmdgps, cmdphoto, cmdremovephoto})
        buttons->addWidget(each);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label(QStringLiteral("Game"), lstAvailable, this), 0, 0);
    grid->addWidget(label(resultCaption, lstSelected, this), 0, 2);
    // The frames go into the grid, not the lists, which already sit in the frames' own layouts.
    grid->addWidget(gameFrame, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(resultFrame, 1, 2);
    grid->addWidget(label(QStringLiteral("Details"), edtdetails, this), 2, 0, 1, 3);
    grid->addWidget(edtdetails, 3, 0, 1, 3);
    edtdetails->setFixedHeight(80);

    // Each call puts its second widget right after its first, so the calls have to follow the
    // chain from its start. The order is the game list, the buttons that move entries, the
    // results, the GPS and photo buttons, then the details.
    setTabOrder(lstAvailable, cmdAdd);
    setTabOrder(cmdAdd, cmdRemove);
    setTabOrder(cmdRemove, cmdRemoveAll);
    setTabOrder(cmdRemoveAll, lstSelected);
    setTabOrder(lstSelected, cmdgps);
    setTabOrder(cmdgps, cmdphoto);
    setTabOrder(cmdphoto, cmdremovephoto);
    setTabOrder(cmdremovephoto, edtdetails);
}

// At most one frame is drawn. With the focus on cmdRemove the game frame gets width 0 and the
// result frame 2; on the GPS or photo buttons, the details or a null widget, both get 0.
void CatchPage::followFocus(QWidget* now) {
    const bool onGame = now == lstAvailable || now == cmdAdd;
    const bool onResult = now == lstSelected || now == cmdRemove || now == cmdRemoveAll;
    gameFrame->setLineWidth(onGame ? 2 : 0);
    resultFrame->setLineWidth(onResult ? 2 : 0);
}

void CatchPage::showGames(const QList<journal::GameChoice>& games, int index) {
    lstAvailable->clear();
    for (const journal::GameChoice& game : games)
        lstAvailable->addItem(game.col1);
    // Any negative index means the first entry. An index past the end, or an empty list, selects
    // nothing here.
    selectRow(lstAvailable, index < 0 ? 0 : index);
}

void CatchPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    for (QListWidget* each : {lstAvailable, lstSelected})
        if (each->currentItem())
            each->scrollToItem(each->currentItem());
}

void CatchPage::selectGame(int index) {
    selectRow(lstAvailable, index);
}

// The row is -1 when no game is selected, which callers must check before using it as an index.
int CatchPage::selectedGame() const {
    return lstAvailable->currentRow();
}

// The new lines have no icons, and hasPhoto_ still describes the old ones until showPhotos() is
// called, so that call belongs after this one.
void CatchPage::showResults(const QList<journal::CatchRow>& rows, int index) {
    lstSelected->clear();
    for (const journal::CatchRow& row : rows)
        lstSelected->addItem(row.col1);
    selectRow(lstSelected, std::min(index, lstSelected->count() - 1));
}

int CatchPage::selectedResult() const {
    return lstSelected->currentRow();
}

void CatchPage::showPhotos(const QList<QImage>& thumbnails) {
    hasPhoto_.clear();
    for (int i = 0; i < lstSelected->count(); ++i) {
        // A thumbnail list shorter than the result list counts as null images for the rest, so
        // hasPhoto_ ends up with exactly one flag for each line. A null image also clears an icon
        // set earlier.
        const QImage thumbnail = i < thumbnails.size() ? thumbnails[i] : QImage();
        hasPhoto_.append(!thumbnail.isNull());
        lstSelected->item(i)->setIcon(QIcon(QPixmap::fromImage(thumbnail)));
        lstSelected->item(i)->setToolTip(thumbnail.isNull() ? QString()
                                                            : QStringLiteral("With a photo"));
    }
    refreshPhotoButtons();
}

// A photo for the chosen line, and its removal when it has one.
void CatchPage::refreshPhotoButtons() {
    const int row = lstSelected->currentRow();
    cmdphoto->setEnabled(buttonsOn_ && row >= 0);
    // The size test is needed because this also runs on row changes while showResults() fills the
    // list, when hasPhoto_ may be shorter than the list.
    cmdremovephoto->setEnabled(buttonsOn_ && row >= 0 && row < hasPhoto_.size() && hasPhoto_[row]);
}

// cmdgps is left out here, as it follows setButtonsEnabled() alone.
void CatchPage::refresh() {
    const bool results = lstSelected->count() > 0;
    for (QWidget* each : {static_cast<QWidget*>(cmdRemove), static_cast<QWidget*>(cmdRemoveAll),
                          static_cast<QWidget*>(lstSelected)})
        each->setEnabled(results);
    if (!results)
        lstSelected->setCurrentRow(-1);
    else if (lstSelected->currentRow() < 0)
        lstSelected->setCurrentRow(0);

    const bool games = lstAvailable->count() > 0;
    cmdAdd->setEnabled(games);
    lstAvailable->setEnabled(games);
    if (games && lstAvailable->currentRow() < 0)
        lstAvailable->setCurrentRow(0);
    // Comes last because the current row may just have been moved, and the photo buttons depend on
    // it.
    refreshPhotoButtons();
}

// buttonsOn_ is set first since refreshPhotoButtons() reads it: while it is off, choosing another
// line cannot turn the photo buttons back on. Switching on enables all the buttons, and refresh()
// then disables those the lists rule out, such as cmdRemove with no results. The lists themselves
// stay usable while the buttons are off.
void CatchPage::setButtonsEnabled(bool on) {
    buttonsOn_ = on;
    for (QPushButton* each : {cmdAdd, cmdRemove, cmdRemoveAll, cmdgps, cmdphoto, cmdremovephoto})
        each->setEnabled(on);
    if (on)
        refresh();
}

QString CatchPage::details() const {
    return edtdetails->toPlainText();
}

} // namespace kelvara::ui
