#pragma once

#include "model/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace timetable::schoolserver {

struct PublishedLesson {
    QString subject;
    QString room;
    QString teachers;
};

// A published day: the class headers across, one row of lessons per slot.
struct TimetableTable {
    QStringList classes;
    QList<QList<PublishedLesson>> rows;  // rows[slot][class]
};

// Reads the timetable text of a publication: each class header ended by "$", then "||", then
// per slot three fields ended by "$" for every class, the slot ended by "|". A text that does
// not follow this shape, or has more classes or slots than a board holds, is refused.
Result<TimetableTable> parseTimetable(const QString &text);

}  // namespace timetable::schoolserver
