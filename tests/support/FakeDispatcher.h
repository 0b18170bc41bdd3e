#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

namespace timetable::test {

// A dispatcher inside the test: it accepts connections on a free local port, keeps what the
// client sends, and answers only what the test makes it answer.
class FakeDispatcher : public QObject {
public:
    FakeDispatcher()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *peer = m_server.nextPendingConnection()) {
                m_peers << peer;
                connect(peer, &QTcpSocket::readyRead, this, [this, peer] { received += peer->readAll(); });
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    int connections() const { return int(m_peers.size()); }
    // Lines received so far, without their CR LF.
    QList<QByteArray> lines() const
    {
        QList<QByteArray> all = received.split('\n');
        all.removeLast();
        for (QByteArray &line : all)
            line.chop(1);
        return all;
    }
    void answer(const QByteArray &bytes)
    {
        m_peers.last()->write(bytes);
        m_peers.last()->flush();
    }
    void hangUp() { m_peers.last()->disconnectFromHost(); }

    QByteArray received;

private:
    QTcpServer m_server;
    QList<QTcpSocket *> m_peers;
};

// A local port nothing listens on.
inline quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

}  // namespace timetable::test
