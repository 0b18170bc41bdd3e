/*
 * Counts taken from the board and the grid for the side panels: each teacher's number of lessons,
 * the weekday badges of one subject, the last occupied slot of each shift and the list of lessons
 * without a teacher. Functions that take the context write their results into ctx.panels, and
 * those that take only a board return their results. The shift code treats classes
 * 1..firstShiftClasses as the first shift and the remaining classes as the second, shifted down by
 * heldBackSlots.
 */
#include "Counts.h"

#include <algorithm>

namespace timetable {

namespace {
// The names of a teacher list cut at every comma, one leading blank dropped from each.
QStringList namesCutAtCommas(const QString &list)
{
    // Only one blank is dropped, so "A,  B" gives "A" and " B".
    QStringList names = list.split(QLatin1Char(','));
    for (QString &name : names) {
        if (name.startsWith(QLatin1Char(' ')))
            name.remove(0, 1);
    }
    return names;
}

// The highest slot from lowestSlot on with a subject in classes firstClass..lastClass; 0 if none.
int lastSubjectSlot(const Board &board, int lowestSlot, int firstClass, int lastClass)
{
    // Scanning from the bottom slot up means the first hit is the highest slot.
    for (int i = board.slotCount(); i >= lowestSlot; --i) {
        for (int j = firstClass; j <= lastClass; ++j) {
            if (!board.cell(i, j).subject.isEmpty())
                return i;
        }
    }
    return 0;
}
}  // namespace

int lessonsOfTeacherInDay(const Board &board, const QString &teacher)
{
    int count = 0;
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            // Names are compared whole, so "Ivanov" does not match "Ivanova"; a cell counts once
            // even if it names the teacher twice.
            if (namesCutAtCommas(board.cell(i, j).teachers).contains(teacher))
                ++count;
        }
    }
    return count;
}

QList<QPair<QString, int>> teacherLessonCounts(const Board &board)
{
    QList<QPair<QString, int>> rows;
    QStringList seen;
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            const BoardCell &c = board.cell(i, j);
            // Only cells with a subject add teachers to the rows, but each row's count also covers
            // that teacher's cells without a subject.
            if (c.subject.isEmpty() || c.teachers.isEmpty())
                continue;
            // The appended comma leaves an empty last piece, which is skipped below together with
            // any other empty name.
            for (const QString &name : namesCutAtCommas(c.teachers + QLatin1Char(','))) {
                if (name.isEmpty() || seen.contains(name))
                    continue;
                seen << name;
                rows.append({name, lessonsOfTeacherInDay(board, name)});
            }
        }
    }
    // Character-code order, as the list has always been sorted: capitals before small letters.
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        return QString::compare(a.first, b.first, Qt::CaseSensitive) < 0;
    });
    return rows;
}

void countSubjectOverWeekdays(BoardContext &ctx, const QString &subject, int slot, int classColumn)
{
    BoardPanels &panels = ctx.panels;
    // The badges and callout are cleared first, so an empty subject leaves them all at zero.
    panels.weekdayCounts.fill(0);
    panels.calloutCell.reset();
    panels.calloutTotal = 0;
    if (subject.isEmpty())
        return;
    int total = 0;
    for (int d = 1; d <= kWeekdays; ++d) {
        int count = 0;
        for (int m = 1; m <= ctx.counters.lessonSlots; ++m) {
            if (ctx.grid.day(d).subjects.cell(m, classColumn) == subject)
                ++count;
        }
        total += count;
        // Weekdays count from 1, while the badge array starts at 0.
        panels.weekdayCounts[std::size_t(d - 1)] = count;
    }
    // The callout appears only when the subject occurs at least once in the week.
    if (total > 0) {
        panels.calloutCell = CellPos{slot, classColumn};
        panels.calloutTotal = total;
    }
}

ShiftEnds lastOccupiedSlots(const Board &board, const TimetableCounters &counters, bool secondShift)
{
    // Without both counters set, firstShiftLast becomes classCount, the second scan covers no
    // classes, and ends.second stays 0.
    const bool shifts = secondShift && counters.firstShiftClasses != 0 && counters.heldBackSlots != 0;
    const int firstShiftLast =
        std::min(shifts ? counters.firstShiftClasses : board.classCount(), board.classCount());
    ShiftEnds ends;
    ends.first = lastSubjectSlot(board, 1, 1, firstShiftLast);
    // A negative held-back count is treated as 0.
    const int heldBack = std::max(0, counters.heldBackSlots);
    const int last = lastSubjectSlot(board, heldBack + 1, firstShiftLast + 1, board.classCount());
    // Converted to the second shift's own slot numbers: heldBackSlots 2 and a last lesson in slot
    // 7 give 5.
    ends.second = last > 0 ? last - heldBack : 0;
    return ends;
}

int lastOccupiedSlot(const Board &board)
{
    return lastSubjectSlot(board, 1, 1, board.classCount());
}

void updateShiftEnds(BoardContext &ctx)
{
    const TimetableCounters &n = ctx.counters;
    const ShiftEnds ends = lastOccupiedSlots(ctx.board, n, ctx.options.secondShift);
    ctx.panels.firstShiftEnd = ends.first;
    // When the second shift is off or a counter is negative, the second box keeps its previous
    // value.
    if (ctx.options.secondShift && n.firstShiftClasses >= 0 && n.heldBackSlots >= 0)
        ctx.panels.secondShiftEnd = ends.second;
}

void listLessonsWithoutTeacher(BoardContext &ctx)
{
    const Board &board = ctx.board;
    QStringList entries;
    for (int j = 1; j <= board.classCount(); ++j) {
        QString subjects;
        for (int i = 1; i <= board.slotCount(); ++i) {
            const BoardCell &c = board.cell(i, j);
            if (!c.subject.isEmpty() && c.teachers.isEmpty())
                subjects += c.subject + QLatin1Char('\r');
        }
        if (!subjects.isEmpty())
            entries << board.header(j) + QLatin1Char('\r') + subjects;
    }
    ctx.panels.missingTeachers = entries;
    ctx.panels.warningBlinking = !entries.isEmpty();
}

}  // namespace timetable
