#include "GridWeekdays.h"

#include "BoardLoading.h"
#include "Counts.h"
#include "Gaps.h"
#include "Locks.h"
#include "RoomClashes.h"
#include "TeacherClashes.h"

#include "board/BoardOperations.h"

namespace timetable {

namespace {
void recomputeWeekday(BoardContext &ctx, bool withRoomClashes)
{
    PoiskUchit(ctx, QString(), 1);
    if (withRoomClashes)
        KabPoisk(ctx, 1, 0, QString());
    applyAutomaticSubjectLocks(ctx);
    MaxUrVsego(ctx);
    NetUchit(ctx);
    if (ctx.options.showGaps)
        Okna(ctx, 1);
    ctx.panels.weekdayCounts.fill(0);
    ctx.panels.calloutCell.reset();
}
}  // namespace

void rctSetClick(BoardContext &ctx, int weekday)
{
    if (weekday < 1 || weekday > kWeekdays)
        return;
    Board::Batch batch(ctx.board);
    copyBoardToGrid(ctx.board, ctx.grid, ctx.counters.vibr_den_set);
    ctx.counters.vibr_den_set = weekday;
    RaspClear(ctx);
    SetkaZapol(ctx, weekday, 1);
    recomputeWeekday(ctx, false);
}

void showGridWeekday(BoardContext &ctx)
{
    Board::Batch batch(ctx.board);
    RaspClear(ctx);
    SetkaZapol(ctx, ctx.counters.vibr_den_set, 1);
    recomputeWeekday(ctx, true);
}

bool Rct_Tab_5Click(BoardContext &ctx, const std::function<void()> &switchPage)
{
    if (ctx.page == Page::Timetable
        && !ctx.dialog.ask(QStringLiteral("Все несохраненные изменения будут удалены.\r\nПродолжить?")))
        return false;
    switchPage();
    showGridWeekday(ctx);
    return true;
}

}  // namespace timetable
