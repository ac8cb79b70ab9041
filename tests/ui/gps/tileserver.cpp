/*
 * Answers the tile requests of the tests over plain HTTP on a free local port. Each connection
 * carries one request: serve() gathers its head, records path and User-Agent, and answer() picks
 * the reply from the path. It runs on the test's own event loop, so nothing is served while a test
 * does not let events run.
 */
#include "tileserver.h"
#include "common/mbtilesmaker.h"

#include <QColor>
#include <QTcpSocket>

namespace kelvara::test {

namespace {

void reply(QTcpSocket* socket, const QByteArray& status, const QByteArray& body) {
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // Closes only after the written bytes have gone out, so a large body is not cut short.
    socket->disconnectFromHost();
}

} // namespace

QColor tileColour(int x, int y) {
    // The colours repeat every four tiles in both directions, so addresses tell apart only within
    // a block of four by four.
    return QColor(40 + 50 * (x % 4), 200 - 40 * (y % 4), 120);
}

TileServer::TileServer() {
    // Without a port given, the system picks a free one, which pattern() then reads back.
    if (!server_.listen(QHostAddress::LocalHost))
        qFatal("the tile server cannot listen");
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

QString TileServer::pattern(const QString& kind) const {
    return QStringLiteral("http://127.0.0.1:%1/%2/{z}/{x}/{y}.png")
        .arg(server_.serverPort())
        .arg(kind);
}

void TileServer::serve(QTcpSocket* socket) {
    // A request may arrive in several pieces, so the bytes so far are kept on the socket until the
    // blank line that ends the head.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    if (!head.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    const QList<QByteArray> lines = head.left(head.indexOf("\r\n\r\n")).split('\n');
    Request request;
    request.path = lines.value(0).split(' ').value(1);
    // Header names may come in any case. The 11 characters of "user-agent:" are cut off, and
    // trimming also removes the "\r" that splitting at "\n" leaves.
    for (const QByteArray& line : lines)
        if (line.toLower().startsWith("user-agent:"))
            request.userAgent = line.mid(11).trimmed();
    requests.append(request);
    answer(socket, request.path);
}

// For "silent", as for any kind not listed, no branch matches and the socket stays open, so the
// client has to run into its own timeout.
void TileServer::answer(QTcpSocket* socket, const QByteArray& path) {
    const QList<QByteArray> parts = path.split('/'); // "", kind, z, x, y.png
    const QByteArray kind = parts.value(1);
    if (kind == "png") {
        const int x = parts.value(3).toInt();
        const int y = parts.value(4).split('.').value(0).toInt();
        reply(socket, "200 OK", paintedTile(tileColour(x, y), QString::fromLatin1(path)));
    } else if (kind == "garbage") {
        reply(socket, "200 OK", "this is no picture at all");
    } else if (kind == "big") {
        reply(socket, "200 OK", QByteArray(bigBytes, 'b'));
    } else if (kind == "missing") {
        reply(socket, "404 Not Found", "no tile");
    }
}

} // namespace kelvara::test
