/*
 * Implements undo by comparison. takeSnapshot copies the user's work. changeBetween compares a
 * snapshot with the live context and yields a BoardChange holding both sides of each changed part.
 * mergedChanges folds two successive changes into one, and applyChange writes either side back
 * before refreshShownState recomputes the derived marking. Only what sameWork compares counts as a
 * cell change. A different board shape, or a different grid row count, yields no change at all,
 * and the caller must start over.
 */
#include "BoardChanges.h"

#include "analysis/Counts.h"
#include "analysis/Gaps.h"
#include "analysis/RoomClashes.h"
#include "analysis/TeacherClashes.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace timetable {

namespace {

// The entries of one grid table whose text differs; rows still shared are skipped unread.
void differingEntries(const StringTable &before, const StringTable &now, int weekday, bool room,
                      std::vector<BoardChange::GridEntry> &entries)
{
    // Only rows of `now` are walked; changeBetween has already checked that both tables have the
    // same row count.
    for (int r = 0; r < now.rowCount(); ++r) {
        if (before.row(r) == now.row(r))
            continue;
        const int columns = std::max(before.columnCount(r), now.columnCount(r));
        // Columns start at 1, so column 0 of a row is never recorded. The wider of the two rows
        // sets the range.
        for (int c = 1; c < columns; ++c) {
            QString was = before.cell(r, c);
            QString is = now.cell(r, c);
            if (was != is)
                entries.push_back({weekday, room, {r, c}, std::move(was), std::move(is)});
        }
    }
}

QList<bool> subjectLockTicks(const SubjectLockModel &model)
{
    QList<bool> ticks;
    ticks.reserve(model.count());
    for (int i = 0; i < model.count(); ++i)
        ticks << model.isChecked(i);
    return ticks;
}

}  // namespace

BoardSnapshot takeSnapshot(const BoardContext &ctx)
{
    const Board &board = ctx.board;
    BoardSnapshot s;
    s.slots = board.slotCount();
    // A negative class count is clamped to 0, giving an empty cell list instead of a negative
    // size.
    s.classes = std::max(0, board.classCount());
    s.cells.reserve(std::size_t(s.slots) * std::size_t(s.classes));
    for (int i = 1; i <= s.slots; ++i) {
        for (int j = 1; j <= s.classes; ++j)
            s.cells.push_back(board.cell(i, j));
    }
    s.frozen.reserve(std::size_t(s.slots));
    // Freeze flags are stored at index slot - 1.
    for (int i = 1; i <= s.slots; ++i)
        s.frozen.push_back(board.rowFrozen(i));
    s.memo = board.memo();
    // The whole weekly grid is copied with each snapshot, so grid edits can be told apart later.
    s.grid = ctx.grid;
    s.subjectLocks = subjectLockTicks(ctx.subjectLocks);
    s.gridWeekday = ctx.counters.gridWeekday;
    s.current = board.currentCell();
    return s;
}

bool sameWork(const BoardCell &a, const BoardCell &b)
{
    return a.subject == b.subject && a.room == b.room && a.teachers == b.teachers && a.style == b.style
        && a.lockLabel == b.lockLabel && a.subjectVisible == b.subjectVisible && a.roomVisible == b.roomVisible;
}

std::optional<BoardChange> changeBetween(const BoardSnapshot &before, const BoardContext &now)
{
    const Board &board = now.board;
    // A resized board cannot be compared cell by cell: nullopt tells the caller to start its
    // history again.
    if (before.slots != board.slotCount() || before.classes != std::max(0, board.classCount()))
        return std::nullopt;
    BoardChange change;
    for (int i = 1; i <= before.slots; ++i) {
        for (int j = 1; j <= before.classes; ++j) {
            const BoardCell &was = before.cell(i, j);
            const BoardCell &is = board.cell(i, j);
            if (!sameWork(was, is))
                change.cells.push_back({{i, j}, was, is});
        }
        // Only the old flag is recorded; applyChange takes its negation as the new one.
        if (before.frozen[std::size_t(i - 1)] != board.rowFrozen(i))
            change.frozen.push_back({i, before.frozen[std::size_t(i - 1)]});
    }
    if (before.memo != board.memo())
        change.memo = std::pair{before.memo, board.memo()};
    for (int d = 1; d <= kWeekdays; ++d) {
        const GridDay &was = before.grid.day(d);
        const GridDay &is = now.grid.day(d);
        // A grid weekday whose row count changed is treated like a resized board.
        if (was.subjects.rowCount() != is.subjects.rowCount() || was.rooms.rowCount() != is.rooms.rowCount())
            return std::nullopt;
        differingEntries(was.subjects, is.subjects, d, false, change.gridEntries);
        differingEntries(was.rooms, is.rooms, d, true, change.gridEntries);
    }
    const QList<bool> ticks = subjectLockTicks(now.subjectLocks);
    if (ticks != before.subjectLocks)
        change.subjectLocks = std::pair{before.subjectLocks, ticks};
    if (before.gridWeekday != now.counters.gridWeekday)
        change.gridWeekday = std::pair{before.gridWeekday, now.counters.gridWeekday};
    change.currentBefore = before.current;
    change.currentAfter = board.currentCell();
    return change;
}

// Cells are keyed by position. A cell keeps the first step's before and takes the second step's
// after. A cell changed A to B and then B to A ends as A to A and is dropped. The map also sorts
// the result by slot, then class.
BoardChange mergedChanges(const BoardChange &first, const BoardChange &second)
{
    BoardChange merged;
    std::map<std::pair<int, int>, BoardChange::Cell> cells;
    for (const BoardChange::Cell &c : first.cells)
        cells[{c.pos.slot, c.pos.classColumn}] = c;
    for (const BoardChange::Cell &c : second.cells) {
        auto [at, added] = cells.try_emplace({c.pos.slot, c.pos.classColumn}, c);
        if (!added)
            at->second.after = c.after;
    }
    for (auto &[pos, c] : cells) {
        if (!sameWork(c.before, c.after))
            merged.cells.push_back(std::move(c));
    }

    // Grid entries are keyed by weekday, room flag, slot and class, and follow the same rule. An
    // entry is dropped when its before and after texts are equal.
    std::map<std::tuple<int, bool, int, int>, BoardChange::GridEntry> entries;
    for (const BoardChange::GridEntry &e : first.gridEntries)
        entries[{e.weekday, e.room, e.pos.slot, e.pos.classColumn}] = e;
    for (const BoardChange::GridEntry &e : second.gridEntries) {
        auto [at, added] = entries.try_emplace({e.weekday, e.room, e.pos.slot, e.pos.classColumn}, e);
        if (!added)
            at->second.after = e.after;
    }
    for (auto &[key, e] : entries) {
        if (e.before != e.after)
            merged.gridEntries.push_back(std::move(e));
    }

    // A slot in only one step keeps that step's old flag. A slot in both steps is erased from the
    // map.
    std::map<int, bool> frozen;  // slot -> flag before
    for (const BoardChange::Frozen &f : first.frozen)
        frozen[f.slot] = f.before;
    for (const BoardChange::Frozen &f : second.frozen) {
        if (!frozen.erase(f.slot))  // flipped twice is no change
            frozen[f.slot] = f.before;
    }
    for (const auto &[slot, before] : frozen)
        merged.frozen.push_back({slot, before});

    // Chains two optional before/after pairs by taking the before of a and the after of b. For
    // example, memo X to Y and then Y to X gives nullopt, meaning no change.
    const auto join = [](const auto &a, const auto &b) -> std::remove_cvref_t<decltype(a)> {
        if (!a)
            return b;
        if (!b)
            return a;
        if (a->first == b->second)
            return std::nullopt;
        return std::pair{a->first, b->second};
    };
    merged.memo = join(first.memo, second.memo);
    merged.subjectLocks = join(first.subjectLocks, second.subjectLocks);
    merged.gridWeekday = join(first.gridWeekday, second.gridWeekday);
    merged.currentBefore = first.currentBefore;
    merged.currentAfter = second.currentAfter;
    return merged;
}

void applyChange(BoardContext &ctx, const BoardChange &change, ChangeSide side)
{
    const bool before = side == ChangeSide::Before;
    Board &board = ctx.board;
    Board::Batch batch(board);
    // Cells outside the current board are skipped, since the board may have been resized since the
    // change was recorded.
    for (const BoardChange::Cell &c : change.cells) {
        if (board.contains(c.pos.slot, c.pos.classColumn))
            board.setCell(c.pos.slot, c.pos.classColumn, before ? c.before : c.after);
    }
    for (const BoardChange::Frozen &f : change.frozen)
        board.setRowFrozen(f.slot, before ? f.before : !f.before);
    if (change.memo)
        board.setMemo(before ? change.memo->first : change.memo->second);
    for (const BoardChange::GridEntry &e : change.gridEntries) {
        GridDay &day = ctx.grid.day(e.weekday);
        (e.room ? day.rooms : day.subjects).setCell(e.pos.slot, e.pos.classColumn, before ? e.before : e.after);
    }
    if (change.subjectLocks) {
        const QList<bool> &ticks = before ? change.subjectLocks->first : change.subjectLocks->second;
        // Only as many ticks as both the record and the current list hold are set.
        for (int i = 0; i < std::min(int(ticks.size()), ctx.subjectLocks.count()); ++i)
            ctx.subjectLocks.setChecked(i, ticks.at(i));
    }
    if (change.gridWeekday)
        ctx.counters.gridWeekday = before ? change.gridWeekday->first : change.gridWeekday->second;
    const CellPos current = before ? change.currentBefore : change.currentAfter;
    // The current cell is restored only when it lies on the board.
    if (board.contains(current.slot, current.classColumn))
        board.setCurrentCell(current);
    refreshShownState(ctx);
}

void refreshShownState(BoardContext &ctx)
{
    Board &board = ctx.board;
    Board::Batch batch(board);
    const CellPos current = board.currentCell();
    // An empty selection marks by the focused cell's teachers, and Keep leaves teacher lists
    // unfilled.
    markTeachers(ctx, QString(), TeacherLists::Keep, current);
    markRoomClashes(ctx);
    markGaps(ctx, ctx.options.showGaps ? GapMarkers::Show : GapMarkers::Hide);
    updateShiftEnds(ctx);
    listLessonsWithoutTeacher(ctx);
    // The teacher label shows the current cell's list, or nothing when the current cell is off the
    // board.
    ctx.panels.teacherLabel = board.contains(current.slot, current.classColumn) ? board.cell(current).teachers : QString();
    ctx.panels.calloutCell.reset();
    // Callouts and weekday counts are reset rather than recomputed.
    ctx.panels.weekdayCounts.fill(0);
}

}  // namespace timetable
