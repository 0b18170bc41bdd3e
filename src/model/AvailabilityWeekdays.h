#pragma once

#include "TeacherAvailability.h"
#include "WeekGrid.h"

#include <QList>

namespace timetable {

// The weekdays a teacher's free days and lessons are chosen on, ascending: those of the grid
// with a lesson in slots 1..lessonSlots (Monday to Friday when the grid has none), and every
// weekday the teacher already has a slot taken away in, so that none is hidden.
QList<int> availabilityWeekdays(const WeekGrid &grid, int lessonSlots, const TeacherAvailability &availability,
                                const QString &teacher);

}  // namespace timetable
