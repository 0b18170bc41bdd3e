#pragma once

#include "ConnectionLimits.h"
#include "ConnectionPool.h"
#include "DispatcherService.h"
#include "LoginGate.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <memory>
#include <variant>

class QTcpSocket;

namespace timetable::schoolserver {

// The dispatcher's TCP port: splits what arrives into command lines ended by LF (CR LF from
// the editor), answers them one after another, each password checked through the login gate,
// and closes connections that send too much, stay too long or were refused.
class DispatcherServer : public QObject {
public:
    DispatcherServer(DispatcherService &service, LoginGate &gate, const ConnectionLimits &limits,
                     QObject *parent = nullptr);

    bool listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

private:
    struct Conversation;

    void accept();
    void readCommands(QTcpSocket *socket, const std::shared_ptr<Conversation> &conversation);
    std::variant<DispatcherReply, CommandToCheck> receive(const QByteArray &line, int answered);
    void checkThenAnswer(QTcpSocket *socket, const std::shared_ptr<Conversation> &conversation,
                         const CommandToCheck &received);
    // False when the reply ended the conversation.
    bool reply(QTcpSocket *socket, const DispatcherReply &reply);
    void stopReading(QTcpSocket *socket);

    DispatcherService &m_service;
    LoginGate &m_gate;
    ConnectionLimits m_limits;
    // Before the server, whose sockets report to it when they go.
    ConnectionPool m_pool;
    QTcpServer m_server;
};

}  // namespace timetable::schoolserver
