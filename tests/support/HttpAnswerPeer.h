#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace timetable::test {

// A web server inside the test that answers the first request it receives with the given
// head and `bodyBytes` bytes of body, written a small piece at a time as the client takes
// them, so that even a huge body costs the test no memory. A body without end is cut at
// kEndlessCap bytes and the connection then stays open, as if more were to come.
class HttpAnswerPeer : public QObject {
public:
    static constexpr qint64 kEndless = -1;
    static constexpr qint64 kEndlessCap = 64 * 1024 * 1024;

    HttpAnswerPeer(QByteArray head, qint64 bodyBytes, bool closeAfterBody)
        : m_head(std::move(head)), m_bodyBytes(bodyBytes), m_closeAfterBody(closeAfterBody), m_piece(64 * 1024, 'x')
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *peer = m_server.nextPendingConnection();
            if (!peer || m_peer)
                return;
            m_peer = peer;
            connect(peer, &QTcpSocket::readyRead, this, [this] { takeRequest(); });
            connect(peer, &QTcpSocket::bytesWritten, this, [this] { writeMore(); });
            connect(peer, &QTcpSocket::disconnected, this, [this] { m_clientLeft = true; });
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    // Bytes of body handed to the connection so far.
    qint64 bodySent() const { return m_sent; }
    // Whether the client closed the connection.
    bool clientLeft() const { return m_clientLeft; }

private:
    void takeRequest()
    {
        m_request += m_peer->readAll();
        if (m_answering || !m_request.contains("\r\n\r\n"))
            return;
        m_answering = true;
        m_peer->write(m_head);
        writeMore();
    }

    void writeMore()
    {
        if (!m_peer || !m_answering)
            return;
        const qint64 total = m_bodyBytes == kEndless ? kEndlessCap : m_bodyBytes;
        while (m_sent < total && m_peer->bytesToWrite() < m_piece.size()) {
            const qint64 size = std::min<qint64>(m_piece.size(), total - m_sent);
            m_peer->write(m_piece.constData(), size);
            m_sent += size;
        }
        if (m_sent == total && m_bodyBytes != kEndless && m_closeAfterBody && m_peer->bytesToWrite() == 0)
            m_peer->disconnectFromHost();
    }

    QTcpServer m_server;
    QPointer<QTcpSocket> m_peer;
    QByteArray m_request;
    QByteArray m_head;
    qint64 m_bodyBytes;
    bool m_closeAfterBody;
    QByteArray m_piece;
    bool m_answering = false;
    qint64 m_sent = 0;
    bool m_clientLeft = false;
};

}  // namespace timetable::test
