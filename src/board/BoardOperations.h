#pragma once

#include "Board.h"

#include "model/Counters.h"
#include "model/ReferenceData.h"
#include "model/WeekGrid.h"

namespace timetable {

// The class name as shown: upper case with capitals chosen, else lower case.
QString shownClassName(const QString &name, bool capitals);

// Brings the board in line with the classes and the lesson slots: surviving
// cells keep everything, new ones are empty; the seven weekdays of the grid take the same
// shape; the headers show the class names. Sets visibleClasses and builtLessonSlots.
void fitBoardToClasses(Board &board, WeekGrid &grid, const ReferenceData &reference,
                 TimetableCounters &counters, bool capitals);

// Empties every cell: no text, no teachers, unlocked, unmarked, black text, no gap marker;
// every row unfrozen; the memo empty. (The second-shift block is re-applied by the caller.)
void clearBoardCells(Board &board);

// Puts weekday `weekday` of the grid on the board (the cell part of putGridWeekdayOnBoard): subjects in
// black, rooms when withRooms, teacher lists empty, every box shown.
void fillBoardFromGrid(Board &board, const WeekGrid &grid, int weekday, bool withRooms);

// The board's subjects and rooms into weekday `weekday` of the grid; a subject of exactly one
// blank becomes empty on the board and in the grid.
void copyBoardToGrid(Board &board, WeekGrid &grid, int weekday);

// True when some subject or room of the board holds a character outside the permitted set.
bool boardHasForbiddenCharacters(const Board &board);

}  // namespace timetable
