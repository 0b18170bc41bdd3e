#pragma once

#include "storage/DayFile.h"

#include "model/ReferenceData.h"
#include "model/WeekGrid.h"

namespace timetable::test {

// A school of the largest size, whose day file and grid a saving program writes in two
// versions by turns.
inline constexpr int kSavedClasses = 200;
inline constexpr int kSavedSlots = 16;

// The day of version 0 or 1: every cell filled, different in each version.
DayFileContent savedDay(int version, const ReferenceData &reference);
// Every cell of every weekday of the grid set to that version.
void fillGrid(WeekGrid &grid, int version);
// The version every cell of the grid holds, or -1 when the grid is a mixture.
int gridVersion(const WeekGrid &grid);

}  // namespace timetable::test
