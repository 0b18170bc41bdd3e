#pragma once

#include "Database.h"

#include "model/ReferenceData.h"
#include "model/WeekGrid.h"

namespace timetable {

// Changes of the schema and of several tables at once. Each runs in one transaction: all of
// it takes effect or none of it.

// Adds a class at the end of the class order and its column to "Nagruzka" and the grid
// tables. Returns the new class id.
Result<QString> addClass(Database &db, const QString &name);
// Drops the class's column everywhere and deletes its record.
Status removeClass(Database &db, const QString &classId);
// Exchanges the names of two classes and the contents of their columns in "Nagruzka" and
// every grid table; ids and columns stay where they are.
Status exchangeClasses(Database &db, const QString &firstId, const QString &secondId);
// Adds one empty record (a lesson slot) to a grid table. Returns its id.
Result<QString> addEmptyGridRecord(Database &db, const QString &table, const QStringList &classColumns);
// Adds a teacher with an empty load and the next colour. Returns the new teacher id.
Result<QString> addTeacher(Database &db, const QString &name, const QStringList &classColumns);
// Raises or lowers the number of grid records of every weekday from `from` to `to`: new
// records are empty, removed records are those whose ids the grid in memory holds.
Status changeGridRecordCount(Database &db, const WeekGrid &grid, int from, int to,
                             const QStringList &classColumns);
// Drops every class column, deletes every class and teacher; grid records, rooms, locked
// subjects and settings stay.
Status removeEverything(Database &db, const QStringList &classColumns);

}  // namespace timetable
