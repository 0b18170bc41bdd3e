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

// Loads the day file of `date` onto the board by class name, converting an old-format file
// first, then recomputes everything the board shows. A file that cannot be read is refused with
// its message and the board is left as it was. With a database, the classes are read again
// first, so a class renamed since is matched by its new name; a file class the school lacks may
// be matched by the user to a class the file lacks. Returns the messages of what the file holds
// that the board does not show (empty when the day is shown whole).
Result<QStringList> loadDayFile(BoardContext &ctx, const QString &programFolder, const QDate &date,
                                Database *db = nullptr);

// Writes the board as the day file of the board's date and shows `message`; a failure is shown
// instead. A save that would write fewer classes or fewer slots with lessons than the stored
// file holds asks first (declined: nothing written, the reason returned); a stored file with
// classes or lessons the save drops is kept as a copy beside it.
Status saveDayFile(BoardContext &ctx, const QString &programFolder, const QString &message);

// The subject-lock list as the automatic locks say, applied to the whole board.
void applyAutomaticSubjectLocks(BoardContext &ctx);

// Everything the board shows recomputed after a load: teacher lists and clashes, room
// clashes, subject locks, shift limits, missing teachers, the second-shift block (when the
// load has not just applied it) and, when "окна" is on, the gaps.
enum class SecondShiftBlock { Reapply, AlreadyApplied };
void refreshAfterLoad(BoardContext &ctx, SecondShiftBlock block = SecondShiftBlock::Reapply);

}  // namespace timetable
