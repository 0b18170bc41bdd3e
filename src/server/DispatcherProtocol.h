#pragma once

#include "analysis/BoardContext.h"
#include "board/Board.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace timetable {

// The field separator of the dispatcher's commands and of the notes file: vertical tab.
inline constexpr QChar kFieldSeparator = QChar(11);

// Who speaks to the dispatcher: the login and password of the settings page.
struct DispatcherLogin {
    QString login;
    QString password;
};

// "conecDisp": announces the client and asks for the notes service's data.
QString connectCommand(const DispatcherLogin &who);
// "zameVDisp": asks whether the notes may be read.
QString notesQueryCommand(const DispatcherLogin &who);
// "publlDisp": publishes the timetable text of the date for the organisation.
QString publishCommand(const DispatcherLogin &who, const QString &organisation, const QDate &date,
                       const QString &timetable);
// "pubdeDisp": withdraws the publication of the date.
QString withdrawCommand(const DispatcherLogin &who, const QDate &date);
// "zameDDisp": deletes the note with this key.
QString deleteNoteCommand(const DispatcherLogin &who, const QString &noteKey);

// One command as it goes on the wire: UTF-8 ended by CR LF.
QByteArray commandLine(const QString &command);

// The timetable text of a publication: every class header + "$", "||", then for each slot
// 1..lastSlot and each class its subject, room and teacher list, each + "$", and "|" after
// the row's last class. Slots beyond the board are left out.
QString publicationText(const Board &board, int lastSlot);
// The slots a publication of the board's page holds: up to the arrangement's last slot (the
// second shift's end when it is in force, else the first shift's), and at least up to the
// board's last lesson.
int publishedSlots(const BoardContext &ctx);
// The publication text of the board's page as it stands, slots 1..publishedSlots.
QString publicationText(const BoardContext &ctx);

// The data of the notes service that a "conec" reply carries: fields 2, 9 and 10.
struct NotesAccess {
    QString httpPort;
    QString login;
    QString password;
};

enum class ReplyKind {
    Message,     // "soobs" + a message for the user
    Connected,   // "conec" + the notes service's fields
    NotesReady,  // begins with "zameV"
    Refused,     // exactly "error": no rights on the server
    Other,       // anything else, ignored
};

struct DispatcherReply {
    ReplyKind kind = ReplyKind::Other;
    QString message;     // of a Message
    NotesAccess access;  // of Connected
};

// A received text read by the reply table, tested in its order.
DispatcherReply parseReply(const QString &text);

}  // namespace timetable
