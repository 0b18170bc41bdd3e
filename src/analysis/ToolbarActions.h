#pragma once

#include "BoardContext.h"

#include "model/Result.h"

namespace timetable {

class Database;

// "Загрузить готовый шаблон": after the question, the weekday of the board's date is taken
// from the grid (with its rooms when the option says so) and everything is recomputed.
// Returns false when the user declined.
bool loadDayFromGrid(BoardContext &ctx);

// The save button: refuses forbidden characters; on the timetable page asks and writes the
// day file of the board's date, on the grid page asks and writes the whole grid.
// Returns false when nothing was saved.
bool saveBoard(BoardContext &ctx, const QString &programFolder, Database &db);

// The clear button: after the question the board is emptied (on the grid page the shown
// weekday of the grid in memory too). Nothing is deleted on disk.
bool clearBoard(BoardContext &ctx);

}  // namespace timetable
