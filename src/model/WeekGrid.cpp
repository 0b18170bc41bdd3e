/*
 * Gives every weekday's subject and room tables the new size, keeping their contents as
 * StringTable::resize allows; the stored copies are left as they are.
 */
#include "WeekGrid.h"

namespace timetable {

void WeekGrid::resizeAll(int rows, int columns)
{
    for (GridDay &day : m_days) {
        day.subjects.resize(rows, columns);
        day.rooms.resize(rows, columns);
    }
}

}  // namespace timetable
