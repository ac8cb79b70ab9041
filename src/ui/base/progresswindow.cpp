/*
 * Shows a loop's progress while limiting how often it repaints. update turns the counter into a
 * whole percentage and stores it in pending_; showPending then moves it to the bar and label,
 * either directly or from a single-shot timer. A loop that never returns to the event loop still
 * gets its repaints, because update checks the elapsed time itself.
 */
#include "ui/base/progresswindow.h"

#include "ui/widgets/paintnow.h"
#include "ui/widgets/windowplacement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <cmath>
#include <optional>

namespace kelvara::ui {

namespace {

const QString waitText = QStringLiteral("Processing.....Please Wait");
constexpr qint64 shownEvery = 50; // ms

// Numbers only: text, logical values and empty values are not.
std::optional<double> numberOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double: {
        const double number = value.toDouble();
        // Infinity and NaN are refused, as they give no usable percentage.
        if (std::isfinite(number))
            return number;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

ProgressWindow::ProgressWindow(const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      lblmsg(new QLabel(waitText, this)), oleprogress(new QProgressBar(this)) {
    setObjectName("progressbar");
    setWindowTitle(title);
    setFixedSize(375, 58);
    lblmsg->setObjectName("lblmsg");
    lblmsg->setAlignment(Qt::AlignCenter);
    lblmsg->setGeometry(13, 0, 348, 17);
    oleprogress->setObjectName("oleprogress");
    oleprogress->setRange(0, 100);
    oleprogress->setValue(0);
    oleprogress->setTextVisible(false);
    oleprogress->setGeometry(1, 26, 372, 24);
    oleprogress->setAccessibleName(title);
    pendingTimer_.setSingleShot(true);
    connect(&pendingTimer_, &QTimer::timeout, this, &ProgressWindow::showPending);
    centreOnScreen(this);
}

void ProgressWindow::setMessage(const QVariant& message) {
    if (message.typeId() != QMetaType::QString || message.toString().isEmpty())
        return;
    message_ = message.toString();
    // The label shows the message without a percentage until the next percentage is shown.
    lblmsg->setText(message_);
    paintNow(this);
}

bool ProgressWindow::update(const QVariant& counter) {
    const auto count = numberOf(counter);
    const auto max = numberOf(max_);
    // max_ is stored unchecked, so it is tested here, before percentage divides by it.
    if (!count || !max || *max <= 0)
        return false;
    const int percent = percentage(*count, *max);
    // Compared with the waiting value if there is one, else with the bar, so a repeated percentage
    // costs nothing.
    if (percent == pending_.value_or(oleprogress->value()))
        return true;
    pending_ = percent;
    // The end of the loop is shown at once, as it may be the last the window shows.
    const qint64 left =
        sinceShown_.isValid() && percent < 100 ? shownEvery - sinceShown_.elapsed() : 0;
    if (left > 0) {
        // A running timer is not restarted, or steady updates would keep postponing it; it shows
        // whatever pending_ holds when it fires.
        if (!pendingTimer_.isActive())
            pendingTimer_.start(int(left));
        return true;
    }
    showPending();
    return true;
}

void ProgressWindow::showPending() {
    // update may get here before the timer fires, and the value must not be shown twice.
    pendingTimer_.stop();
    if (!pending_)
        return;
    showPercent(*pending_);
    pending_.reset();
    sinceShown_.start();
}

void ProgressWindow::showPercent(int percent) {
    const QString shown = message_.isEmpty() ? waitText : message_;
    // Updates are held back so that bar and text change in one repaint.
    setUpdatesEnabled(false);
    oleprogress->setValue(percent);
    // Padding the number to three characters keeps the text length steady from 5% to 100%.
    lblmsg->setText(QStringLiteral("%1 - %2%").arg(shown).arg(percent, 3));
    setUpdatesEnabled(true);
    paintNow(this);
}

// The integer part of counter / max * 100. Multiplying first keeps whole results exact
// (29 of 100 is 29, not 28.999...). The bar holds at most 100.
int ProgressWindow::percentage(double counter, double max) {
    if (counter <= 0)
        return 0;
    const double percent = std::floor(counter * 100.0 / max);
    // Capped before the conversion, so a counter far beyond max cannot overflow int.
    return percent >= 100 ? 100 : int(percent);
}

// Only deleting the object closes the window.
void ProgressWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
}

} // namespace kelvara::ui
