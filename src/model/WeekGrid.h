#pragma once

#include "NameTables.h"
#include "StringTable.h"

#include <array>

namespace timetable {

// One weekday of the grid. Row 0 is empty, row r is lesson slot r with the record id in
// column 0; column c >= 1 is class c.
struct GridDay {
    StringTable subjects;
    StringTable rooms;
};

// The weekly grid in memory (weekdays 1..7, 1 = Monday).
class WeekGrid {
public:
    GridDay &day(int weekday) { return m_days.at(weekday - 1); }
    const GridDay &day(int weekday) const { return m_days.at(weekday - 1); }

    // Every weekday re-sized to rows x columns, keeping what fits.
    void resizeAll(int rows, int columns);

    // The weekday as the database held it when last read or saved: saving writes only the
    // cells that differ from it, so that what another writer stored meanwhile stays.
    const GridDay &storedDay(int weekday) const { return m_stored.at(weekday - 1); }
    void markStored() { m_stored = m_days; }

private:
    std::array<GridDay, kWeekdays> m_days;
    std::array<GridDay, kWeekdays> m_stored;
};

}  // namespace timetable
