#include "ui/shell/singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace kelvara::ui {

namespace {

const QByteArray activateMessage = "activate\n";
constexpr int answerWaitMs = 1000;

QString canonicalHome(const QString& home) {
    const QString canonical = QFileInfo(home).canonicalFilePath();
    return canonical.isEmpty() ? QDir(home).absolutePath() : canonical;
}

} // namespace

SingleInstance::SingleInstance(const QString& home, QObject* parent)
    : QObject(parent), name_(serverName(home)), lock_(QDir(home).filePath("kelvara.lock")) {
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
    if (lock_.tryLock(0))
        return listen();
    if (askRunningCopy())
        return false;
    // Nobody answers. A lock whose owner died is removed and taken over; the lock of a copy that
    // still runs but does not answer cannot be removed, and this copy gives way.
    if (lock_.removeStaleLockFile() && lock_.tryLock(0))
        return listen();
    return false;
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
