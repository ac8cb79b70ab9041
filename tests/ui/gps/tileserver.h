#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>

class QTcpSocket;

namespace kelvara::test {

// A small HTTP server on 127.0.0.1 for tile fetching. The first part of a request's path says how
// it answers:
//   /png/Z/X/Y    a PNG tile painted in a colour of X and Y
//   /garbage/...  200 with bytes that are no picture
//   /big/...      200 with a body of bigBytes
//   /missing/...  404
//   /silent/...   reads the request and never answers
// Every request's path and User-Agent are recorded.
class TileServer : public QObject {
    Q_OBJECT
public:
    TileServer();

    // "http://127.0.0.1:PORT/<kind>/{z}/{x}/{y}.png"
    QString pattern(const QString& kind) const;

    struct Request {
        QByteArray path;
        QByteArray userAgent;
    };
    QList<Request> requests;
    qint64 bigBytes = 4096;

private:
    void serve(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QByteArray& path);

    QTcpServer server_;
};

// The colour /png/ paints a tile in.
QColor tileColour(int x, int y);

} // namespace kelvara::test
