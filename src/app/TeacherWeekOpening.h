#pragma once

#include "analysis/BoardContext.h"
#include "output/TeacherWeek.h"

#include <optional>

namespace timetable {

// "Расписание учителя" shows a teacher's week; "Перенести" shows it as a chooser of the slot
// the cell's lesson moves to.
enum class WeekMode { View, Move };

// The teachers whose week a cell of the grid page opens: one, or the two of a shared lesson
// (the first name and the rest). A cell without a teacher is told to the user and gives none.
std::optional<QStringList> teachersForWeek(BoardContext &ctx, CellPos cell);

// The week of the teacher over the grid (which the grid page keeps in step with the board),
// the classes by their names as the board heads them; in move mode the slots the cell's lesson
// cannot go to are marked.
TeacherWeek weekOfTeacher(const BoardContext &ctx, CellPos cell, const QString &teacher, WeekMode mode);

// "Расписание уроков на неделю", or the question of the move.
QString weekTitle(const BoardContext &ctx, CellPos cell, WeekMode mode);

}  // namespace timetable
