#pragma once

#include "BoardContext.h"

#include <QList>

namespace timetable {

// A lesson given to a teacher in a slot the teacher cannot teach in.
struct UnavailableLesson {
    int slot = 0;
    int classColumn = 0;
    QString teacher;
};

// The lessons of the board, read as weekday `weekday` of the grid, whose teacher (either name
// of the cell's list, compared whole) cannot teach in their slot; by slot, then class, then
// the list's order. A lesson with both teachers unavailable is listed for each.
QList<UnavailableLesson> unavailableLessons(const Board &board, const TeacherAvailability &availability, int weekday);

// Marks those lessons of the weekday shown on the grid page. A date's timetable is no weekday
// of the grid: on the timetable page no lesson is marked.
void markUnavailableLessons(BoardContext &ctx);

// What the marking of such a lesson means, for the help of the grid page.
QString unavailableLessonHelp();

}  // namespace timetable
