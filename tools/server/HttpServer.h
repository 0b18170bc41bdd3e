#pragma once

#include "ConnectionLimits.h"
#include "ConnectionPool.h"
#include "LoginGate.h"
#include "WebService.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace timetable::schoolserver {

// The HTTP port: one request per connection, its head no longer than the limit; the body of a
// request is never read. A request with a login is answered once the login gate has checked it.
class HttpServer : public QObject {
public:
    HttpServer(WebService &service, LoginGate &gate, const ConnectionLimits &limits, QObject *parent = nullptr);

    bool listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

private:
    void accept();
    void readRequest(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const HttpResponse &response);

    WebService &m_service;
    LoginGate &m_gate;
    ConnectionLimits m_limits;
    // Before the server, whose sockets report to it when they go.
    ConnectionPool m_pool;
    QTcpServer m_server;
};

}  // namespace timetable::schoolserver
