#pragma once

#include "BoardContext.h"

#include <QStringList>

#include <optional>

namespace timetable {

// The keys the board reacts to; every other key is Other.
enum class EditKey { Other, F4, F5, F8, F9, Up, Down, Enter };

// After a key, a click or a drop: where the keyboard focus goes (the frame follows it), if
// anywhere. The view puts its editor there.
struct FocusTarget {
    CellPos cell;
    bool roomBox = false;
};

// A click on a subject box (subjectBox) or a room box: the frame moves there and the teacher
// label shows the cell's teachers; on the grid page a subject box click also counts the
// subject over the weekdays.
void clickCell(BoardContext &ctx, CellPos cell, bool subjectBox);
// A click on the lock picture of a locked cell: the frame moves there, the teacher label shows
// the cell's teachers, and the focus goes to the room box (the subject box is hidden).
FocusTarget clickLockPicture(BoardContext &ctx, CellPos cell);
// The pointer released on a room box: the teacher label shows its teachers.
void roomBoxReleased(BoardContext &ctx, CellPos cell);

// A key released in the subject box of `cell` whose text the board already holds: locks (F4,
// F5), marking modes (F8, F9), moving up and down over locked cells, the teacher list and the
// analyses when the text says so, and on the grid page the copy into the grid.
std::optional<FocusTarget> subjectKeyReleased(BoardContext &ctx, CellPos cell, EditKey key);
// The same for the room box: unlocks (F4, F5), moving up and down, room clashes, the grid copy.
std::optional<FocusTarget> roomKeyReleased(BoardContext &ctx, CellPos cell, EditKey key);

// The marking modes. chooseClashMarking and chooseSelectedTeacherMarking apply "совпадения" and
// "выбранного учителя" and focus `cell` when its subject box is shown; setMarkingMode is a click on a
// switch (the focus goes to cell (1, 1)).
std::optional<FocusTarget> chooseClashMarking(BoardContext &ctx, CellPos cell);
std::optional<FocusTarget> chooseSelectedTeacherMarking(BoardContext &ctx, CellPos cell);
std::optional<FocusTarget> setMarkingMode(BoardContext &ctx, MarkingMode mode);

// The subject pick list of a class: the subjects of every teacher's load in that class, in
// load order, each once.
QStringList subjectChoices(const BoardContext &ctx, int classColumn);
// The free-room pick list of a slot: the school's rooms that no class uses in that slot
// (split entries such as "12/14" included), in room order.
QStringList freeRooms(BoardContext &ctx, int slot);
// Its height: 20 when empty, 19 per room + 5, at most 190 (it scrolls from 11 rooms on).
int freeRoomListHeight(int rooms);
// Which side of the box a pick list opens: below when it fits in the window, else above.
bool pickListOpensBelow(int boxTopInWindow, int boxHeight, int listHeight, int windowHeight);
// Its width: at least `boxWidth`, wider when its longest entry needs `entriesWidth` to show
// whole, never wider than the window.
int pickListWidth(int boxWidth, int entriesWidth, int windowWidth);
// Its left edge in the window: under the box, moved left as far as it takes to stay inside
// the window (a list opened at the last column).
int pickListLeft(int boxLeftInWindow, int listWidth, int windowWidth);

// The slot a dragged lesson lands on: its box's top `boxY` in board pixels rounded to the
// nearest row (halves to even), kept within the slots; a locked target keeps the lesson in
// its own slot.
int dropSlot(const Board &board, CellPos dragged, double boxY);
// A lesson dropped on its own slot: the frame and the teacher label go to it (on the grid
// page its subject is counted over the weekdays) and the marking of the chosen mode is redone.
void dropOnOwnSlot(BoardContext &ctx, CellPos cell);
// The exchange after a drop from slot `source` to slot `target` of class `classColumn`: first what
// every drop does for the source (frame, teacher label, grid-page count), then subjects,
// lock states, fills, rooms and teacher lists change places (on the grid page in the grid
// too), then the marking, room clashes and gaps are redone. Returns where the focus goes
// (the target, unless it is locked).
std::optional<FocusTarget> exchangeLessons(BoardContext &ctx, int target, int source, int classColumn);

// The help text of the cell menu about lessons in two rooms.
QString splitRoomHelp();

}  // namespace timetable
