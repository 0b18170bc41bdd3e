#pragma once

#include "ExportData.h"
#include "WordModel.h"

namespace timetable {

// The document of the day export: its day tables, each ending in the day memo.
WordDocumentModel dayDocument(const DayExportData &day);

// The document of the grid export: the weekdays with lessons in one or two tables.
WordDocumentModel gridDocument(const GridExportData &grid);

}  // namespace timetable
