/*
 * Locks and unlocks board cells by cell, by rectangle, by teacher, by subject list, by frozen slot
 * and for the second-shift opening, asking the clash question where marked cells are involved.
 * Cells are addressed from 1 in both slots and classes, and every change that touches many cells
 * runs inside a Board::Batch. The subject lists' checks are changed only through setChecked, which
 * does not announce userToggled, so no change made here triggers subjectLockToggled again.
 */
#include "Locks.h"

#include "TeacherClashes.h"

#include "model/TextRules.h"

namespace timetable {

QString clashLockQuestion()
{
    // The two lines of the question are separated by "\r".
    return QStringLiteral("Этот предмет имеет совпадение\rВсе равно заблокировать?");
}

QString subjectClashLockQuestion(const QString &subject)
{
    return QStringLiteral("Предмет ") + subject + QStringLiteral(" имеет совпадение") + QStringLiteral("\r")
        + QStringLiteral("Все равно заблокировать?");
}

// Out-of-board positions are ignored, and the frame is not moved for them.
void lockLesson(BoardContext &ctx, int slot, int classColumn)
{
    if (!ctx.board.contains(slot, classColumn))
        return;
    ctx.board.lockCell(slot, classColumn);
    ctx.board.setCurrentCell({slot, classColumn});
}

void unlockLesson(BoardContext &ctx, int slot, int classColumn)
{
    if (!ctx.board.contains(slot, classColumn))
        return;
    ctx.board.unlockCell(slot, classColumn);
    ctx.board.setCurrentCell({slot, classColumn});
}

void lockEmptyCells(BoardContext &ctx, int firstSlot, int firstClass, int lastClass, int lastSlot)
{
    Board::Batch batch(ctx.board);
    // The rectangle is clamped to the board, so a range reaching past its edges only covers the
    // cells that exist.
    for (int i = std::max(firstSlot, 1); i <= std::min(lastSlot, ctx.board.slotCount()); ++i) {
        for (int j = std::max(firstClass, 1); j <= std::min(lastClass, ctx.board.classCount()); ++j) {
            // Only cells without a subject are locked; cells that hold lessons keep their lock
            // state.
            if (ctx.board.cell(i, j).subject.isEmpty())
                ctx.board.lockCell(i, j);
        }
    }
}

void unlockCells(BoardContext &ctx, int firstSlot, int firstClass, int lastClass, int lastSlot)
{
    Board::Batch batch(ctx.board);
    for (int i = std::max(firstSlot, 1); i <= std::min(lastSlot, ctx.board.slotCount()); ++i) {
        for (int j = std::max(firstClass, 1); j <= std::min(lastClass, ctx.board.classCount()); ++j)
            ctx.board.unlockCell(i, j);
    }
}

// Every cell of the board is visited; only cells with both a subject and a teacher list can match.
void lockTeacherLessons(BoardContext &ctx, const QString &teacher, LockChange change)
{
    Board &board = ctx.board;
    Board::Batch batch(board);
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            const BoardCell &c = board.cell(i, j);
            if (c.subject.isEmpty() || c.teachers.isEmpty())
                continue;
            const TeacherPair pair = splitTeacherList(c.teachers);
            // The match is exact against the first or second name, so a third name in the list, if
            // any, is not considered.
            if (pair.first != teacher && pair.second != teacher)
                continue;
            if (change == LockChange::Lock)
                board.lockCell(i, j);
            else
                board.unlockCell(i, j);
        }
    }
}

namespace {
// Locks or unlocks the whole week of each teacher named in the cell, first teacher then second.
void changeLocksOfTeachersOf(BoardContext &ctx, int slot, int classColumn, LockChange change)
{
    if (!ctx.board.contains(slot, classColumn))
        return;
    // The cell is copied rather than referenced, so the teacher names read stay fixed while
    // lockTeacherLessons changes cells of the board.
    const BoardCell c = ctx.board.cell(slot, classColumn);
    if (c.subject.isEmpty() || c.teachers.isEmpty())
        return;
    const TeacherPair pair = splitTeacherList(c.teachers);
    Board::Batch batch(ctx.board);
    if (!pair.first.isEmpty())
        lockTeacherLessons(ctx, pair.first, change);
    if (!pair.second.isEmpty())
        lockTeacherLessons(ctx, pair.second, change);
    ctx.board.setCurrentCell({slot, classColumn});
}

// Names are wrapped as ", name," and looked for in the list wrapped the same way, which matches
// whole names only: for "Ivanov" the list "Ivanova, Petrov" becomes ", Ivanova, Petrov," and does
// not contain ", Ivanov,".
bool someMarkedCellNamesTeachersOf(const Board &board, const BoardCell &cell)
{
    const TeacherPair pair = splitTeacherList(cell.teachers);
    QStringList wrapped;
    for (const QString &name : {pair.first, pair.second}) {
        if (!name.isEmpty())
            wrapped << QStringLiteral(", ") + name + QLatin1Char(',');
    }
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            const BoardCell &c = board.cell(i, j);
            if (!c.marked() || c.subject.isEmpty() || c.teachers.isEmpty())
                continue;
            const QString list = QStringLiteral(", ") + c.teachers + QLatin1Char(',');
            for (const QString &w : wrapped) {
                if (list.contains(w))
                    return true;
            }
        }
    }
    return false;
}

// Returns as soon as any slot reaches its second marked cell.
bool someSlotHasTwoMarkedCells(const Board &board)
{
    for (int i = 1; i <= board.slotCount(); ++i) {
        int marked = 0;
        for (int j = 1; j <= board.classCount(); ++j) {
            if (board.cell(i, j).marked() && ++marked >= 2)
                return true;
        }
    }
    return false;
}
}  // namespace

void lockTeachersOfCell(BoardContext &ctx, int slot, int classColumn)
{
    changeLocksOfTeachersOf(ctx, slot, classColumn, LockChange::Lock);
}

void unlockTeachersOfCell(BoardContext &ctx, int slot, int classColumn)
{
    changeLocksOfTeachersOf(ctx, slot, classColumn, LockChange::Unlock);
}

void lockTeachersOfCellAfterQuestion(BoardContext &ctx, int slot, int classColumn)
{
    if (!ctx.board.contains(slot, classColumn))
        return;
    // In clash marking the question depends on marked cells naming this cell's teachers; in
    // selected-teacher marking it depends on some slot holding two marked cells.
    switch (ctx.options.marking) {
    case MarkingMode::Clashes: {
        const BoardCell c = ctx.board.cell(slot, classColumn);
        if (c.subject.isEmpty() || c.teachers.isEmpty())
            return;
        if (someMarkedCellNamesTeachersOf(ctx.board, c) && !ctx.dialog.ask(clashLockQuestion()))
            return;
        lockTeachersOfCell(ctx, slot, classColumn);
        return;
    }
    case MarkingMode::SelectedTeacher:
        if (someSlotHasTwoMarkedCells(ctx.board) && !ctx.dialog.ask(clashLockQuestion()))
            return;
        lockTeachersOfCell(ctx, slot, classColumn);
        return;
    case MarkingMode::None:
        return;
    }
}

void applySubjectLocks(BoardContext &ctx, ClashQuestion question, int firstSlot, int item, int lastSlot)
{
    Board &board = ctx.board;
    Board::Batch batch(board);
    // kEverySubject spans items 0..count-1; any other item spans just itself, and an item beyond
    // the list or below zero makes the loop do nothing.
    const int first = item == kEverySubject ? 0 : item;
    const int last = item == kEverySubject ? ctx.subjectLocks.count() - 1 : item;
    const int top = std::max(firstSlot, 1);
    const int bottom = std::min(lastSlot, board.slotCount());
    for (int x = first; x <= last && x < ctx.subjectLocks.count(); ++x) {
        if (x < 0)
            continue;
        const QString subject = ctx.subjectLocks.subject(x);
        // An unchecked item unlocks its subject's cells in the slot range, but leaves frozen slots
        // and cells of the free style locked.
        if (!ctx.subjectLocks.isChecked(x)) {
            for (int i = top; i <= bottom; ++i) {
                if (board.rowFrozen(i))
                    continue;
                for (int j = 1; j <= board.classCount(); ++j) {
                    const BoardCell &c = board.cell(i, j);
                    if (c.subject == subject && c.style != kStyleFree)
                        board.unlockCell(i, j);
                }
            }
            continue;
        }
        // The question is asked at most once per item, and only when the range is not empty; a
        // clash is a cell of the subject that is both marked and visible.
        if (question == ClashQuestion::Ask && firstSlot <= lastSlot) {
            bool clash = false;
            for (int i = top; i <= bottom && !clash; ++i) {
                for (int j = 1; j <= board.classCount() && !clash; ++j) {
                    const BoardCell &c = board.cell(i, j);
                    clash = c.subject == subject && c.marked() && c.subjectVisible;
                }
            }
            if (clash && !ctx.dialog.ask(subjectClashLockQuestion(subject))) {
                // A refusal unchecks the item and leaves its cells as they were.
                ctx.subjectLocks.setChecked(x, false);
                continue;
            }
        }
        for (int i = top; i <= bottom; ++i) {
            for (int j = 1; j <= board.classCount(); ++j) {
                const BoardCell &c = board.cell(i, j);
                // Cells already locked are not locked again.
                if (c.subject == subject && !c.locked())
                    board.lockCell(i, j);
            }
        }
    }
}

void subjectLockToggled(BoardContext &ctx, int row)
{
    // Nothing happens while the subject locks are inactive; the toggled row is applied over slots
    // 1..lessonSlots with the question.
    if (ctx.subjectLocksActive)
        applySubjectLocks(ctx, ClashQuestion::Ask, 1, row, ctx.counters.lessonSlots);
}

void checkAutomaticSubjectLocks(BoardContext &ctx)
{
    // Every item is unchecked first, so only subjects named in column 1 of the blocked-subject
    // table end up checked.
    for (int x = 0; x < ctx.subjectLocks.count(); ++x)
        ctx.subjectLocks.setChecked(x, false);
    for (int r = 0; r < ctx.blockedSubjects.rowCount(); ++r) {
        for (int x = 0; x < ctx.subjectLocks.count(); ++x) {
            if (ctx.subjectLocks.subject(x) == ctx.blockedSubjects.cell(r, 1))
                ctx.subjectLocks.setChecked(x, true);
        }
    }
}

void toggleFrozenSlot(BoardContext &ctx, int slot)
{
    Board &board = ctx.board;
    // Freezing is refused while an arrangement runs and for slots outside the board.
    if (ctx.arrangementRunning || slot < 1 || slot > board.slotCount())
        return;
    Board::Batch batch(board);
    const bool frozen = board.rowFrozen(slot);
    if (!frozen) {
        // A slot is asked about when any of its cells is both marked and visible.
        bool clash = false;
        for (int j = 1; j <= board.classCount() && !clash; ++j)
            clash = board.cell(slot, j).marked() && board.cell(slot, j).subjectVisible;
        if (clash && !ctx.dialog.ask(clashLockQuestion()))
            return;
        for (int j = 1; j <= board.classCount(); ++j)
            board.lockCell(slot, j);
        board.setRowFrozen(slot, true);
    } else {
        // Unfreezing unlocks the whole slot, then restores the locks that other rules give it: the
        // checked subjects of this slot without a question, and the second-shift block without
        // unlocking anything else.
        for (int j = 1; j <= board.classCount(); ++j)
            board.unlockCell(slot, j);
        board.setRowFrozen(slot, false);
        applySubjectLocks(ctx, ClashQuestion::Skip, slot, kEverySubject, slot);
        blockSecondShiftOpening(ctx, ExistingLocks::Keep);
    }
    // The selected-teacher marking follows the current cell, which a freeze does not move.
    markTeachers(ctx, QString(), TeacherLists::Keep, board.currentCell());
}

// Rebuild clears every lock of the board and, when the subject locks are active, applies them
// again over slots 1..lessonSlots without questions.
void blockSecondShiftOpening(BoardContext &ctx, ExistingLocks existing)
{
    Board &board = ctx.board;
    if (board.classCount() <= 0 || board.slotCount() <= 0)
        return;
    Board::Batch batch(board);
    if (existing == ExistingLocks::Rebuild) {
        unlockCells(ctx, 1, 1, board.classCount(), board.slotCount());
        if (ctx.subjectLocksActive)
            applySubjectLocks(ctx, ClashQuestion::Skip, 1, kEverySubject, ctx.counters.lessonSlots);
    }
    // With firstShiftClasses 5, heldBackSlots 2 and 8 classes, the empty cells of classes 6 to 8
    // in slots 1 and 2 are locked; a zero in either counter locks nothing.
    const int x = ctx.counters.firstShiftClasses;
    const int y = ctx.counters.heldBackSlots;
    if (x > 0 && y > 0)
        lockEmptyCells(ctx, 1, x + 1, board.classCount(), y);
}

void unlockEverything(BoardContext &ctx)
{
    // The checks are cleared first, and then every cell is unlocked, those of frozen slots too.
    for (int x = 0; x < ctx.subjectLocks.count(); ++x)
        ctx.subjectLocks.setChecked(x, false);
    unlockCells(ctx, 1, 1, ctx.board.classCount(), ctx.board.slotCount());
}

}  // namespace timetable
