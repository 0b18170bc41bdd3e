// Dragging a lesson within its class column: where it lands, and the exchange with the
// lesson it landed on.

#include "CellEditing.h"

#include "Counts.h"
#include "Gaps.h"
#include "RoomClashes.h"
#include "TeacherClashes.h"

#include <algorithm>
#include <cmath>

namespace timetable {

namespace {

constexpr double kSubjectBoxHeight = 20;

// Rounding to nearest with halves to even, whatever the floating-point environment says.
int roundHalfEven(double x)
{
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction < 0.5)
        return int(below);
    if (fraction > 0.5)
        return int(below) + 1;
    return std::fmod(below, 2.0) == 0 ? int(below) : int(below) + 1;
}

// What every release of a dragged lesson does for the cell it was taken from: the grid
// page's counts of its subject, its teachers in the label, the frame on it.
void lessonReleased(BoardContext &ctx, CellPos cell)
{
    const BoardCell &c = ctx.board.cell(cell);
    if (ctx.onGridPage())
        countSubjectOverWeekdays(ctx, c.subject, cell.slot, cell.classColumn);
    ctx.panels.teacherLabel = c.teachers;
    ctx.board.setCurrentCell(cell);
}

// The marking of the chosen mode; the selected teacher is the one of `cell`.
void redoMarking(BoardContext &ctx, CellPos cell)
{
    switch (ctx.options.marking) {
    case MarkingMode::SelectedTeacher:
        markTeachers(ctx, ctx.board.cell(cell).teachers, TeacherLists::Keep, cell);
        return;
    case MarkingMode::Clashes:
        markTeachers(ctx, QString(), TeacherLists::Keep, cell);
        return;
    case MarkingMode::None:
        return;
    }
}

// The cell at `into` takes over the lesson of `from`. The lock look travels with the lesson;
// text colours, room visibility and gap markers stay with the cell, the analyses redo them.
BoardCell withLessonOf(BoardCell into, const BoardCell &from)
{
    into.subject = from.subject;
    into.style = from.style;
    into.lockLabel = from.lockLabel;
    into.subjectVisible = from.subjectVisible;
    into.fill = from.fill;
    into.room = from.room;
    into.teachers = from.teachers;
    return into;
}

void exchangeGridEntries(StringTable &table, int target, int source, int classColumn)
{
    const QString targetText = table.cell(target, classColumn);
    table.setCell(target, classColumn, table.cell(source, classColumn));
    table.setCell(source, classColumn, targetText);
}

}  // namespace

int dropSlot(const Board &board, CellPos dragged, double boxY)
{
    if (board.slotCount() < 1 || !board.contains(dragged.slot, dragged.classColumn))
        return dragged.slot;
    const double h = kSubjectBoxHeight;
    const int slot = std::clamp(roundHalfEven((boxY - 10 + 2 * h) / (2 * h + 5)), 1, board.slotCount());
    return board.cell(slot, dragged.classColumn).locked() ? dragged.slot : slot;
}

void dropOnOwnSlot(BoardContext &ctx, CellPos cell)
{
    if (!ctx.board.contains(cell.slot, cell.classColumn))
        return;
    Board::Batch batch(ctx.board);
    lessonReleased(ctx, cell);
    redoMarking(ctx, cell);
}

std::optional<FocusTarget> exchangeLessons(BoardContext &ctx, int target, int source, int classColumn)
{
    Board &board = ctx.board;
    if (!board.contains(target, classColumn) || !board.contains(source, classColumn))
        return std::nullopt;
    Board::Batch batch(board);
    lessonReleased(ctx, {source, classColumn});

    const BoardCell targetCell = board.cell(target, classColumn);
    const BoardCell sourceCell = board.cell(source, classColumn);
    board.setCell(target, classColumn, withLessonOf(targetCell, sourceCell));
    board.setCell(source, classColumn, withLessonOf(sourceCell, targetCell));
    if (ctx.onGridPage()) {
        GridDay &day = ctx.grid.day(ctx.counters.gridWeekday);
        exchangeGridEntries(day.subjects, target, source, classColumn);
        exchangeGridEntries(day.rooms, target, source, classColumn);
    }
    updateShiftEnds(ctx);

    std::optional<FocusTarget> focus;
    const CellPos landed{target, classColumn};
    if (board.cell(landed).subjectVisible) {
        board.setCurrentCell(landed);
        focus = FocusTarget{landed, false};
    }
    redoMarking(ctx, landed);
    markRoomClashes(ctx);
    if (ctx.options.showGaps)
        markGaps(ctx, GapMarkers::Show);
    return focus;
}

}  // namespace timetable
