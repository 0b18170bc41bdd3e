#include "NotesFile.h"

#include "DispatcherProtocol.h"

#include "model/DateText.h"

#include <QRegularExpression>

namespace timetable {

namespace {

// One leading character of any kind, then eight hexadecimal digits.
quint32 cardColour(const QString &field)
{
    bool ok = false;
    const quint32 colour = field.size() == 9 ? field.mid(1).toUInt(&ok, 16) : 0;
    return ok ? colour : kDefaultNoteColour;
}

}  // namespace

QString Note::key() const
{
    QString key;
    for (const QString &field : {date, time, login, second, author})
        key += field + kFieldSeparator;
    return key;
}

std::vector<Note> notesOfDate(const QString &file, const QDate &date)
{
    const QString wanted = dateText(date);
    std::vector<Note> notes;
    for (const QString &line : file.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        QStringList fields = line.split(kFieldSeparator);
        if (fields.size() < 2 || fields.first() != wanted)
            continue;
        // Every field is ended by the separator; fields the line lacks read as empty.
        while (fields.size() < 9)
            fields << QString();
        notes.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6],
                         cardColour(fields[7])});
    }
    return notes;
}

}  // namespace timetable
