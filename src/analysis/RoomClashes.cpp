/*
 * Finds room clashes slot by slot and colours the room text of clashing cells, and answers whether
 * a room is already used in a slot. Room entries hold one room or two separated by "/" (or a first
 * backslash); markRoomClashes resets every colour to black and then marks each slot on its own.
 */
#include "RoomClashes.h"

#include <QHash>
#include <QSet>

namespace timetable {

namespace {

QString withSlash(QString entry)
{
    // Only the first backslash is replaced: "12\14" becomes "12/14", and any later backslash
    // stays.
    const qsizetype backslash = entry.indexOf(QLatin1Char('\\'));
    if (backslash >= 0)
        entry[backslash] = QLatin1Char('/');
    return entry;
}

bool hasOwnDuplicate(const QStringList &rooms)
{
    // A cell like "12/12" uses its own room twice.
    return rooms.size() == 2 && rooms.at(0) == rooms.at(1);
}

// Two cells of a slot clash when the rooms of both together hold one number twice: a room
// they share, or a cell whose own two rooms are equal (which then clashes with every other
// cell of the slot that has a room). Counting per room gives the same cells as comparing
// every pair.
void markSlot(Board &board, int slot)
{
    const int classes = board.classCount();
    // Indexed by class column, so entry 0 stays unused.
    QList<QStringList> rooms(classes + 1);
    QHash<QString, int> columnsWithRoom;
    int withEntry = 0;
    int ownDuplicates = 0;
    for (int k = 1; k <= classes; ++k) {
        if (board.cell(slot, k).room.isEmpty())
            continue;
        ++withEntry;
        rooms[k] = roomsOfEntry(board.cell(slot, k).room);
        if (hasOwnDuplicate(rooms.at(k)))
            ++ownDuplicates;
        // A set, so a room named twice in one cell counts that column once; such cells are counted
        // in ownDuplicates instead.
        for (const QString &room : QSet<QString>(rooms.at(k).begin(), rooms.at(k).end()))
            ++columnsWithRoom[room];
    }
    // With fewer than two cells holding a room nothing can clash, and every room text stays black.
    if (withEntry < 2)
        return;
    for (int k = 1; k <= classes; ++k) {
        if (board.cell(slot, k).room.isEmpty())
            continue;
        const bool own = hasOwnDuplicate(rooms.at(k));
        // With cells "12/12", "14" and "15" in one slot all three turn red; with "12" and "12/14"
        // both turn red through room 12 counted in two columns.
        bool clash = own || ownDuplicates - (own ? 1 : 0) > 0;
        for (const QString &room : rooms.at(k))
            clash = clash || columnsWithRoom.value(room) >= 2;
        if (clash)
            board.setRoomColor(slot, k, kRed);
    }
}

bool roomTaken(const QString &entry, const QString &room)
{
    // With a slash, the room must be a whole part: "12/14" holds "14", but "1" matches neither "
    // 1/" nor "/1 ".
    const QString padded = QLatin1Char(' ') + withSlash(entry) + QLatin1Char(' ');
    if (padded.contains(QLatin1Char('/')))
        return padded.contains(QLatin1Char(' ') + room + QLatin1Char('/'))
            || padded.contains(QLatin1Char('/') + room + QLatin1Char(' '));
    return padded.contains(QLatin1Char(' ') + room + QLatin1Char(' '));
}

}  // namespace

QStringList roomsOfEntry(const QString &entry)
{
    const QString e = withSlash(entry);
    const qsizetype slash = e.indexOf(QLatin1Char('/'));
    // Without a slash the entry is one room, or no room when empty; "12/" gives just "12".
    if (slash < 0)
        return e.isEmpty() ? QStringList() : QStringList{e};
    QStringList rooms;
    for (const QString &part : {e.left(slash), e.mid(slash + 1)}) {
        if (!part.isEmpty())
            rooms << part;
    }
    return rooms;
}

void markRoomClashes(BoardContext &ctx)
{
    Board &board = ctx.board;
    Board::Batch batch(board);
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j)
            board.setRoomColor(i, j, kBlack);
    }
    // The colours are reset first, so clashes that no longer exist turn black.
    for (int i = 1; i <= board.slotCount(); ++i)
        markSlot(board, i);
}

bool roomTakenInSlot(const BoardContext &ctx, int slot, const QString &room)
{
    const Board &board = ctx.board;
    if (slot < 1 || slot > board.slotCount())
        return false;
    for (int j = 1; j <= board.classCount(); ++j) {
        const QString &entry = board.cell(slot, j).room;
        if (!entry.isEmpty() && roomTaken(entry, room))
            return true;
    }
    return false;
}

void pickRoom(BoardContext &ctx, CellPos cell, const QString &room)
{
    if (!ctx.board.contains(cell.slot, cell.classColumn))
        return;
    ctx.board.setRoom(cell.slot, cell.classColumn, room);
    // On the grid page the weekday in the grid store is updated too, so the pick survives
    // switching weekdays.
    if (ctx.onGridPage())
        ctx.grid.day(ctx.counters.gridWeekday).rooms.setCell(cell.slot, cell.classColumn, room);
    markRoomClashes(ctx);
}

}  // namespace timetable
