#pragma once

// The clash, room and gap analyses written the plain way, loop by loop in the order the
// board's rules describe them, on a plain array of cells. The program's own versions look
// things up in indexes to keep up with big boards; the tests check on many boards that both
// leave the same cells.

#include "analysis/BoardContext.h"
#include "analysis/Gaps.h"
#include "analysis/TeacherClashes.h"

#include <optional>
#include <vector>

namespace timetable::test {

struct PlainBoard {
    int slots = 0;
    int classes = 0;
    std::vector<BoardCell> cells;

    static PlainBoard of(const Board &board);
    BoardCell &at(int slot, int classColumn) { return cells[std::size_t((slot - 1) * classes + classColumn - 1)]; }
    const BoardCell &at(int slot, int classColumn) const { return cells[std::size_t((slot - 1) * classes + classColumn - 1)]; }
};

// The colour number of the first load row with that name, 0 when there is none.
int plainTeacherColour(const ReferenceData &reference, const QString &teacher);

// Reset, fill the missing teacher lists when asked, then mark clashes or the selected teacher.
// Teacher names are compared whole.
void plainMarkTeachers(PlainBoard &board, const ReferenceData &reference, MarkingMode marking, const QString &teacher,
                       TeacherLists lists, std::optional<CellPos> focus);

// Room clashes of the whole board: every pair of cells of a slot whose rooms, collected
// together, hold one number twice.
void plainMarkRoomClashes(PlainBoard &board);
// True when the room is one of the rooms of a cell of the slot.
bool plainRoomTakenInSlot(const PlainBoard &board, int slot, const QString &room);

// The idle run from slot n before the teacher's next lesson, -1 when none.
int plainIdleRunFrom(const PlainBoard &board, int n, const QString &teacher);
// Gap markers hidden, shown or left alone; the total number of gap slots (0 when hidden).
int plainMarkGaps(PlainBoard &board, GapMarkers markers);

}  // namespace timetable::test
