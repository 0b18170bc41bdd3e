/*
 * Serves the dispatcher port: connections come from the pool, each gets its own Conversation, and
 * every readyRead runs readCommands, which takes whole lines, refuses bad ones in receive and
 * passes the rest to the login gate. While a password is being checked no further line is read;
 * the gate's callback answers and then resumes reading, so replies keep the order of the commands.
 * A refusal is written and the connection is closed after the linger time.
 */
#include "DispatcherServer.h"

#include <QStringDecoder>
#include <QTcpSocket>

#include <memory>
#include <optional>

namespace timetable::schoolserver {

namespace {

QByteArray withoutLineEnd(QByteArray line)
{
    // Strips every trailing CR and LF, so both "cmd\r\n" and "cmd\n" give "cmd".
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Nothing when the line is not UTF-8.
std::optional<QString> decodedLine(const QByteArray &line)
{
    // Each line is decoded on its own, with no decoder state carried over from the previous line.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(line);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

}  // namespace

// What one connection has been through so far.
struct DispatcherServer::Conversation {
    int answered = 0;
    // A command's password is being checked; the next line waits for its reply.
    bool checking = false;
};

DispatcherServer::DispatcherServer(DispatcherService &service, LoginGate &gate, const ConnectionLimits &limits,
                                   QObject *parent)
    : QObject(parent), m_service(service), m_gate(gate), m_limits(limits), m_pool(limits, limits.dispatcherTimeoutMs)
{
    connect(&m_server, &QTcpServer::newConnection, this, &DispatcherServer::accept);
}

bool DispatcherServer::listen(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
}

void DispatcherServer::accept()
{
    while (QTcpSocket *socket = m_pool.takeNext(m_server)) {
        // The line end of the longest command still fits.
        socket->setReadBufferSize(m_limits.maxCommandBytes + 2);
        auto conversation = std::make_shared<Conversation>();
        // The socket is the slot's context, so the slot goes with the socket; the captured pointer
        // keeps the Conversation alive as long as the slot exists.
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, conversation] { readCommands(socket, conversation); });
    }
}

std::variant<DispatcherReply, CommandToCheck> DispatcherServer::receive(const QByteArray &line, int answered)
{
    if (line.size() > m_limits.maxCommandBytes)
        return DispatcherService::refusal(QStringLiteral("Команда не принята: она слишком длинная."));
    // Each command checks a password, which is slow on purpose: one connection gets a few.
    if (answered >= m_limits.maxCommandsPerConnection)
        return DispatcherService::refusal(QStringLiteral("Команда не принята: слишком много команд за одно соединение."));
    const std::optional<QString> text = decodedLine(line);
    if (!text)
        return DispatcherService::refusal(QStringLiteral("Команда не принята: текст не в кодировке UTF-8."));
    return m_service.receive(*text);
}

void DispatcherServer::readCommands(QTcpSocket *socket, const std::shared_ptr<Conversation> &conversation)
{
    while (!conversation->checking && socket->canReadLine()) {
        // Post-increment: the first line is checked with 0, so with a limit of 16 the seventeenth
        // line is refused.
        const auto received = receive(withoutLineEnd(socket->readLine()), conversation->answered++);
        if (const auto *refused = std::get_if<DispatcherReply>(&received)) {
            if (!reply(socket, *refused))
                return;
            continue;
        }
        // This sets checking, so the loop ends after this line and later lines stay buffered until
        // the answer.
        checkThenAnswer(socket, conversation, std::get<CommandToCheck>(received));
    }
    // A full buffer without a line end.
    if (!conversation->checking && socket->bytesAvailable() > m_limits.maxCommandBytes) {
        // receive tests the length before anything else, so for this text it returns a refusal and
        // the variant holds a reply.
        socket->write(std::get<DispatcherReply>(receive(socket->readAll(), conversation->answered)).text);
        stopReading(socket);
    }
}

void DispatcherServer::checkThenAnswer(QTcpSocket *socket, const std::shared_ptr<Conversation> &conversation,
                                       const CommandToCheck &received)
{
    conversation->checking = true;
    const LoginSource source{received.command.login, socket->peerAddress()};
    // The socket is the receiver: a connection closed or timed out meanwhile is answered no more.
    m_gate.check(source, m_service.passwordCheck(received), socket, [this, socket, conversation, received](bool right) {
        conversation->checking = false;
        // The reply is written only while the socket is still connected; readCommands then takes
        // up the lines that arrived during the check.
        if (socket->state() == QAbstractSocket::ConnectedState && reply(socket, m_service.answer(received, right)))
            readCommands(socket, conversation);
    });
}

bool DispatcherServer::reply(QTcpSocket *socket, const DispatcherReply &reply)
{
    socket->write(reply.text);
    if (reply.refusal)
        stopReading(socket);
    return !reply.refusal;
}

void DispatcherServer::stopReading(QTcpSocket *socket)
{
    // Every readyRead connection of the socket is dropped, so nothing more is read while the
    // refusal lingers.
    disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    ConnectionPool::closeAfter(socket, m_limits.refusalLingerMs);
}

}  // namespace timetable::schoolserver
