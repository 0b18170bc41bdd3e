#pragma once

#include <QByteArray>
#include <QLatin1StringView>

#include <cstddef>

// The wire format the editor speaks with the dispatcher. Every command is one UTF-8 line ended
// by CR LF; every reply is sent in one piece without a line end.
namespace timetable::schoolserver::protocol {

// Commands: the word, then the fields.
inline constexpr QLatin1StringView kConnect("conecDisp");       // login ";" password
inline constexpr QLatin1StringView kNotesQuery("zameVDisp");    // login ";" password ";"
inline constexpr QLatin1StringView kPublish("publlDisp");       // login \v password \v organisation ";" date ";" timetable
inline constexpr QLatin1StringView kWithdraw("pubdeDisp");      // login \v password \v date
inline constexpr QLatin1StringView kDeleteNote("zameDDisp");    // login \v password \v note key
inline constexpr qsizetype kCommandWordLength = 9;

// Replies.
inline constexpr QLatin1StringView kMessageReply("soobs");       // followed by a message for the user
inline constexpr QLatin1StringView kConnectReply("conec");       // followed by fields, each ended by "$"
inline constexpr QLatin1StringView kNotesReply("zameV");         // the notes may be read now
inline constexpr QLatin1StringView kRefusedReply("error");       // wrong login or password

// Separators.
inline constexpr char kLoginSeparator = ';';       // login and password of "conecDisp" and "zameVDisp"
inline constexpr char kFieldSeparator = '\v';      // fields of the other commands and of the notes file
inline constexpr char kPublicationSeparator = ';'; // organisation, date and timetable of "publlDisp"
inline constexpr char kReplyFieldEnd = '$';        // ends each field of the "conec" reply
inline constexpr char kTimetableFieldEnd = '$';    // ends each field of a published timetable
inline constexpr QLatin1StringView kTimetableHeaderEnd("||");  // after the class headers
inline constexpr char kTimetableRowEnd = '|';      // after each lesson row

// The "conec" reply's fields that the editor reads (counted from 1).
inline constexpr int kConnectReplyFieldCount = 10;
inline constexpr int kNotesPortField = 2;
inline constexpr int kNotesLoginField = 9;
inline constexpr int kNotesPasswordField = 10;

// The notes file: eight fields per note, each ended by \v, lines ended by CR LF.
inline constexpr QLatin1StringView kNotesPath("/zametki/data.ini");
inline constexpr int kNoteKeyFieldCount = 5;
inline constexpr QLatin1StringView kNoteLineEnd("\r\n");
inline constexpr QLatin1StringView kNoteLineBreak("<br>");

// A protocol word as the bytes sent.
inline QByteArray wireBytes(QLatin1StringView word)
{
    return QByteArray(word.data(), word.size());
}

// A command line longer than this is refused unread.
inline constexpr qsizetype kMaxCommandBytes = 1024 * 1024;

}  // namespace timetable::schoolserver::protocol
