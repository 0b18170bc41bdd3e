#include "Counts.h"

#include <algorithm>

namespace timetable {

namespace {
// The names of a teacher list cut at every comma, one leading blank dropped from each.
QStringList namesCutAtCommas(const QString &list)
{
    QStringList names = list.split(QLatin1Char(','));
    for (QString &name : names) {
        if (name.startsWith(QLatin1Char(' ')))
            name.remove(0, 1);
    }
    return names;
}
}  // namespace

int KolUrUUchVDen(const Board &board, const QString &uchitel)
{
    int count = 0;
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            if (namesCutAtCommas(board.cell(i, j).teachers).contains(uchitel))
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
            if (c.subject.isEmpty() || c.teachers.isEmpty())
                continue;
            for (const QString &name : namesCutAtCommas(c.teachers + QLatin1Char(','))) {
                if (name.isEmpty() || seen.contains(name))
                    continue;
                seen << name;
                rows.append({name, KolUrUUchVDen(board, name)});
            }
        }
    }
    // Character-code order, as the list has always been sorted: capitals before small letters.
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        return QString::compare(a.first, b.first, Qt::CaseSensitive) < 0;
    });
    return rows;
}

void PodshetKolUr(BoardContext &ctx, const QString &s, int ii, int jj)
{
    BoardPanels &panels = ctx.panels;
    panels.weekdayCounts.fill(0);
    panels.calloutCell.reset();
    panels.calloutTotal = 0;
    if (s.isEmpty())
        return;
    int total = 0;
    for (int d = 1; d <= kWeekdays; ++d) {
        int count = 0;
        for (int m = 1; m <= ctx.counters.max_ur; ++m) {
            if (ctx.grid.Setka(d).SetkaMasUr.cell(m, jj) == s)
                ++count;
        }
        total += count;
        panels.weekdayCounts[std::size_t(d - 1)] = count;
    }
    if (total > 0) {
        panels.calloutCell = CellPos{ii, jj};
        panels.calloutTotal = total;
    }
}

void MaxUrVsego(BoardContext &ctx)
{
    const Board &board = ctx.board;
    const TimetableCounters &n = ctx.counters;
    const bool shifts = ctx.options.secondShift && n.vt_sm_x != 0 && n.vt_sm_y != 0;
    const int kon = std::min(shifts ? n.vt_sm_x : board.classCount(), board.classCount());
    auto lastOccupied = [&](int lowestSlot, int firstClass, int lastClass) {
        for (int i = board.slotCount(); i >= lowestSlot; --i) {
            for (int j = firstClass; j <= lastClass; ++j) {
                if (!board.cell(i, j).subject.isEmpty())
                    return i;
            }
        }
        return 0;
    };
    ctx.panels.firstShiftEnd = lastOccupied(1, 1, kon);
    if (ctx.options.secondShift && n.vt_sm_x >= 0 && n.vt_sm_y >= 0) {
        const int last = lastOccupied(n.vt_sm_y + 1, kon + 1, board.classCount());
        ctx.panels.secondShiftEnd = last > 0 ? last - n.vt_sm_y : 0;
    }
}

void NetUchit(BoardContext &ctx)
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
