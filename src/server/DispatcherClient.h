#pragma once

#include <QObject>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>

#include <vector>

namespace timetable {

// What a command was sent for: an exchange opened for the notes, or a request of the user
// (publication, withdrawal, deletion of a note). Their failures are told differently.
enum class CommandPurpose { Exchange, Request };

enum class LinkFailure {
    Unreachable,  // no connection within the connect time-out
    SendFailed,   // the connection broke while a command was written
    NoReply,      // nothing within the read time-out, or the server closed the connection first
    // Text came after the command, but none that ended the exchange, then the read time-out
    // passed or the server closed the connection.
    NoFinalReply,
};

// The TCP connection to the dispatcher. Nothing here blocks: connecting, writing and reading
// run on the event loop. Received text is taken every poll interval and handed on as one
// reply, so a reply that arrives within one interval counts as one text.
class DispatcherClient : public QObject {
    Q_OBJECT
public:
    static constexpr int kConnectTimeoutMs = 1000;
    static constexpr int kReadTimeoutMs = 1000;
    static constexpr int kPollIntervalMs = 200;

    explicit DispatcherClient(QObject *parent = nullptr);

    // A connection is open or being opened.
    bool busy() const { return m_socket.state() != QAbstractSocket::UnconnectedState; }
    bool polling() const { return m_poll.isActive(); }

    // Sends one command line, connecting to host:port first when no connection is open.
    void send(const QString &host, quint16 port, const QString &command, CommandPurpose purpose);
    // Closes the connection and stops polling; received and waiting text is dropped.
    void disconnectFromServer();

Q_SIGNALS:
    void replyReceived(const QString &text);
    void failed(CommandPurpose purpose, LinkFailure failure);

private:
    struct Command {
        QString text;
        CommandPurpose purpose;
    };

    void connected();
    void write(const Command &command);
    void poll();
    void fail(CommandPurpose purpose, LinkFailure failure);
    // The read time-out passed or the server closed the connection.
    void endWithoutFinalReply();

    QTcpSocket m_socket;
    QTimer m_connectDeadline;
    QTimer m_readDeadline;
    QTimer m_poll;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    std::vector<Command> m_waiting;  // written once the connection is open
    CommandPurpose m_lastPurpose = CommandPurpose::Exchange;
    bool m_textSinceCommand = false;  // since the last command was written
};

}  // namespace timetable
