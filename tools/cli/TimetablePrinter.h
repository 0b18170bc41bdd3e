#pragma once

#include <QList>
#include <QStringList>
#include <QTextStream>

namespace timetable {

// One day of lessons as a readable table: classes across, lesson slots down, the subject
// and under it the room of every cell, then the memo.
struct PrintedDay {
    QString title;
    QStringList classNames;
    QList<QStringList> subjects;  // [slot - 1][class - 1]
    QList<QStringList> rooms;     // [slot - 1][class - 1]
    QStringList memoLines;
};

void printDay(QTextStream &out, const PrintedDay &day);

}  // namespace timetable
