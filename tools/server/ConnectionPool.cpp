#include "ConnectionPool.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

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
    connect(socket, &QObject::destroyed, this, [this, peer] {
        --m_open;
        // Addresses that have gone leave no entry behind.
        if (--m_openFrom[peer] == 0)
            m_openFrom.remove(peer);
    });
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
