/*
 * Moves weekdays of the grid between the grid store and the board, and reruns the board's analyses
 * on whichever weekday is shown. Each public entry opens a Board::Batch, loads or keeps the
 * weekday, then calls the shared recompute step.
 */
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
    // Missing teacher lists are filled first, so the lock, shift-end, no-teacher and gap steps
    // after it see complete lists.
    markTeachers(ctx, QString(), TeacherLists::FillMissing);
    if (withRoomClashes)
        markRoomClashes(ctx);
    applyAutomaticSubjectLocks(ctx);
    updateShiftEnds(ctx);
    listLessonsWithoutTeacher(ctx);
    if (ctx.options.showGaps)
        markGaps(ctx, GapMarkers::Show);
    // Every recompute leaves the weekday counts at zero and no callout cell.
    ctx.panels.weekdayCounts.fill(0);
    ctx.panels.calloutCell.reset();
}
}  // namespace

void switchGridWeekday(BoardContext &ctx, int weekday)
{
    if (weekday < 1 || weekday > kWeekdays)
        return;
    Board::Batch batch(ctx.board);
    // The board is saved under the weekday being left before the counter moves; in the other order
    // it would overwrite the chosen weekday.
    copyBoardToGrid(ctx.board, ctx.grid, ctx.counters.gridWeekday);
    ctx.counters.gridWeekday = weekday;
    emptyBoard(ctx);
    putGridWeekdayOnBoard(ctx, weekday, GridRooms::With);
    recomputeWeekday(ctx, false);
}

void showGridWeekday(BoardContext &ctx)
{
    Board::Batch batch(ctx.board);
    emptyBoard(ctx);
    putGridWeekdayOnBoard(ctx, ctx.counters.gridWeekday, GridRooms::With);
    recomputeWeekday(ctx, true);
}

void recomputeShownWeekday(BoardContext &ctx)
{
    Board::Batch batch(ctx.board);
    recomputeWeekday(ctx, true);
}

bool askAndOpenGridPage(BoardContext &ctx, const std::function<void()> &switchPage)
{
    // Only the timetable page can lose unsaved edits, so the question is asked only there.
    if (ctx.page == Page::Timetable
        && !ctx.dialog.ask(QStringLiteral("Все несохраненные изменения будут удалены.\r\nПродолжить?")))
        return false;
    switchPage();
    showGridWeekday(ctx);
    return true;
}

}  // namespace timetable
