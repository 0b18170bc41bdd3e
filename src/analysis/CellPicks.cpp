#include "CellPicks.h"

#include "Counts.h"
#include "Gaps.h"
#include "Locks.h"
#include "TeacherClashes.h"

namespace timetable {

void pickSubject(BoardContext &ctx, CellPos cell, const QString &subject)
{
    Board &board = ctx.board;
    if (!board.contains(cell.slot, cell.klass))
        return;
    Board::Batch batch(board);
    board.setSubject(cell.slot, cell.klass, subject);
    board.setTeachers(cell.slot, cell.klass, QString());
    if (ctx.onGridPage()) {
        ctx.grid.Setka(ctx.counters.vibr_den_set).SetkaMasUr.setCell(cell.slot, cell.klass, subject);
        PodshetKolUr(ctx, subject, cell.slot, cell.klass);
    }
    PoiskUchit(ctx, QString(), 1, cell);
    const int item = ctx.subjectLocks.indexOf(subject);
    if (item >= 0)
        CheckList(ctx, 1, 1, item, ctx.counters.max_ur);
    ctx.panels.teacherLabel = board.cell(cell).teachers;
    if (ctx.options.showGaps)
        Okna(ctx, 1);
}

bool moveLessonToWeekday(BoardContext &ctx, CellPos source, int targetWeekday, std::optional<int> targetSlot,
                         bool targetTaken)
{
    if (!targetSlot) {
        ctx.dialog.inform(QStringLiteral("Выберите свободный урок"));
        return false;
    }
    if (targetTaken) {
        ctx.dialog.inform(QStringLiteral("Вы же видите, что тут занято"));
        return false;
    }
    Board &board = ctx.board;
    if (!board.contains(source.slot, source.klass) || targetWeekday < 1 || targetWeekday > kWeekdays
        || *targetSlot < 1 || *targetSlot > ctx.counters.max_ur)
        return false;
    const BoardCell &c = board.cell(source);
    TSetkaMas &target = ctx.grid.Setka(targetWeekday);
    target.SetkaMasUr.setCell(*targetSlot, source.klass, c.subject);
    target.SetkaMasKab.setCell(*targetSlot, source.klass, c.room);
    TSetkaMas &shown = ctx.grid.Setka(ctx.counters.vibr_den_set);
    shown.SetkaMasUr.setCell(source.slot, source.klass, QString());
    shown.SetkaMasKab.setCell(source.slot, source.klass, QString());

    Board::Batch batch(board);
    board.unlockCell(source.slot, source.klass);
    board.setSubject(source.slot, source.klass, QString());
    board.setRoom(source.slot, source.klass, QString());
    if (ctx.onGridPage())
        PodshetKolUr(ctx, QString(), source.slot, source.klass);
    return true;
}

}  // namespace timetable
