#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace timetable {

// One line of the notes file: eight fields, each ended by a vertical tab.
struct Note {
    QString date;      // dd.MM.yyyy
    QString time;
    QString login;     // of the author; part of the key only
    QString second;    // the second author field; part of the key only
    QString author;
    QString position;
    QString text;      // line breaks written as "<br>"
    quint32 colour = 0;  // AARRGGBB of the card

    // What names the note to the dispatcher: the first five fields, each + vertical tab.
    QString key() const;
};

// The colour of a card whose colour field cannot be read.
inline constexpr quint32 kDefaultNoteColour = 0xFF0061B0;

// The notes of one date in the order of the file's lines, the first line first. Lines of
// other dates are left out; a line without its date field is no note.
std::vector<Note> notesOfDate(const QString &file, const QDate &date);

}  // namespace timetable
