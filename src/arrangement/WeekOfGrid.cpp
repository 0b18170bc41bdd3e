/*
 * Builds the week's arrangement problem from the grid page and writes an arranged week back to it.
 * The weekday shown on the board is read from the board itself, with its subjects, rooms, locks
 * and frozen rows; every other weekday comes from the grid's stored day tables. onBoard picks the
 * source for each weekday in both directions. weekProblemOfGrid first turns each cell's texts into
 * ids of the week's text tables, and only then derives the limits, class names and teacher
 * availability, because those read the filled week. writeWeekToGrid updates every grid day and
 * copies the shown weekday onto the board.
 */
#include "WeekOfGrid.h"

#include "LimitsOfBoard.h"

#include "model/NameTables.h"

#include <algorithm>

namespace timetable {

namespace {

// True only when the grid page is active and the weekday is the one the board displays; in every
// other case cells are read from and written to the grid's day tables.
bool onBoard(const BoardContext &ctx, int weekday) { return ctx.onGridPage() && weekday == ctx.counters.gridWeekday; }

QString subjectAt(const BoardContext &ctx, int weekday, int slot, int classColumn)
{
    if (onBoard(ctx, weekday)) {
        const QString subject = ctx.board.cell(slot, classColumn).subject;
        // A single-space subject on the board counts as an empty cell, so it is not a lesson for
        // usedWeekdays and gets no teachers.
        return subject == QLatin1String(" ") ? QString() : subject;
    }
    return ctx.grid.day(weekday).subjects.cell(slot, classColumn);
}

QString roomAt(const BoardContext &ctx, int weekday, int slot, int classColumn)
{
    return onBoard(ctx, weekday) ? ctx.board.cell(slot, classColumn).room : ctx.grid.day(weekday).rooms.cell(slot, classColumn);
}

// The weekdays with at least one lesson.
std::vector<int> usedWeekdays(const BoardContext &ctx)
{
    std::vector<int> used;
    // Weekdays run from 1 to kWeekdays. The board's slot and class counts bound the scan for every
    // weekday, including weekdays read from the grid.
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        bool any = false;
        for (int s = 1; s <= ctx.board.slotCount() && !any; ++s)
            for (int c = 1; c <= ctx.board.classCount() && !any; ++c)
                any = !subjectAt(ctx, weekday, s, c).isEmpty();
        if (any)
            used.push_back(weekday);
    }
    return used;
}

QStringList lockedSubjects(const BoardContext &ctx)
{
    QStringList subjects;
    for (int row = 0; row < ctx.subjectLocks.count(); ++row) {
        if (ctx.subjectLocks.isChecked(row))
            subjects << ctx.subjectLocks.subject(row);
    }
    return subjects;
}

// The page's limits, with "максимум уроков" of each shift at the week's longest day when asked.
ArrangementLimits weekLimits(const BoardContext &ctx, const CompactWeek &week, WeekEnds ends)
{
    // With LongestDay, firstLast and secondSlots are rebuilt from the occupied cells. For example,
    // with shifts in force, firstShiftClasses 5 and heldBackSlots 2, a lesson of class 7 at slot 6
    // raises secondSlots to at least 4, while a lesson of class 3 at slot 6 raises firstLast to at
    // least 6. Without shifts every class counts toward firstLast. A week with no lessons leaves
    // both at 0.
    ArrangementLimits limits = limitsOfBoard(ctx);
    if (ends == WeekEnds::AsThePageShows)
        return limits;
    limits.firstLast = 0;
    limits.secondSlots = 0;
    const bool shifts = limits.secondShiftInForce();
    for (int d = 0; d < week.days(); ++d) {
        for (int s = 1; s <= week.slots(); ++s) {
            for (int c = 1; c <= week.classes(); ++c) {
                if (week.empty(d, s, c))
                    continue;
                if (shifts && c > limits.firstShiftClasses)
                    limits.secondSlots = std::max(limits.secondSlots, s - limits.heldBackSlots);
                else
                    limits.firstLast = std::max(limits.firstLast, s);
            }
        }
    }
    return limits;
}

}  // namespace

WeekProblem weekProblemOfGrid(const BoardContext &ctx, WeekEnds ends)
{
    ctx.lookup.ensure(ctx.reference);
    // Negative counts from the board are clamped to 0, which gives an empty week instead of
    // negative sizes.
    const int slots = std::max(0, ctx.board.slotCount());
    const int classes = std::max(0, ctx.board.classCount());
    WeekProblem problem;
    problem.week = CompactWeek(usedWeekdays(ctx), slots, classes);
    const QStringList locked = lockedSubjects(ctx);
    CompactWeek &week = problem.week;
    for (int d = 0; d < week.days(); ++d) {
        const int weekday = week.weekdays()[std::size_t(d)];
        for (int s = 1; s <= slots; ++s) {
            for (int c = 1; c <= classes; ++c) {
                const QString subject = subjectAt(ctx, weekday, s, c);
                CompactCell &cell = week.at(d, s, c);
                cell.subject = week.texts().subjectId(subject);
                cell.room = week.texts().roomId(roomAt(ctx, weekday, s, c));
                // Teachers are looked up by subject and class column, and only for cells that hold
                // a subject; empty cells keep their default teacher list.
                if (!subject.isEmpty())
                    cell.teachers = week.texts().teacherListId(ctx.lookup.teachersOf(subject, c));
                // The lock rule depends on the source. On the shown weekday a cell is locked by
                // its own lock or by a frozen row. On other weekdays it is locked when its
                // subject, matched by exact text, is checked in the subject-lock list.
                cell.locked = onBoard(ctx, weekday)
                    ? ctx.board.cell(s, c).locked() || ctx.board.rowFrozen(s)
                    : !subject.isEmpty() && locked.contains(subject);
            }
        }
    }
    // Must follow the filling loop, because LongestDay scans the filled week.
    problem.limits = weekLimits(ctx, week, ends);
    for (int c = 1; c <= classes; ++c)
        problem.classNames << ctx.board.header(c);
    // Reads the week's teacher names, so it must also come after the cells are filled.
    problem.takeAvailability(ctx.reference.availability);
    return problem;
}

void writeWeekToGrid(BoardContext &ctx, const CompactWeek &week)
{
    const CompactTexts &texts = week.texts();
    // All board changes below are made while this one batch on the board is alive.
    Board::Batch batch(ctx.board);
    for (int d = 0; d < week.days(); ++d) {
        const int weekday = week.weekdays()[std::size_t(d)];
        GridDay &day = ctx.grid.day(weekday);
        for (int s = 1; s <= week.slots(); ++s) {
            for (int c = 1; c <= week.classes(); ++c) {
                const CompactCell &cell = week.at(d, s, c);
                // Every grid day is written, including the shown weekday, so the grid matches the
                // board after the write.
                day.subjects.setCell(s, c, texts.subjectText(cell.subject));
                day.rooms.setCell(s, c, texts.roomText(cell.room));
                // Only the shown weekday reaches the board, and only cells inside the board's
                // current size. Lock state is never written, so the board keeps its locks.
                if (!onBoard(ctx, weekday) || s > ctx.board.slotCount() || c > ctx.board.classCount())
                    continue;
                ctx.board.setSubject(s, c, texts.subjectText(cell.subject));
                ctx.board.setRoom(s, c, texts.roomText(cell.room));
                ctx.board.setTeachers(s, c, texts.teacherListText(cell.teachers));
            }
        }
    }
}

}  // namespace timetable
