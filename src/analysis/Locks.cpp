#include "Locks.h"

#include "TeacherClashes.h"

#include "model/TextRules.h"

namespace timetable {

QString clashLockQuestion()
{
    return QStringLiteral("Этот предмет имеет совпадение\rВсе равно заблокировать?");
}

QString subjectClashLockQuestion(const QString &subject)
{
    return QStringLiteral("Предмет ") + subject + QStringLiteral(" имеет совпадение") + QStringLiteral("\r")
        + QStringLiteral("Все равно заблокировать?");
}

void BlokUrYachejka(BoardContext &ctx, int i, int j)
{
    if (!ctx.board.contains(i, j))
        return;
    ctx.board.lockCell(i, j);
    ctx.board.setCurrentCell({i, j});
}

void RazBlokUrYachejka(BoardContext &ctx, int i, int j)
{
    if (!ctx.board.contains(i, j))
        return;
    ctx.board.unlockCell(i, j);
    ctx.board.setCurrentCell({i, j});
}

void BlokYach(BoardContext &ctx, int k1, int m1, int m2, int k2)
{
    Board::Batch batch(ctx.board);
    for (int i = std::max(k1, 1); i <= std::min(k2, ctx.board.slotCount()); ++i) {
        for (int j = std::max(m1, 1); j <= std::min(m2, ctx.board.classCount()); ++j) {
            if (ctx.board.cell(i, j).subject.isEmpty())
                ctx.board.lockCell(i, j);
        }
    }
}

void RazBlokYach(BoardContext &ctx, int k1, int m1, int m2, int k2)
{
    Board::Batch batch(ctx.board);
    for (int i = std::max(k1, 1); i <= std::min(k2, ctx.board.slotCount()); ++i) {
        for (int j = std::max(m1, 1); j <= std::min(m2, ctx.board.classCount()); ++j)
            ctx.board.unlockCell(i, j);
    }
}

void BlokUch(BoardContext &ctx, const QString &uch, int rez)
{
    Board &board = ctx.board;
    Board::Batch batch(board);
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            const BoardCell &c = board.cell(i, j);
            if (c.subject.isEmpty() || c.teachers.isEmpty())
                continue;
            const TeacherPair pair = splitTeacherList(c.teachers);
            if (pair.first != uch && pair.second != uch)
                continue;
            if (rez == 1)
                board.lockCell(i, j);
            else if (rez == 2)
                board.unlockCell(i, j);
        }
    }
}

namespace {
void applyToTeachersOf(BoardContext &ctx, int i, int j, int rez)
{
    if (!ctx.board.contains(i, j))
        return;
    const BoardCell c = ctx.board.cell(i, j);
    if (c.subject.isEmpty() || c.teachers.isEmpty())
        return;
    const TeacherPair pair = splitTeacherList(c.teachers);
    Board::Batch batch(ctx.board);
    if (!pair.first.isEmpty())
        BlokUch(ctx, pair.first, rez);
    if (!pair.second.isEmpty())
        BlokUch(ctx, pair.second, rez);
    ctx.board.setCurrentCell({i, j});
}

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

void BlokUrUchitel(BoardContext &ctx, int i, int j)
{
    applyToTeachersOf(ctx, i, j, 1);
}

void RazBlokUrUchitel(BoardContext &ctx, int i, int j)
{
    applyToTeachersOf(ctx, i, j, 2);
}

void BlokUchNach(BoardContext &ctx, int i, int j)
{
    if (!ctx.board.contains(i, j))
        return;
    switch (ctx.options.marking) {
    case MarkingMode::Clashes: {
        const BoardCell c = ctx.board.cell(i, j);
        if (c.subject.isEmpty() || c.teachers.isEmpty())
            return;
        if (someMarkedCellNamesTeachersOf(ctx.board, c) && !ctx.dialog.ask(clashLockQuestion()))
            return;
        BlokUrUchitel(ctx, i, j);
        return;
    }
    case MarkingMode::SelectedTeacher:
        if (someSlotHasTwoMarkedCells(ctx.board) && !ctx.dialog.ask(clashLockQuestion()))
            return;
        BlokUrUchitel(ctx, i, j);
        return;
    case MarkingMode::None:
        return;
    }
}

void CheckList(BoardContext &ctx, int ind, int y1, int odna_stroka, int y2)
{
    Board &board = ctx.board;
    Board::Batch batch(board);
    const int first = odna_stroka == -1 ? 0 : odna_stroka;
    const int last = odna_stroka == -1 ? ctx.subjectLocks.count() - 1 : odna_stroka;
    const int top = std::max(y1, 1);
    const int bottom = std::min(y2, board.slotCount());
    for (int x = first; x <= last && x < ctx.subjectLocks.count(); ++x) {
        if (x < 0)
            continue;
        const QString subject = ctx.subjectLocks.subject(x);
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
        if (ind == 1 && y1 <= y2) {
            bool clash = false;
            for (int i = top; i <= bottom && !clash; ++i) {
                for (int j = 1; j <= board.classCount() && !clash; ++j) {
                    const BoardCell &c = board.cell(i, j);
                    clash = c.subject == subject && c.marked() && c.subjectVisible;
                }
            }
            if (clash && !ctx.dialog.ask(subjectClashLockQuestion(subject))) {
                ctx.subjectLocks.setChecked(x, false);
                continue;
            }
        }
        for (int i = top; i <= bottom; ++i) {
            for (int j = 1; j <= board.classCount(); ++j) {
                const BoardCell &c = board.cell(i, j);
                if (c.subject == subject && !c.locked())
                    board.lockCell(i, j);
            }
        }
    }
}

void sCheckListBox1ChangeCheck(BoardContext &ctx, int row)
{
    if (ctx.subjectLocksActive)
        CheckList(ctx, 1, 1, row, ctx.counters.max_ur);
}

void sCheckListBox1Checked(BoardContext &ctx)
{
    for (int x = 0; x < ctx.subjectLocks.count(); ++x)
        ctx.subjectLocks.setChecked(x, false);
    for (int r = 0; r < ctx.blockedSubjects.rowCount(); ++r) {
        for (int x = 0; x < ctx.subjectLocks.count(); ++x) {
            if (ctx.subjectLocks.subject(x) == ctx.blockedSubjects.cell(r, 1))
                ctx.subjectLocks.setChecked(x, true);
        }
    }
}

void Zamoroz(BoardContext &ctx, int k)
{
    Board &board = ctx.board;
    if (ctx.arrangementRunning || k < 1 || k > board.slotCount())
        return;
    Board::Batch batch(board);
    const bool frozen = board.rowFrozen(k);
    if (!frozen) {
        bool clash = false;
        for (int j = 1; j <= board.classCount() && !clash; ++j)
            clash = board.cell(k, j).marked() && board.cell(k, j).subjectVisible;
        if (clash && !ctx.dialog.ask(clashLockQuestion()))
            return;
        for (int j = 1; j <= board.classCount(); ++j)
            board.lockCell(k, j);
        board.setRowFrozen(k, true);
    } else {
        for (int j = 1; j <= board.classCount(); ++j)
            board.unlockCell(k, j);
        board.setRowFrozen(k, false);
        CheckList(ctx, 0, k, -1, k);
        VtorayaSmenaBlok(ctx, 0);
    }
    // The selected-teacher marking follows the current cell, which a freeze does not move.
    PoiskUchit(ctx, QString(), 0, board.currentCell());
}

void VtorayaSmenaBlok(BoardContext &ctx, int ind)
{
    Board &board = ctx.board;
    if (board.classCount() <= 0 || board.slotCount() <= 0)
        return;
    Board::Batch batch(board);
    if (ind == 1) {
        RazBlokYach(ctx, 1, 1, board.classCount(), board.slotCount());
        if (ctx.subjectLocksActive)
            CheckList(ctx, 0, 1, -1, ctx.counters.max_ur);
    }
    const int x = ctx.counters.vt_sm_x;
    const int y = ctx.counters.vt_sm_y;
    if (x > 0 && y > 0)
        BlokYach(ctx, 1, x + 1, board.classCount(), y);
}

void unlockEverything(BoardContext &ctx)
{
    for (int x = 0; x < ctx.subjectLocks.count(); ++x)
        ctx.subjectLocks.setChecked(x, false);
    RazBlokYach(ctx, 1, 1, ctx.board.classCount(), ctx.board.slotCount());
}

}  // namespace timetable
