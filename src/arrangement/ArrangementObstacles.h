#pragma once

#include "CompactTimetable.h"
#include "ShiftWindows.h"

#include "analysis/BoardContext.h"

#include <QString>
#include <QStringList>

namespace timetable {

// What no arrangement of the day can get round, each told in Russian with the teacher, the
// classes and the lessons: two locked lessons of one teacher in one slot; a class whose lessons
// cannot stand as one unbroken block in its window (too many for it, or locked cells in the
// way); a teacher with more lessons than the slots the classes' day lengths, windows and locks
// leave them (no matching of the lessons to distinct slots). Empty when none is found; the
// check never refuses a day that can be arranged. classNames[c - 1] is the name of class c.
QStringList arrangementObstacles(const CompactTimetable &day, const ArrangementLimits &limits,
                                 const QStringList &classNames);

// The obstacles of the day on the board, with the limits its page shows.
QStringList boardObstacles(const BoardContext &ctx);

// The message that refuses a run: a first line, then the obstacles one a line.
QString obstaclesMessage(const QStringList &obstacles);

}  // namespace timetable
