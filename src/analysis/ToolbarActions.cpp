#include "ToolbarActions.h"

#include "BoardLoading.h"
#include "Counts.h"

#include "board/BoardOperations.h"
#include "model/DateText.h"
#include "model/NameTables.h"
#include "model/TextRules.h"
#include "storage/Database.h"
#include "storage/WeekGridStore.h"

namespace timetable {

bool loadDayFromGrid(BoardContext &ctx)
{
    const QString question = QStringLiteral("Загрузить расписание на ") + day2(ctx.date) + QStringLiteral(" из сетки?")
        + QStringLiteral("\r\n") + QStringLiteral("Несохраненные данные будут удалены.");
    if (!ctx.dialog.ask(question))
        return false;
    Board::Batch batch(ctx.board);
    SetkaZapol(ctx, NumDnya(day(ctx.date)), ctx.options.roomsFromGrid ? 1 : 0);
    ctx.board.setMemo({});
    refreshAfterLoad(ctx, SecondShiftBlock::AlreadyApplied);
    return true;
}

bool saveBoard(BoardContext &ctx, const QString &programFolder, Database &db)
{
    if (boardHasForbiddenCharacters(ctx.board)) {
        ctx.dialog.inform(QStringLiteral("Содержатся запрещенные символы.\r") + soobZapretSimv(), MessageKind::Error);
        return false;
    }
    if (ctx.page == Page::Grid) {
        if (!ctx.dialog.ask(QStringLiteral("Сохранить сетку?")))
            return false;
        copyBoardToGrid(ctx.board, ctx.grid, ctx.counters.vibr_den_set);
        const Status saved = SetkaSave(db, ctx.grid, ctx.reference, ctx.counters.max_ur);
        if (!saved) {
            ctx.dialog.inform(saved.message(), MessageKind::Error);
            return false;
        }
        ctx.dialog.inform(QStringLiteral("Данные сохранены"));
        return true;
    }
    const QString weekday = day2(ctx.date);
    if (!ctx.dialog.ask(QStringLiteral("Сохранить расписание на ") + weekday + QStringLiteral("?")))
        return false;
    return RaspSave(ctx, programFolder, dayFileName(ctx.date),
                    QStringLiteral("Расписание на ") + weekday + QStringLiteral(" успешно сохранено"))
        .ok();
}

bool clearBoard(BoardContext &ctx)
{
    if (!ctx.dialog.ask(QStringLiteral("Несохраненные данные будут удалены.\r\nОчистить?")))
        return false;
    RaspClear(ctx);
    if (ctx.page == Page::Grid) {
        TSetkaMas &day = ctx.grid.Setka(ctx.counters.vibr_den_set);
        for (int i = 1; i <= ctx.counters.max_ur; ++i) {
            for (int j = 1; j <= ctx.board.classCount(); ++j) {
                day.SetkaMasUr.setCell(i, j, QString());
                day.SetkaMasKab.setCell(i, j, QString());
            }
        }
    }
    MaxUrVsego(ctx);
    return true;
}

}  // namespace timetable
