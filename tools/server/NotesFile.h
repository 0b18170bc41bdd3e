#pragma once

#include "ServerStore.h"

#include "model/Result.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace timetable::schoolserver {

// What a staff member writes; checked and shaped into a note by makeNote.
struct NoteDraft {
    QString date;  // dd.MM.yyyy
    QString author;
    QString position;
    QString text;  // line breaks become "<br>"
    QString colour;  // AARRGGBB
};

// Refuses a draft whose date or colour is malformed or whose fields hold control characters
// other than line breaks in the text, which would break the notes file.
Result<Note> makeNote(const NoteDraft &draft, const QTime &time);

// The notes file in UTF-8: one line per note, eight fields each ended by \v, lines ended by
// CR LF. The second author field carries the note's id, which makes its key unique.
QByteArray notesFileText(const QList<Note> &notes);

}  // namespace timetable::schoolserver
