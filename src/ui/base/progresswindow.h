#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;

namespace kelvara::ui {

// A small modeless window that shows a message and a percentage bar while a long loop runs.
// The caller creates it, sets the message and the maximum, shows it, reports the loop counter
// with update() after each step and deletes it after the loop, which closes the window. The user
// cannot close it. Give it the window it covers as parent so it stays in front of that window.
class ProgressWindow : public QWidget {
    Q_OBJECT

public:
    explicit ProgressWindow(const QString& title, QWidget* parent = nullptr);

    // Text values other than the empty text are stored and shown at once; others are ignored.
    void setMessage(const QVariant& message);
    QString message() const { return message_; }
    // The counter value that means 100 percent, stored as given.
    void setMax(const QVariant& max) { max_ = max; }
    QVariant max() const { return max_; }

    // Shows the counter's progress against max. False, changing nothing, when the counter or max
    // is not a number or max is not above 0. Repaints only when the whole percentage changes, and
    // at most every 50 ms: a change within that time is shown when it is over (by the next update,
    // or by the event loop once the caller returns to it). 100 percent is shown at once.
    bool update(const QVariant& counter);
    using QWidget::update;

    static int percentage(double counter, double max);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showPercent(int percent);
    void showPending();

    QLabel* lblmsg;
    QProgressBar* oleprogress;
    QString message_;
    QVariant max_;
    QElapsedTimer sinceShown_;
    QTimer pendingTimer_;
    std::optional<int> pending_;
};

} // namespace kelvara::ui
