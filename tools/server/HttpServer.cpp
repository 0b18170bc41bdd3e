/*
 * Accepts HTTP connections through the connection pool and answers one request per socket. On each
 * readyRead, readRequest re-parses everything buffered so far through peek, which consumes
 * nothing, until the head is complete, malformed or too large. A request without a login is
 * answered at once; one with a login goes to the login gate, and its reply is written only when
 * the check ends. respond stops further reads, writes, and hands the socket to be closed.
 */
#include "HttpServer.h"

#include <QTcpSocket>

namespace timetable::schoolserver {

HttpServer::HttpServer(WebService &service, LoginGate &gate, const ConnectionLimits &limits, QObject *parent)
    : QObject(parent), m_service(service), m_gate(gate), m_limits(limits), m_pool(limits, limits.httpTimeoutMs)
{
    connect(&m_server, &QTcpServer::newConnection, this, &HttpServer::accept);
}

bool HttpServer::listen(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
}

void HttpServer::accept()
{
    // Loops until takeNext returns null.
    while (QTcpSocket *socket = m_pool.takeNext(m_server)) {
        // Enough to see the end of the longest head allowed, or that there is none.
        socket->setReadBufferSize(m_limits.maxRequestHeadBytes + 4);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { readRequest(socket); });
    }
}

void HttpServer::readRequest(QTcpSocket *socket)
{
    const RequestHead head = parseRequestHead(socket->peek(socket->bytesAvailable()), m_limits.maxRequestHeadBytes);
    switch (head.state) {
    case RequestHead::State::Incomplete:
        return;
    case RequestHead::State::Complete:
        break;
    case RequestHead::State::Malformed:
        respond(socket, plainResponse(400, QStringLiteral("Запрос не понят.")));
        return;
    case RequestHead::State::TooLarge:
        respond(socket, plainResponse(431, QStringLiteral("Заголовок запроса слишком длинный.")));
        return;
    }
    std::optional<LoginAttempt> login = m_service.login(head.request);
    if (!login) {
        respond(socket, m_service.respond(head.request, false));
        return;
    }
    // Later data must not start a second parse while the password check is pending.
    disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    const LoginSource source{login->login, socket->peerAddress()};
    // The request is copied into the callback, because head goes out of scope long before the gate
    // answers.
    m_gate.check(source, std::move(login->check), socket, [this, socket, request = head.request](bool right) {
        respond(socket, m_service.respond(request, right));
    });
}

void HttpServer::respond(QTcpSocket *socket, const HttpResponse &response)
{
    disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    socket->write(response.serialised());
    ConnectionPool::closeAfter(socket, 0);
}

}  // namespace timetable::schoolserver
