#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

namespace kelvara::ui {

// Keeps one copy of the program per home folder. The first copy holds the lock file
// "kelvara.lock" in the home and listens on a local socket named after the home's path; a later
// copy finds the lock, asks the running copy to come to the front and ends. A lock left by a
// crashed copy is taken over.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& home, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the first copy (it then listens for later ones); false when another copy
    // runs, after asking that copy to activate its window, or when the lock file cannot be
    // written or is no file (then failure() says why).
    bool claim();
    // Why the lock file could not be written, naming the folder; empty when it could.
    const QString& failure() const { return failure_; }

    // The local socket name for a home folder: one per home, so two homes can run side by side.
    static QString serverName(const QString& home);

signals:
    // A later copy was started; the running copy should raise and activate its window.
    void activateRequested();

private:
    bool listen();
    bool askRunningCopy();
    void readRequest();

    bool lockIsNoFile();
    bool lockFailed();

    QString home_;
    QString name_;
    QString failure_;
    QLockFile lock_;
    QLocalServer* server_ = nullptr;
};

} // namespace kelvara::ui
