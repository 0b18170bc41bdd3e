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
    // poiskur: the length of the idle run that starts at slot n before the teacher's next
    // lesson, or -1 when the teacher teaches in slot n or not at all from n on.
    int poiskur(int n, const QString &uch) const;

private:
    QHash<QString, QList<int>> m_slots;
};

// rezim 0 hides every gap marker; rezim 1 shows on each lesson the gap that follows it
// ("2", or "1,3" for a cell with two teachers); rezim 2 leaves the markers alone. Returns
// the total number of gap slots, which the arrangement stores as a variant's score.
int Okna(BoardContext &ctx, int rezim);

// The total number of gap slots of a board.
int gapTotal(const Board &board);

}  // namespace timetable
