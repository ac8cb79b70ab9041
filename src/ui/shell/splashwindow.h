#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QEventLoop;
class QLabel;

namespace kelvara::ui {

// The picture shown while the program starts: centred, without caption or frame, not movable.
// It shows "splash.jpg" at its natural size with the label "Loading..."; a second label, kept for
// a file name, stays blank.
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    explicit SplashWindow(QWidget* parent = nullptr);

    // Shows the splash and draws it at once, so that it stays on the screen while the caller
    // works without returning to the event loop.
    void present();
    // How long since present(), in milliseconds.
    int shownFor() const;
    // Keeps the splash on the screen for up to timeoutMs or until a key is pressed, handling
    // events meanwhile; the key is swallowed. A key pressed while the caller worked after present()
    // waits in the queue and ends the wait at once. True when a key ended the wait.
    bool waitForKeyOrTimeout(int timeoutMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* imgsplash;
    QLabel* lblloading;
    QLabel* lblfile;
    QElapsedTimer shown_;
    QEventLoop* waiting_ = nullptr;
    bool keyPressed_ = false;
};

} // namespace kelvara::ui
