#pragma once

#include "BoardContext.h"

#include <QList>
#include <QPair>

namespace timetable {

// The number of cells whose teacher list names the teacher (cells without subject too).
int lessonsOfTeacherInDay(const Board &board, const QString &teacher);

// The rows of "Количество часов в день": every teacher of a cell with a subject, with the
// number of the teacher's cells, sorted by name in character-code order.
QList<QPair<QString, int>> teacherLessonCounts(const Board &board);

// How often the subject stands in that class on each weekday of the grid, into the weekday
// badges and the callout "Всего N" above cell (slot, classColumn). An empty subject hides the
// badges.
void countSubjectOverWeekdays(BoardContext &ctx, const QString &subject, int slot, int classColumn);

// The last slot with a subject of each shift: the first shift's over its classes (every class
// when the second shift is not in force), the second shift's counted from the shift's own
// first slot; 0 for a shift without lessons.
struct ShiftEnds {
    int first = 0;
    int second = 0;
};
ShiftEnds lastOccupiedSlots(const Board &board, const TimetableCounters &counters, bool secondShift);

// The last slot with a subject in any class; 0 on an empty board.
int lastOccupiedSlot(const Board &board);

// The last occupied slot of each shift into the two "максимум уроков" boxes.
void updateShiftEnds(BoardContext &ctx);

// Lists the lessons without a teacher, class by class, and starts or stops the blinking of
// the warning picture.
void listLessonsWithoutTeacher(BoardContext &ctx);

}  // namespace timetable
