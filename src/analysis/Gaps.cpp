/*
 * Measures each teacher's idle slots between lessons. TeacherSlots is built once per board and
 * holds each teacher's slots in ascending order. gapsAfter asks it for the run after a cell's slot
 * for each of the cell's two teachers, and visitGaps applies that to every cell and sums the
 * results. markGaps either clears the markers, keeps them and returns the total, or writes each
 * cell's gap text and returns the total.
 */
#include "Gaps.h"

#include "model/TextRules.h"

#include <algorithm>

namespace timetable {

TeacherSlots::TeacherSlots(const Board &board)
{
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            const TeacherPair pair = splitTeacherList(board.cell(i, j).teachers);
            for (const QString &name : {pair.first, pair.second}) {
                if (name.isEmpty())
                    continue;
                QList<int> &slots = m_slots[name];
                // Cells are visited slot by slot, so each list is ascending with one entry per
                // slot, which lower_bound below relies on.
                if (slots.isEmpty() || slots.last() != i)
                    slots.append(i);
            }
        }
    }
}

int TeacherSlots::idleRunFrom(int n, const QString &teacher) const
{
    const auto found = m_slots.constFind(teacher);
    if (found == m_slots.constEnd())
        return -1;
    const auto next = std::lower_bound(found->begin(), found->end(), n);
    // Slots {2, 3, 6} give 2 from n = 4, while n = 3 (taught) and n = 7 (no later lesson) give -1.
    if (next == found->end() || *next == n)
        return -1;
    return *next - n;
}

namespace {

struct CellGaps {
    int first = -1;
    int second = -1;
    QString text() const
    {
        if (first != -1 && second != -1)
            return QString::number(first) + QLatin1Char(',') + QString::number(second);
        if (first != -1)
            return QString::number(first);
        if (second != -1)
            return QString::number(second);
        return {};
    }
};

CellGaps gapsAfter(const TeacherSlots &slots, const BoardCell &cell, int slot)
{
    CellGaps gaps;
    if (cell.teachers.isEmpty())
        return gaps;
    const TeacherPair pair = splitTeacherList(cell.teachers);
    if (!pair.first.isEmpty())
        gaps.first = slots.idleRunFrom(slot + 1, pair.first);
    if (!pair.second.isEmpty())
        gaps.second = slots.idleRunFrom(slot + 1, pair.second);
    return gaps;
}

}  // namespace

namespace {
// The gaps after every lesson, with their total; `each` sees every cell's gaps.
template <class Each>
int visitGaps(const Board &board, Each each)
{
    const TeacherSlots slots(board);
    int sum = 0;
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            const CellGaps gaps = gapsAfter(slots, board.cell(i, j), i);
            // A -1 (no gap) adds nothing to the sum.
            sum += std::max(gaps.first, 0) + std::max(gaps.second, 0);
            each(i, j, gaps);
        }
    }
    return sum;
}
}  // namespace

int gapTotal(const Board &board)
{
    return visitGaps(board, [](int, int, const CellGaps &) {});
}

int markGaps(BoardContext &ctx, GapMarkers markers)
{
    Board &board = ctx.board;
    Board::Batch batch(board);
    // Hide clears every cell's marker and returns 0 without computing gaps.
    if (markers == GapMarkers::Hide) {
        for (int i = 1; i <= board.slotCount(); ++i) {
            for (int j = 1; j <= board.classCount(); ++j)
                board.setGap(i, j, QString(), false);
        }
        return 0;
    }
    // Keep leaves the markers as they are and only returns the total.
    if (markers == GapMarkers::Keep)
        return gapTotal(board);
    return visitGaps(board, [&board](int i, int j, const CellGaps &gaps) {
        const QString text = gaps.text();
        // The marker is switched on only for cells that have gap text.
        board.setGap(i, j, text, !text.isEmpty());
    });
}

}  // namespace timetable
