#pragma once

#include "SheetModel.h"

#include "model/Result.h"

namespace timetable {

// Writes the worksheet as a workbook of one sheet at `path`; a failure says why.
Status writeWorkbook(const SheetModel &sheet, const QString &path);

}  // namespace timetable
