#pragma once

#include "ServerStore.h"

#include "model/Result.h"

#include <QString>

namespace timetable::schoolserver {

enum class CommandKind { Connect, NotesQuery, Publish, Withdraw, DeleteNote };

// One command line split into its word, the sender's login and password, and the rest, which
// is read only after the sender has been let in.
struct DispatcherCommand {
    CommandKind kind = CommandKind::Connect;
    QString login;
    QString password;
    QString rest;
};

// A refusal's message when the word is unknown or the login and password cannot be told apart.
Result<DispatcherCommand> parseCommand(const QString &line);

// The rest of "publlDisp": organisation ";" date ";" timetable. The organisation may itself
// hold ";", so the date is the first ";dd.MM.yyyy;" in the text.
Result<Publication> parsePublication(const QString &rest);
// The rest of "pubdeDisp".
Result<QDate> parseDate(const QString &rest);
// The rest of "zameDDisp": five fields, each ended by \v.
Result<NoteKey> parseNoteKey(const QString &rest);

}  // namespace timetable::schoolserver
