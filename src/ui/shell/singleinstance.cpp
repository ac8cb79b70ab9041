#include "ui/shell/singleinstance.h"

#include "store/diskfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace kelvara::ui {

namespace {

const QByteArray activateMessage = "activate\n";
const QString lockName = QStringLiteral("kelvara.lock");
constexpr int answerWaitMs = 1000;

QString canonicalHome(const QString& home) {
    const QString canonical = QFileInfo(home).canonicalFilePath();
    return canonical.isEmpty() ? QDir(home).absolutePath() : canonical;
}

// Why no file can be written in the folder, as far as the folder itself tells.
QString whyNotWritable(const QString& home, QLockFile::LockError error) {
    QFileInfo existing(QDir(home).absolutePath());
    while (!existing.exists() && !existing.isRoot())
        existing = QFileInfo(existing.absolutePath());
    if (!existing.isDir())
        return QStringLiteral("%1 is a file, not a folder")
            .arg(QDir::toNativeSeparators(existing.absoluteFilePath()));
    if (existing.absoluteFilePath() != QDir(home).absolutePath())
        return QStringLiteral("the folder does not exist and cannot be made");
    if (error == QLockFile::PermissionError || !existing.isWritable())
        return QStringLiteral("the folder is read-only, or you may not write to it");
    return QStringLiteral("the disk may be full");
}

} // namespace

SingleInstance::SingleInstance(const QString& home, QObject* parent)
    : QObject(parent), home_(home), name_(serverName(home)), lock_(QDir(home).filePath(lockName)) {
    // Only a lock whose process no longer runs is stale; a copy that has run for hours keeps it.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString& home) {
    const QByteArray path = canonicalHome(home).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex();
    return QStringLiteral("kelvara-") + QString::fromLatin1(hash.left(16));
}

bool SingleInstance::claim() {
    if (lockIsNoFile())
        return false;
    if (lock_.tryLock(0))
        return listen();
    if (lockFailed() || askRunningCopy())
        return false;
    // Nobody answers. A lock whose owner died is removed and taken over; the lock of a copy that
    // still runs but does not answer cannot be removed, and this copy gives way.
    if (lock_.removeStaleLockFile() && lock_.tryLock(0))
        return listen();
    lockFailed();
    return false;
}

// True when something else than a file stands at the lock's name (a folder, a FIFO): no copy
// holds it, and trying the lock would take it for one or wait on it for ever. That is said.
bool SingleInstance::lockIsNoFile() {
    const QString path = QDir(home_).filePath(lockName);
    const QString kind = store::DiskFile::notRegular(path);
    if (kind.isEmpty())
        return false;
    failure_ = QStringLiteral("Kelvara cannot start: its lock file %1 %2, not a file.\n\nRemove "
                              "or rename it, then start Kelvara again.")
                   .arg(QDir::toNativeSeparators(QDir(path).absolutePath()), kind);
    return true;
}

// True when the lock was refused for another reason than a copy holding it: the folder cannot
// take the file. That is said, not taken for a running copy.
bool SingleInstance::lockFailed() {
    if (lock_.error() == QLockFile::NoError || lock_.error() == QLockFile::LockFailedError)
        return false;
    failure_ = QStringLiteral("Kelvara cannot start: it cannot write its lock file kelvara.lock "
                              "in the folder %1 (%2).\n\nStart it with a folder you may write to "
                              "(--home), or free some disk space.")
                   .arg(QDir::toNativeSeparators(QDir(home_).absolutePath()),
                        whyNotWritable(home_, lock_.error()));
    return true;
}

bool SingleInstance::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, &SingleInstance::readRequest);
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    // A socket file left by a crashed copy would make listen fail.
    QLocalServer::removeServer(name_);
    server_->listen(name_);
    return true;
}

bool SingleInstance::askRunningCopy() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(answerWaitMs))
        return false;
    socket.write(activateMessage);
    socket.waitForBytesWritten(answerWaitMs);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::readRequest() {
    auto* socket = qobject_cast<QLocalSocket*>(sender());
    while (socket && socket->canReadLine()) {
        if (socket->readLine() == activateMessage)
            emit activateRequested();
    }
}

} // namespace kelvara::ui
