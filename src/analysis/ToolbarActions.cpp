/*
 * Runs the board's toolbar actions: loading the day from the weekly grid, saving, and clearing.
 * Each action first asks through ctx.dialog and returns false without touching anything when the
 * user declines. After a change, each action recomputes what the board shows from the new content.
 */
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
    const QString question = QStringLiteral("Загрузить расписание на ") + weekdayAccusative(ctx.date) + QStringLiteral(" из сетки?")
        + QStringLiteral("\r\n") + QStringLiteral("Несохраненные данные будут удалены.");
    if (!ctx.dialog.ask(question))
        return false;
    // The batch lives until return, so it covers the load, the memo reset and the refresh.
    Board::Batch batch(ctx.board);
    // The grid weekday is found from the weekday name of the board's date. Rooms come along only
    // when options.roomsFromGrid is set.
    putGridWeekdayOnBoard(ctx, weekdayOfName(weekdayName(ctx.date)), ctx.options.roomsFromGrid ? GridRooms::With : GridRooms::Without);
    ctx.board.setMemo({});
    refreshAfterLoad(ctx, SecondShiftBlock::AlreadyApplied);
    return true;
}

bool saveBoard(BoardContext &ctx, const QString &programFolder, Database &db)
{
    // This check runs before any question, so a board with forbidden characters is never written
    // on either page.
    if (boardHasForbiddenCharacters(ctx.board)) {
        ctx.dialog.inform(QStringLiteral("Содержатся запрещенные символы.\r") + forbiddenCharactersMessage(), MessageKind::Error);
        return false;
    }
    if (ctx.page == Page::Grid) {
        if (!ctx.dialog.ask(QStringLiteral("Сохранить сетку?")))
            return false;
        // The board goes into the shown weekday of the grid in memory first, and then the whole
        // grid is written. A failed Status shows its own message as an error.
        copyBoardToGrid(ctx.board, ctx.grid, ctx.counters.gridWeekday);
        const Status saved = saveWeekGrid(db, ctx.grid, ctx.reference, ctx.counters.lessonSlots);
        if (!saved) {
            ctx.dialog.inform(saved.message(), MessageKind::Error);
            return false;
        }
        ctx.dialog.inform(QStringLiteral("Данные сохранены"));
        return true;
    }
    const QString weekday = weekdayAccusative(ctx.date);
    if (!ctx.dialog.ask(QStringLiteral("Сохранить расписание на ") + weekday + QStringLiteral("?")))
        return false;
    // Only the day file's result decides the return value. The success text is handed to
    // saveDayFile to show.
    return saveDayFile(ctx, programFolder,
                    QStringLiteral("Расписание на ") + weekday + QStringLiteral(" успешно сохранено"))
        .ok();
}

bool clearBoard(BoardContext &ctx)
{
    if (!ctx.dialog.ask(QStringLiteral("Несохраненные данные будут удалены.\r\nОчистить?")))
        return false;
    emptyBoard(ctx);
    // Only on the grid page is the grid in memory emptied too, for slots 1..lessonSlots and every
    // board class, in both subjects and rooms.
    if (ctx.page == Page::Grid) {
        GridDay &day = ctx.grid.day(ctx.counters.gridWeekday);
        for (int i = 1; i <= ctx.counters.lessonSlots; ++i) {
            for (int j = 1; j <= ctx.board.classCount(); ++j) {
                day.subjects.setCell(i, j, QString());
                day.rooms.setCell(i, j, QString());
            }
        }
    }
    // Shift ends are recomputed for the emptied board.
    updateShiftEnds(ctx);
    return true;
}

}  // namespace timetable
