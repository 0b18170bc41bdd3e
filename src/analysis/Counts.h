#pragma once

#include "BoardContext.h"

#include <QList>
#include <QPair>

namespace timetable {

// The number of cells whose teacher list names the teacher (cells without subject too).
int KolUrUUchVDen(const Board &board, const QString &uchitel);

// The rows of "Количество часов в день": every teacher of a cell with a subject, with the
// number of the teacher's cells, sorted by name in character-code order.
QList<QPair<QString, int>> teacherLessonCounts(const Board &board);

// How often subject s stands in class jj on each weekday of the grid, into the weekday
// badges and the callout "Всего N" above cell (ii, jj). An empty subject hides the badges.
void PodshetKolUr(BoardContext &ctx, const QString &s, int ii, int jj);

// The last occupied slot of each shift into the two "максимум уроков" boxes.
void MaxUrVsego(BoardContext &ctx);

// Lists the lessons without a teacher, class by class, and starts or stops the blinking of
// the warning picture.
void NetUchit(BoardContext &ctx);

}  // namespace timetable
