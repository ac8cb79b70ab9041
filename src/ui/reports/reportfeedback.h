#pragma once

#include "data/waitmessages.h"
#include "reports/reportprogress.h"

#include <memory>

class QWidget;

namespace kelvara::ui {

class ProgressWindow;
class WaitMessage;

// The report preparation's wait messages, shown in the wait-message window.
class ReportWait : public data::WaitMessages {
public:
    ReportWait();
    ~ReportWait() override;
    void show(const QString& text) override;
    void clear() override;

private:
    std::unique_ptr<WaitMessage> window_;
};

// The report preparation's progress, shown in the progress window over the report window.
class ReportProgressWindow : public reports::ReportProgress {
public:
    ReportProgressWindow(const QString& title, QWidget* parent);
    ~ReportProgressWindow() override;
    void start(const QString& message, int max) override;
    void advance(int done) override;
    void finish() override;

private:
    QString title_;
    QWidget* parent_;
    std::unique_ptr<ProgressWindow> window_;
};

} // namespace kelvara::ui
