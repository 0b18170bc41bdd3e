#pragma once

#include "ConnectionLimits.h"
#include "ConnectionPool.h"
#include "WebService.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace timetable::schoolserver {

// The HTTP port: one request per connection, its head no longer than the limit; the body of a
// request is never read.
class HttpServer : public QObject {
public:
    HttpServer(WebService &service, const ConnectionLimits &limits, QObject *parent = nullptr);

    bool listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

private:
    void accept();
    void readRequest(QTcpSocket *socket);

    WebService &m_service;
    ConnectionLimits m_limits;
    // Before the server, whose sockets report to it when they go.
    ConnectionPool m_pool;
    QTcpServer m_server;
};

}  // namespace timetable::schoolserver
