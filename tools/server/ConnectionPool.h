#pragma once

#include "ConnectionLimits.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>

class QTcpServer;
class QTcpSocket;

namespace timetable::schoolserver {

// The open connections of one port: no more than the limits at once, in all and from one
// address, and none longer than its time-out. A connection stops counting as soon as it is
// closed; its socket is deleted after.
class ConnectionPool : public QObject {
public:
    ConnectionPool(const ConnectionLimits &limits, int timeoutMs, QObject *parent = nullptr);

    // The next pending connection of the server; nothing when there is none or when the pool
    // is full for it, in which case the connection is closed at once.
    QTcpSocket *takeNext(QTcpServer &server);

    // Closes the connection after the given time, its replies written.
    static void closeAfter(QTcpSocket *socket, int delayMs);

private:
    int m_maxConnections;
    int m_maxPerAddress;
    int m_timeoutMs;
    int m_open = 0;
    QHash<QHostAddress, int> m_openFrom;
};

}  // namespace timetable::schoolserver
