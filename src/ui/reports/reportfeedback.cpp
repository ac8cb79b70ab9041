/*
 * Shows the user how the preparation of a report is going, with wait messages in one window and
 * counted progress in another. Each class creates its window only when there is something to show
 * and ignores updates while it has none.
 */
#include "ui/reports/reportfeedback.h"

#include "ui/base/progresswindow.h"
#include "ui/base/waitmessage.h"

namespace kelvara::ui {

// Defined here because the unique_ptr member needs the complete WaitMessage type.
ReportWait::ReportWait() = default;
ReportWait::~ReportWait() = default;

void ReportWait::show(const QString& text) {
    if (!window_)
        window_ = std::make_unique<WaitMessage>();
    window_->show(text);
}

void ReportWait::clear() {
    if (window_)
        window_->clear();
}

ReportProgressWindow::ReportProgressWindow(const QString& title, QWidget* parent)
    : title_(title), parent_(parent) {}

ReportProgressWindow::~ReportProgressWindow() = default;

void ReportProgressWindow::start(const QString& message, int max) {
    // A repeated start replaces the earlier window.
    window_ = std::make_unique<ProgressWindow>(title_, parent_);
    window_->setMessage(message);
    window_->setMax(max);
    window_->show();
}

void ReportProgressWindow::advance(int done) {
    if (window_)
        window_->update(done);
}

void ReportProgressWindow::finish() {
    window_.reset();
}

} // namespace kelvara::ui
