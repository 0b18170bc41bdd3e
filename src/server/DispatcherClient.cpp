/*
 * Runs one dispatcher connection at a time on Qt's event loop. send writes at once on an open
 * connection, or else queues the command and opens one; connected then writes the queue. Each
 * write restarts the poll timer and the read deadline. Each poll hands on whatever decoded text
 * has come as one replyReceived, and the read deadline, restarted by each arrival, ends the
 * exchange once text stops. Every failure goes through fail, which closes the connection and
 * reports each distinct purpose once.
 */
#include "DispatcherClient.h"

#include "DispatcherProtocol.h"

#include <algorithm>
#include <utility>

namespace timetable {

DispatcherClient::DispatcherClient(QObject *parent) : QObject(parent)
{
    // Both deadlines fire once per start, while the poll repeats until disconnectFromServer stops
    // it.
    m_connectDeadline.setSingleShot(true);
    m_connectDeadline.setInterval(kConnectTimeoutMs);
    m_readDeadline.setSingleShot(true);
    m_readDeadline.setInterval(kReadTimeoutMs);
    m_poll.setInterval(kPollIntervalMs);
    connect(&m_socket, &QTcpSocket::connected, this, &DispatcherClient::connected);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
        // A failure while connecting ends the attempt at once; on an open connection the
        // next poll still takes what arrived before the connection broke.
        if (!m_waiting.empty() && m_socket.state() != QAbstractSocket::ConnectedState)
            fail(m_waiting.front().purpose, LinkFailure::Unreachable);
    });
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] { m_readDeadline.start(); });
    connect(&m_connectDeadline, &QTimer::timeout, this, [this] {
        if (!m_waiting.empty())
            fail(m_waiting.front().purpose, LinkFailure::Unreachable);
    });
    connect(&m_readDeadline, &QTimer::timeout, this, [this] {
        poll();
        // Polling first takes the text that came just before the time-out. The check then skips
        // the failure in three cases: that poll already ended the exchange, a handler of
        // replyReceived sent a new command (which restarts the read deadline), or a handler
        // disconnected.
        if (m_poll.isActive() && !m_readDeadline.isActive())
            endWithoutFinalReply();
    });
    connect(&m_poll, &QTimer::timeout, this, &DispatcherClient::poll);
}

void DispatcherClient::send(const QString &host, quint16 port, const QString &command, CommandPurpose purpose)
{
    if (m_socket.state() == QAbstractSocket::ConnectedState) {
        write({command, purpose});
        return;
    }
    m_waiting.push_back({command, purpose});
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        return;
    // Without this reset, a partial UTF-8 sequence left by an earlier connection would prefix the
    // new text.
    m_decoder.resetState();
    m_connectDeadline.start();
    m_socket.connectToHost(host, port);
}

void DispatcherClient::connected()
{
    m_connectDeadline.stop();
    const std::vector<Command> waiting = std::exchange(m_waiting, {});
    for (const Command &command : waiting) {
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            return;
        write(command);
    }
}

void DispatcherClient::write(const Command &command)
{
    m_lastPurpose = command.purpose;
    m_textSinceCommand = false;
    m_poll.start();
    const QByteArray line = commandLine(command.text);
    if (m_socket.write(line) != line.size()) {
        fail(command.purpose, LinkFailure::SendFailed);
        return;
    }
    m_readDeadline.start();
}

void DispatcherClient::poll()
{
    const QString text = m_decoder(m_socket.readAll());
    if (!text.isEmpty()) {
        m_textSinceCommand = true;
        Q_EMIT replyReceived(text);
    }
    // The server closed the connection without the reply that ends an exchange.
    if (m_poll.isActive() && m_socket.state() != QAbstractSocket::ConnectedState)
        endWithoutFinalReply();
}

void DispatcherClient::endWithoutFinalReply()
{
    fail(m_lastPurpose, m_textSinceCommand ? LinkFailure::NoFinalReply : LinkFailure::NoReply);
}

void DispatcherClient::fail(CommandPurpose purpose, LinkFailure failure)
{
    // Each purpose is told once, the given one first. With Exchange given and Request and Exchange
    // waiting, the signals go Exchange, then Request.
    std::vector<CommandPurpose> told{purpose};
    for (const Command &command : m_waiting) {
        if (std::find(told.begin(), told.end(), command.purpose) == told.end())
            told.push_back(command.purpose);
    }
    // Closing before the signals lets a handler send anew on a fresh connection.
    disconnectFromServer();
    for (CommandPurpose each : told)
        Q_EMIT failed(each, failure);
}

void DispatcherClient::disconnectFromServer()
{
    m_connectDeadline.stop();
    m_readDeadline.stop();
    m_poll.stop();
    m_waiting.clear();
    m_socket.abort();
    m_decoder.resetState();
}

}  // namespace timetable
