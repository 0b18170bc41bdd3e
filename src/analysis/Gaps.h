#pragma once

#include "BoardContext.h"

#include <QHash>
#include <QList>

namespace timetable {

// The slots in which each teacher stands on a board (named first or second in a cell's
// teacher list), ascending: what the gap search looks up.
class TeacherSlots {
public:
    explicit TeacherSlots(const Board &board);
    // The length of the idle run that starts at slot n before the teacher's next
    // lesson, or -1 when the teacher teaches in slot n or not at all from n on.
    int idleRunFrom(int n, const QString &teacher) const;

private:
    QHash<QString, QList<int>> m_slots;
};

// What markGaps does with the gap markers of the cells.
enum class GapMarkers {
    Hide,  // every marker hidden
    Show,  // each lesson shows the gap that follows it ("2", or "1,3" for a cell with two teachers)
    Keep,  // the markers are left alone
};

// Returns the total number of gap slots (0 when the markers are hidden), which the
// arrangement stores as a variant's score.
int markGaps(BoardContext &ctx, GapMarkers markers);

// The total number of gap slots of a board.
int gapTotal(const Board &board);

}  // namespace timetable
