#pragma once

#include "BoardContext.h"

namespace timetable {

// Marks the room clashes of the whole board: the room text of every clashing cell red, every
// other room text black.
void markRoomClashes(BoardContext &ctx);

// True when `room` is one of the rooms of some cell of that slot.
bool roomTakenInSlot(const BoardContext &ctx, int slot, const QString &room);

// The room numbers of a room entry: the first backslash counts as "/", two rooms are split
// at the first "/", empty parts are dropped.
QStringList roomsOfEntry(const QString &entry);

// A room picked from the free-room list for a cell: the room is written into the cell (and
// into the grid weekday on the grid page) and the room clashes are marked again.
void pickRoom(BoardContext &ctx, CellPos cell, const QString &room);

}  // namespace timetable
