/*
 * Collects the weekdays in a set, so a day counted both for its lessons and for the teacher's
 * blocked slots appears once. It then sorts them, because QSet keeps no order.
 */
#include "AvailabilityWeekdays.h"

#include <QSet>

#include <algorithm>

namespace timetable {

namespace {

bool hasLesson(const StringTable &subjects, int lessonSlots)
{
    // Rows past the table's last row are skipped even when lessonSlots is larger. Column 0 is left
    // out, and a cell of blanks alone is no lesson.
    for (int slot = 1; slot <= std::min(lessonSlots, subjects.rowCount() - 1); ++slot) {
        for (int c = 1; c < subjects.columnCount(slot); ++c) {
            if (!subjects.cell(slot, c).trimmed().isEmpty())
                return true;
        }
    }
    return false;
}

}  // namespace

QList<int> availabilityWeekdays(const WeekGrid &grid, int lessonSlots, const TeacherAvailability &availability,
                                const QString &teacher)
{
    QSet<int> weekdays;
    for (int d = 1; d <= kWeekdays; ++d) {
        if (hasLesson(grid.day(d).subjects, lessonSlots))
            weekdays.insert(d);
    }
    if (weekdays.isEmpty())
        weekdays = {1, 2, 3, 4, 5};
    // Lessons on days 1 and 3 and a blocked slot on day 6 give 1, 3, 6; with no lessons at all,
    // the same teacher gets 1 to 6.
    for (const TeacherAvailability::Slot &slot : availability.unavailableSlots(teacher))
        weekdays.insert(slot.weekday);
    QList<int> ordered(weekdays.begin(), weekdays.end());
    std::sort(ordered.begin(), ordered.end());
    return ordered;
}

}  // namespace timetable
