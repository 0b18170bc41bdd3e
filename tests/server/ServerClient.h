#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>

#include <memory>

namespace timetable::test {

// A client of the server's ports. It waits with the event loop running, so a server in the
// same process keeps serving while the test waits for its answer.
class ServerClient {
public:
    // Connects to a port of this machine from the given loopback address.
    bool connectTo(quint16 port, const QHostAddress &from = QHostAddress(QHostAddress::LocalHost));
    void send(const QByteArray &bytes);
    // Whatever arrives within the time, once the first bytes are there and nothing more follows.
    QByteArray reply(int timeoutMs = 5000);
    // True when the server closes the connection within the time.
    bool closedWithin(int timeoutMs);
    bool isOpen() const;

private:
    std::unique_ptr<QTcpSocket> m_socket = std::make_unique<QTcpSocket>();
};

// Sends one command line and returns the reply.
QByteArray exchange(quint16 port, const QByteArray &line);

struct HttpReply {
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// The whole response to a request; the request is sent as given.
HttpReply httpRequest(quint16 port, const QByteArray &request);
HttpReply httpGet(quint16 port, const QByteArray &path, const QByteArray &authorization = {});
QByteArray basicAuthorization(const QString &login, const QString &password);

}  // namespace timetable::test
