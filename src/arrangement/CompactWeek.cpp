/*
 * Sizes the cell array to days × slots × classes, with negative counts clamped to 0. Every cell
 * starts empty.
 */
#include "CompactWeek.h"

#include <algorithm>

namespace timetable {

CompactWeek::CompactWeek(std::vector<int> weekdays, int slots, int classes)
    : m_weekdays(std::move(weekdays)), m_slots(std::max(0, slots)), m_classes(std::max(0, classes))
{
    m_cells.resize(m_weekdays.size() * std::size_t(m_slots) * std::size_t(m_classes));
}

}  // namespace timetable
