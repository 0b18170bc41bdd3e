/*
 * Answers dispatcher commands in two steps: receive parses a line and looks up the sender's
 * password hash, giving a CommandToCheck, and once the caller has checked the password, answer
 * either refuses or carries out the command. Each reply is a protocol word followed by text, and
 * its refusal flag tells the caller to close the connection.
 */
#include "DispatcherService.h"

#include "DispatcherProtocol.h"
#include "ServerSecrets.h"

#include "model/DateText.h"

namespace timetable::schoolserver {

namespace {

DispatcherReply message(const QString &text)
{
    // Sent with refusal false, so the connection stays open for further commands.
    return DispatcherReply{protocol::wireBytes(protocol::kMessageReply) + text.toUtf8(),
                           false};
}

// A store that cannot be read or written is told to the editor's user and to the server's log.
DispatcherReply storeFailure(const Status &status)
{
    // The store's own message goes only to the server's log; the user sees a general one.
    qWarning("%s", qUtf8Printable(status.message()));
    return message(QStringLiteral("Сервер расписания не смог выполнить команду: ошибка его базы данных."));
}

}  // namespace

DispatcherReply DispatcherService::refusal(const QString &text)
{
    DispatcherReply reply = message(text);
    reply.refusal = true;
    return reply;
}

std::variant<DispatcherReply, CommandToCheck> DispatcherService::receive(const QString &line)
{
    const Result<DispatcherCommand> command = parseCommand(line);
    if (!command)
        return refusal(command.message());
    // An empty optional still goes on to the password check, and answer refuses it afterwards.
    const Result<std::optional<QString>> hash = m_store.passwordHash(command->login);
    if (!hash) {
        DispatcherReply failed = storeFailure(hash.status());
        // A store failure at this point closes the connection, unlike store failures in the
        // commands carried out later.
        failed.refusal = true;
        return failed;
    }
    return CommandToCheck{*command, *hash};
}

PasswordCheck DispatcherService::passwordCheck(const CommandToCheck &received) const
{
    return m_passwords.check(received.command.login, received.passwordHash, received.command.password);
}

DispatcherReply DispatcherService::answer(const CommandToCheck &received, bool passwordRight)
{
    // A wrong password and a missing hash get the same refusal word, which also ends the
    // connection.
    if (!passwordRight || !received.passwordHash)
        return DispatcherReply{protocol::wireBytes(protocol::kRefusedReply), true};
    m_passwords.remember(received.command.login, *received.passwordHash, received.command.password);
    return carryOut(received.command, *received.passwordHash);
}

DispatcherReply DispatcherService::carryOut(const DispatcherCommand &command, const QString &passwordHash)
{
    switch (command.kind) {
    case CommandKind::Connect:
        return connectReply(command.login, passwordHash);
    case CommandKind::NotesQuery:
        return DispatcherReply{protocol::wireBytes(protocol::kNotesReply), false};
    case CommandKind::Publish:
        return publish(command.rest);
    case CommandKind::Withdraw:
        return withdraw(command.rest);
    case CommandKind::DeleteNote:
        return deleteNote(command.rest);
    }
    // Reached only by a kind outside the enum.
    return refusal(QStringLiteral("Команда не принята."));
}

DispatcherReply DispatcherService::connectReply(const QString &login, const QString &passwordHash) const
{
    // Ten empty fields, of which only the notes port, the login and the notes password are filled;
    // with port 8080 the text begins "conec$8080$$$$$$$", then the login and the password, each
    // ended by '$'.
    QStringList fields(protocol::kConnectReplyFieldCount);
    fields[protocol::kNotesPortField - 1] = QString::number(m_notesPort);
    fields[protocol::kNotesLoginField - 1] = login;
    fields[protocol::kNotesPasswordField - 1] = notesPassword(m_store.serverKey(), login, passwordHash);
    QString text = protocol::kConnectReply;
    for (const QString &field : fields)
        text += field + QLatin1Char(protocol::kReplyFieldEnd);
    return DispatcherReply{text.toUtf8(), false};
}

DispatcherReply DispatcherService::publish(const QString &rest)
{
    const Result<Publication> publication = parsePublication(rest);
    // An unreadable rest is a refusal and closes the connection, while a store failure only sends
    // a message.
    if (!publication)
        return refusal(publication.message());
    if (const Status stored = m_store.publish(*publication); !stored)
        return storeFailure(stored);
    return message(QStringLiteral("Расписание на %1 опубликовано.").arg(dateText(publication->date)));
}

DispatcherReply DispatcherService::withdraw(const QString &rest)
{
    const Result<QDate> date = parseDate(rest);
    if (!date)
        return refusal(date.message());
    const Result<bool> removed = m_store.withdraw(*date);
    if (!removed)
        return storeFailure(removed.status());
    // Withdrawing a date that was never published is not an error: it gets a message, and the
    // connection stays open.
    if (!*removed)
        return message(QStringLiteral("Расписание на %1 не было опубликовано.").arg(dateText(*date)));
    return message(QStringLiteral("Публикация расписания на %1 отменена.").arg(dateText(*date)));
}

DispatcherReply DispatcherService::deleteNote(const QString &rest)
{
    const Result<NoteKey> key = parseNoteKey(rest);
    if (!key)
        return refusal(key.message());
    const Result<bool> removed = m_store.deleteNote(*key);
    if (!removed)
        return storeFailure(removed.status());
    // The same holds for a note that is already gone.
    if (!*removed)
        return message(QStringLiteral("Запись не найдена: возможно, ее уже удалили."));
    return message(QStringLiteral("Запись удалена."));
}

}  // namespace timetable::schoolserver
