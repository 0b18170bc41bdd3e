#pragma once

#include "BoardContext.h"

#include "model/Result.h"

namespace timetable {

class Database;

// Puts weekday `weekday` of the grid on the board with or without its rooms, then re-applies
// the second-shift block. Nothing happens unless the board is on screen (the timetable or
// the grid page).
enum class GridRooms { Without, With };
void putGridWeekdayOnBoard(BoardContext &ctx, int weekday, GridRooms rooms);

// Empties the board: no lessons, no locks, no marking, no frozen rows, an empty memo; then
// the second-shift block.
void emptyBoard(BoardContext &ctx);

// Loads a day file (relative to the program folder) onto the board by class name, converting
// an old-format file first, then recomputes everything the board shows. A file that cannot
// be read is refused with its message and the board is left as it was. With a database, the
// classes are read again first, so a class renamed since is matched by its new name.
Status loadDayFile(BoardContext &ctx, const QString &programFolder, const QString &fileName, Database *db = nullptr);

// Writes the board as the day file and shows `message`; a failure is shown instead.
Status saveDayFile(BoardContext &ctx, const QString &programFolder, const QString &fileName, const QString &message);

// The subject-lock list as the automatic locks say, applied to the whole board.
void applyAutomaticSubjectLocks(BoardContext &ctx);

// Everything the board shows recomputed after a load: teacher lists and clashes, room
// clashes, subject locks, shift limits, missing teachers, the second-shift block (when the
// load has not just applied it) and, when "окна" is on, the gaps.
enum class SecondShiftBlock { Reapply, AlreadyApplied };
void refreshAfterLoad(BoardContext &ctx, SecondShiftBlock block = SecondShiftBlock::Reapply);

}  // namespace timetable
