#pragma once

#include "BoardContext.h"

namespace timetable {

// ind = 1: marks room clashes on the whole board (room text red) and returns 0.
// ind = 2: returns 1 when `kabinet` is one of the rooms of some cell of slot `strok`, else 0.
// Any other ind does nothing and returns 0.
int KabPoisk(BoardContext &ctx, int ind, int strok, const QString &kabinet);

// The room numbers of a room entry: the first backslash counts as "/", two rooms are split
// at the first "/", empty parts are dropped.
QStringList roomsOfEntry(const QString &entry);

// A room picked from the free-room list for a cell: the room is written into the cell (and
// into the grid weekday on the grid page) and the room clashes are marked again.
void pickRoom(BoardContext &ctx, CellPos cell, const QString &room);

}  // namespace timetable
