#pragma once

#include "analysis/BoardContext.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

namespace timetable {

// What the user's work consists of at one moment: every cell of the board, the frozen
// slots, the memo, the weekly grid in memory, the ticks of "Заблокировать", the shown grid
// weekday and the current cell. Texts are shared, so a copy costs little.
struct BoardSnapshot {
    int slots = 0;
    int classes = 0;
    std::vector<BoardCell> cells;  // slot-major
    std::vector<bool> frozen;
    QStringList memo;
    WeekGrid grid;
    QList<bool> subjectLocks;
    int gridWeekday = 1;
    CellPos current;

    const BoardCell &cell(int slot, int classColumn) const
    {
        return cells[std::size_t(slot - 1) * std::size_t(classes) + std::size_t(classColumn - 1)];
    }
};

BoardSnapshot takeSnapshot(const BoardContext &ctx);

// Whether two cells hold the same work: texts, teachers and lock. The marking (fills, text
// colours, gap markers) is recomputed, not work of the user.
bool sameWork(const BoardCell &a, const BoardCell &b);

// One step: each changed part as it was before and after.
struct BoardChange {
    struct Cell {
        CellPos pos;
        BoardCell before;
        BoardCell after;
    };
    // A subject or room entry of the weekly grid in memory.
    struct GridEntry {
        int weekday = 1;
        bool room = false;
        CellPos pos;
        QString before;
        QString after;
    };
    struct Frozen {
        int slot = 0;
        bool before = false;
    };
    std::vector<Cell> cells;
    std::vector<GridEntry> gridEntries;
    std::vector<Frozen> frozen;  // slots whose freeze flag changed
    std::optional<std::pair<QStringList, QStringList>> memo;
    std::optional<std::pair<QList<bool>, QList<bool>>> subjectLocks;
    std::optional<std::pair<int, int>> gridWeekday;
    CellPos currentBefore;
    CellPos currentAfter;

    bool empty() const
    {
        return cells.empty() && gridEntries.empty() && frozen.empty() && !memo && !subjectLocks && !gridWeekday;
    }
};

// What the work of `now` changed against `before`; nullopt when the board's shape differs
// (the board was rebuilt, the change cannot be told cell by cell).
std::optional<BoardChange> changeBetween(const BoardSnapshot &before, const BoardContext &now);

// Two steps made one after the other, as one.
BoardChange mergedChanges(const BoardChange &first, const BoardChange &second);

// Puts the board back as it was before the step (Undo) or after it (Redo), and recomputes
// what the board shows as after the change: marking of the chosen mode, room clashes, gaps,
// shift limits and lessons without a teacher. Locks stay as recorded.
enum class ChangeSide { Before, After };
void applyChange(BoardContext &ctx, const BoardChange &change, ChangeSide side);

// What the board shows beside the work, recomputed for the work it holds now (after an undo,
// a redo or a restored copy): the same as applyChange does last.
void refreshShownState(BoardContext &ctx);

}  // namespace timetable
