#include "ConnectionPool.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <utility>

namespace timetable::schoolserver {

ConnectionPool::ConnectionPool(const ConnectionLimits &limits, int timeoutMs, QObject *parent)
    : QObject(parent), m_maxConnections(limits.maxConnections), m_maxPerAddress(limits.maxConnectionsPerAddress),
      m_timeoutMs(timeoutMs)
{
}

QTcpSocket *ConnectionPool::takeNext(QTcpServer &server)
{
    QTcpSocket *socket = server.nextPendingConnection();
    if (!socket)
        return nullptr;
    const QHostAddress peer = socket->peerAddress();
    if (m_open >= m_maxConnections || m_openFrom.value(peer) >= m_maxPerAddress) {
        socket->abort();
        socket->deleteLater();
        return nullptr;
    }
    ++m_open;
    ++m_openFrom[peer];
    // Only open connections count: a closed one is released at once, not when the event loop
    // gets round to deleting its socket, which on a busy server comes after the next connection.
    auto counted = std::make_shared<bool>(true);
    const auto release = [this, peer, counted] {
        if (!std::exchange(*counted, false))
            return;
        --m_open;
        // Addresses that have gone leave no entry behind.
        if (--m_openFrom[peer] == 0)
            m_openFrom.remove(peer);
    };
    connect(socket, &QAbstractSocket::stateChanged, this, [release](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::UnconnectedState)
            release();
    });
    connect(socket, &QObject::destroyed, this, release);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(m_timeoutMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    return socket;
}

void ConnectionPool::closeAfter(QTcpSocket *socket, int delayMs)
{
    QTimer::singleShot(delayMs, socket, [socket] {
        socket->disconnectFromHost();
        if (socket->state() == QAbstractSocket::UnconnectedState)
            socket->deleteLater();
    });
}

}  // namespace timetable::schoolserver
