#include "WeekGrid.h"

namespace timetable {

void WeekGrid::resizeAll(int rows, int columns)
{
    for (TSetkaMas &day : m_days) {
        day.SetkaMasUr.resize(rows, columns);
        day.SetkaMasKab.resize(rows, columns);
    }
}

}  // namespace timetable
