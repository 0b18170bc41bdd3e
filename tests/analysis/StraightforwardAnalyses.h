#pragma once

// The clash, room and gap analyses written the plain way, loop by loop in the order the
// board's rules describe them, on a plain array of cells. The program's own versions look
// things up in indexes to keep up with big boards; the tests check on many boards that both
// leave the same cells.

#include "analysis/BoardContext.h"

#include <optional>
#include <vector>

namespace timetable::test {

struct PlainBoard {
    int slots = 0;
    int classes = 0;
    std::vector<BoardCell> cells;

    static PlainBoard of(const Board &board);
    BoardCell &at(int slot, int klass) { return cells[std::size_t((slot - 1) * classes + klass - 1)]; }
    const BoardCell &at(int slot, int klass) const { return cells[std::size_t((slot - 1) * classes + klass - 1)]; }
};

// The colour number of the first load row with that name, 0 when there is none.
int plainUchCvet(const ReferenceData &reference, const QString &teacher);

// Reset, fill the missing teacher lists (reg = 1), then mark clashes or the selected teacher.
// Teacher names are compared whole.
void plainPoiskUchit(PlainBoard &board, const ReferenceData &reference, MarkingMode marking, const QString &uchitel,
                     int reg, std::optional<CellPos> focus);

// Room clashes of the whole board: every pair of cells of a slot whose rooms, collected
// together, hold one number twice.
void plainKabPoisk1(PlainBoard &board);
// 1 when the room is one of the rooms of a cell of the slot.
int plainKabPoisk2(const PlainBoard &board, int strok, const QString &kabinet);

// The idle run from slot n before the teacher's next lesson, -1 when none.
int plainPoiskur(const PlainBoard &board, int n, const QString &uch);
// Gap markers (rezim 1) or nothing (rezim 2); the total number of gap slots.
int plainOkna(PlainBoard &board, int rezim);

}  // namespace timetable::test
