#pragma once

#include "ConnectionLimits.h"
#include "ConnectionPool.h"
#include "DispatcherService.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace timetable::schoolserver {

// The dispatcher's TCP port: splits what arrives into command lines ended by LF (CR LF from
// the editor), answers each one, and closes connections that send too much, stay too long or
// were refused.
class DispatcherServer : public QObject {
public:
    DispatcherServer(DispatcherService &service, const ConnectionLimits &limits, QObject *parent = nullptr);

    bool listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

private:
    void accept();
    void readCommands(QTcpSocket *socket, int &answered);
    DispatcherReply replyTo(const QByteArray &line, int answered);
    void stopReading(QTcpSocket *socket);

    DispatcherService &m_service;
    ConnectionLimits m_limits;
    // Before the server, whose sockets report to it when they go.
    ConnectionPool m_pool;
    QTcpServer m_server;
};

}  // namespace timetable::schoolserver
