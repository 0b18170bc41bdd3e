/*
 * Applies picks from the cell pick lists to one board cell. pickSubject writes the chosen subject
 * into the board cell and, on the grid page, into the shown grid weekday, then reruns the checks
 * that depend on subjects: shift ends, teacher marking, the subject's lock and gaps.
 * moveLessonToWeekday copies a lesson into another weekday of the grid and clears it from the
 * shown weekday and from the board. Both hold a Board::Batch from before their first board change
 * until they return.
 */
#include "CellPicks.h"

#include "Counts.h"
#include "Gaps.h"
#include "Locks.h"
#include "TeacherClashes.h"

namespace timetable {

void pickSubject(BoardContext &ctx, CellPos cell, const QString &subject)
{
    Board &board = ctx.board;
    // A cell outside the board leaves the board, the grid and the panels untouched.
    if (!board.contains(cell.slot, cell.classColumn))
        return;
    Board::Batch batch(board);
    board.setSubject(cell.slot, cell.classColumn, subject);
    // The old teacher list is cleared so that markTeachers with FillMissing builds the list for
    // the new subject.
    board.setTeachers(cell.slot, cell.classColumn, QString());
    if (ctx.onGridPage()) {
        // The grid is written before the count, because countSubjectOverWeekdays reads the grid,
        // not the board.
        ctx.grid.day(ctx.counters.gridWeekday).subjects.setCell(cell.slot, cell.classColumn, subject);
        countSubjectOverWeekdays(ctx, subject, cell.slot, cell.classColumn);
    }
    // Runs after setSubject, because the shift ends are taken from the board's subjects.
    updateShiftEnds(ctx);
    markTeachers(ctx, QString(), TeacherLists::FillMissing, cell);
    // indexOf gives -1 for a subject without a lock entry, and then no lock is applied.
    const int item = ctx.subjectLocks.indexOf(subject);
    if (item >= 0)
        applySubjectLocks(ctx, ClashQuestion::Ask, 1, item, ctx.counters.lessonSlots);
    // Read only after markTeachers has filled the cell's teacher list.
    ctx.panels.teacherLabel = board.cell(cell).teachers;
    if (ctx.options.showGaps)
        markGaps(ctx, GapMarkers::Show);
}

bool moveLessonToWeekday(BoardContext &ctx, CellPos source, int targetWeekday, std::optional<int> targetSlot,
                         bool targetTaken)
{
    // The two refusals are checked in this order, so a missing slot is reported even when the
    // target is taken.
    if (!targetSlot) {
        ctx.dialog.inform(QStringLiteral("Выберите свободный урок"));
        return false;
    }
    if (targetTaken) {
        ctx.dialog.inform(QStringLiteral("Вы же видите, что тут занято"));
        return false;
    }
    Board &board = ctx.board;
    if (!board.contains(source.slot, source.classColumn) || targetWeekday < 1 || targetWeekday > kWeekdays
        || *targetSlot < 1 || *targetSlot > ctx.counters.lessonSlots)
        return false;
    // `c` refers to the source cell itself, so its subject and room are copied into the grid
    // before the lines below clear them.
    const BoardCell &c = board.cell(source);
    GridDay &target = ctx.grid.day(targetWeekday);
    target.subjects.setCell(*targetSlot, source.classColumn, c.subject);
    target.rooms.setCell(*targetSlot, source.classColumn, c.room);
    GridDay &shown = ctx.grid.day(ctx.counters.gridWeekday);
    shown.subjects.setCell(source.slot, source.classColumn, QString());
    shown.rooms.setCell(source.slot, source.classColumn, QString());

    Board::Batch batch(board);
    board.unlockCell(source.slot, source.classColumn);
    board.setSubject(source.slot, source.classColumn, QString());
    board.setRoom(source.slot, source.classColumn, QString());
    updateShiftEnds(ctx);
    if (ctx.onGridPage())
        countSubjectOverWeekdays(ctx, QString(), source.slot, source.classColumn);
    return true;
}

}  // namespace timetable
