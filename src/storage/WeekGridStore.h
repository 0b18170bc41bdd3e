#pragma once

#include "Database.h"

#include "model/ReferenceData.h"
#include "model/WeekGrid.h"

namespace timetable {

// Reads all seven weekdays of the grid from the database, replacing what was in memory.
Status loadWeekGrid(Database &db, WeekGrid &grid, const ReferenceData &reference);

// Writes the cells of every weekday, slots 1..lessonSlots and every class, that differ from what
// was last read or saved, in one transaction; cells left as they were are not written, so that
// what another writer stored meanwhile stays. A subject that is exactly one blank is stored as
// empty, in memory too.
Status saveWeekGrid(Database &db, WeekGrid &grid, const ReferenceData &reference, int lessonSlots);

// Every grid table holds at least lessonSlots records; missing ones (a damaged or hand-made
// database) are added empty. Returns how many records were added.
Result<int> ensureGridRecords(Database &db, int lessonSlots, const QStringList &classColumns);

// Every grid table holds exactly `count` records: missing ones are added empty, the last
// records beyond the count are deleted. Returns how many records were added or deleted.
Result<int> fitGridRecords(Database &db, int count, const QStringList &classColumns);

}  // namespace timetable
