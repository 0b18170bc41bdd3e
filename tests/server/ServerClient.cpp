/*
 * These are test helpers that talk to the server over loopback TCP. ServerClient wraps one socket
 * for line commands and waits through QTest::qWaitFor, so a server in the same process keeps
 * running while the test waits. exchange does one connect, send and reply round. httpRequest sends
 * raw bytes, waits for the server to close the connection, then splits what came back into status,
 * head and body. httpGet builds a GET request on top of it, and basicAuthorization builds the
 * header value.
 */
#include "ServerClient.h"

#include <QHostAddress>
#include <QTest>

namespace timetable::test {

bool ServerClient::connectTo(quint16 port, const QHostAddress &from)
{
    // Binding first sets the address the server sees the connection come from. If binding fails,
    // the method returns false without trying to connect.
    if (!m_socket->bind(from))
        return false;
    m_socket->connectToHost(QHostAddress::LocalHost, port);
    // The result is true only if the socket reaches ConnectedState within 5 s.
    return QTest::qWaitFor([this] { return m_socket->state() == QAbstractSocket::ConnectedState; }, 5000);
}

void ServerClient::send(const QByteArray &bytes)
{
    m_socket->write(bytes);
}

QByteArray ServerClient::reply(int timeoutMs)
{
    QByteArray received;
    // If nothing arrives within timeoutMs, the result is an empty array.
    if (!QTest::qWaitFor([&] { return m_socket->bytesAvailable() > 0; }, timeoutMs))
        return received;
    // Let the rest of a reply that came in several packets arrive.
    while (m_socket->bytesAvailable() > 0) {
        received += m_socket->readAll();
        // The loop ends after a 50 ms wait brings no more bytes. A reply with a longer gap inside
        // it is cut at that gap.
        QTest::qWait(50);
    }
    return received;
}

bool ServerClient::closedWithin(int timeoutMs)
{
    return QTest::qWaitFor([this] { return m_socket->state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
}

bool ServerClient::isOpen() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

QByteArray exchange(quint16 port, const QByteArray &line)
{
    ServerClient client;
    // The text "not connected" goes into the reply, so an assertion on the reply fails with a
    // readable value.
    if (!client.connectTo(port))
        return "not connected";
    client.send(line + "\r\n");
    return client.reply();
}

HttpReply httpRequest(quint16 port, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    QByteArray received;
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] { received += socket.readAll(); });
    // On timeout the result is an empty HttpReply with status 0.
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000))
        return {};
    socket.write(request);
    // The server closes the connection after its response.
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 5000))
        return {};
    received += socket.readAll();
    HttpReply reply;
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    reply.head = received.left(headEnd);
    reply.body = headEnd < 0 ? QByteArray() : received.mid(headEnd + 4);
    // The status is the second space-separated word of the first line, so "HTTP/1.1 200 OK" gives
    // 200. With fewer than two words it is 0.
    const QList<QByteArray> statusLine = reply.head.left(reply.head.indexOf("\r\n")).split(' ');
    reply.status = statusLine.size() > 1 ? statusLine.at(1).toInt() : 0;
    return reply;
}

HttpReply httpGet(quint16 port, const QByteArray &path, const QByteArray &authorization)
{
    QByteArray request = "GET " + path + " HTTP/1.1\r\nHost: localhost\r\n";
    if (!authorization.isEmpty())
        request += "Authorization: " + authorization + "\r\n";
    // "Connection: close" asks the server to end the connection after its answer, which is what
    // httpRequest waits for.
    return httpRequest(port, request + "Connection: close\r\n\r\n");
}

QByteArray basicAuthorization(const QString &login, const QString &password)
{
    // For example, login "a" and password "b" give "a:b", which encodes to "Basic YTpi".
    return "Basic " + (login + QLatin1Char(':') + password).toUtf8().toBase64();
}

}  // namespace timetable::test
