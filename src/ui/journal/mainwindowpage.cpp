#include "ui/journal/mainwindowpage.h"

#include "ui/journal/pagegrid.h"
#include "ui/journal/pagegridmodel.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace kelvara::ui {

namespace {

QLabel* callLabel(const QString& name, int index, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAccessibleName(QStringLiteral("Call %1").arg(index));
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setGeometry(436, 201 + (index - 1) * 25, 181, 21);
    return label;
}

} // namespace

MainWindowPage::MainWindowPage(int page, QWidget* parent)
    : QWidget(parent), page_(page), model_(new PageGridModel(page, this)),
      grid1(new PageGrid(this)), edtdetails(new QPlainTextEdit(this)),
      lblcall1(callLabel("lblcall1", 1, this)), lblcall2(callLabel("lblcall2", 2, this)),
      lblcall3(callLabel("lblcall3", 3, this)) {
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
    connect(grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (moving_)
                    return;
                model_->list().setCurrent(current.isValid() ? current.row() : -1);
                emit rowMoved();
            });
    connect(grid1, &PageGrid::openRequested, this, &MainWindowPage::openRequested);
    connect(grid1, &PageGrid::deleteRequested, this, &MainWindowPage::deleteRequested);
}

journal::PageList& MainWindowPage::list() {
    return model_->list();
}

void MainWindowPage::assign(journal::PageRowSet rows, const QString& selectKey) {
    moving_ = true;
    model_->assign(std::move(rows));
    const int found = selectKey.trimmed().isEmpty() ? -1 : model_->list().find(selectKey);
    if (found >= 0)
        model_->list().setCurrent(found);
    showCurrentRow();
    moving_ = false;
}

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
