#pragma once

#include "NameTables.h"
#include "StringTable.h"

#include <array>

namespace timetable {

// One weekday of the grid. Row 0 is empty, row r is lesson slot r with the record id in
// column 0; column c >= 1 is class c.
struct TSetkaMas {
    StringTable SetkaMasUr;   // subjects
    StringTable SetkaMasKab;  // rooms
};

// The weekly grid in memory (Setka[1..7], 1 = Monday).
class WeekGrid {
public:
    TSetkaMas &Setka(int weekday) { return m_days.at(weekday - 1); }
    const TSetkaMas &Setka(int weekday) const { return m_days.at(weekday - 1); }

    // Every weekday re-sized to rows x columns, keeping what fits.
    void resizeAll(int rows, int columns);

private:
    std::array<TSetkaMas, kWeekdays> m_days;
};

}  // namespace timetable
