#pragma once

#include "BoardContext.h"

namespace timetable {

// The colour number of a teacher: that of the first load row with the name; 0 when none.
int UchCvet(BoardContext &ctx, const QString &uchitel);

// Wipes the marking, fills the teacher lists of cells that have a subject but no teacher
// (reg = 1), and marks by the chosen mode: teacher clashes, or the lessons of the selected
// teacher (`uchitel`, or when it is empty the teacher list of the focused cell; no focused
// cell selects nothing). Names are compared whole.
void PoiskUchit(BoardContext &ctx, const QString &uchitel, int reg, std::optional<CellPos> focus = std::nullopt);

// The names of a teacher list ("A, B" gives A and B).
QStringList teacherNames(const QString &list);

}  // namespace timetable
