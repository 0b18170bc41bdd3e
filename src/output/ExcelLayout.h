#pragma once

#include "ExportData.h"
#include "SheetModel.h"

namespace timetable {

// The worksheet of the day export: one table, both shifts in one table, or the two shifts in
// two tables one below the other; classes across or down as the options say.
SheetModel daySheet(const DayExportData &day);

// The worksheet "Сетка" of the grid export: the weekdays with lessons one below the other.
SheetModel gridSheet(const GridExportData &grid);

}  // namespace timetable
