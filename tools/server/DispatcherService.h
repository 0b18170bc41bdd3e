#pragma once

#include "DispatcherCommand.h"
#include "ServerSecrets.h"
#include "ServerStore.h"

#include <QByteArray>
#include <QString>

namespace timetable::schoolserver {

// What the dispatcher sends back to one command line.
struct DispatcherReply {
    QByteArray text;
    // A refusal ends the conversation: the server reads nothing more on that connection.
    bool refusal = false;
};

// The dispatcher's side of the conversation: checks the sender's login and password, then
// carries the command out on the store.
class DispatcherService {
public:
    DispatcherService(ServerStore &store, quint16 notesPort) : m_store(store), m_notesPort(notesPort) {}

    DispatcherReply answer(const QString &line);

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
