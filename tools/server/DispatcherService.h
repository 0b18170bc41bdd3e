#pragma once

#include "DispatcherCommand.h"
#include "ServerSecrets.h"
#include "ServerStore.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace timetable::schoolserver {

// What the dispatcher sends back to one command line.
struct DispatcherReply {
    QByteArray text;
    // A refusal ends the conversation: the server reads nothing more on that connection.
    bool refusal = false;
};

// A command line read and its sender looked up: what is left is to check the password.
struct CommandToCheck {
    DispatcherCommand command;
    std::optional<QString> passwordHash;  // none when the login is unknown
};

// The dispatcher's side of the conversation in three steps: a command line is read and its
// sender looked up; the sender's password is checked (by whoever runs the check); the command
// is answered, and carried out on the store when the password was right.
class DispatcherService {
public:
    DispatcherService(ServerStore &store, quint16 notesPort) : m_store(store), m_notesPort(notesPort) {}

    // A refusal at once, or the command whose password is to be checked.
    std::variant<DispatcherReply, CommandToCheck> receive(const QString &line);
    PasswordCheck passwordCheck(const CommandToCheck &received) const;
    DispatcherReply answer(const CommandToCheck &received, bool passwordRight);

    static DispatcherReply refusal(const QString &message);

private:
    // After the sender's password was found right for its hash.
    DispatcherReply carryOut(const DispatcherCommand &command, const QString &passwordHash);
    DispatcherReply connectReply(const QString &login, const QString &passwordHash) const;
    DispatcherReply publish(const QString &rest);
    DispatcherReply withdraw(const QString &rest);
    DispatcherReply deleteNote(const QString &rest);

    ServerStore &m_store;
    quint16 m_notesPort;
    PasswordChecker m_passwords;
};

}  // namespace timetable::schoolserver
