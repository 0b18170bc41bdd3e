#pragma once

#include "BoardContext.h"

namespace timetable {

// The colour number of a teacher: that of the first load row with the name; 0 when none.
int teacherColour(BoardContext &ctx, const QString &teacher);

// Whether marking first gives their teacher lists to the cells that have a subject but none.
enum class TeacherLists { Keep, FillMissing };

// Wipes the marking, fills the missing teacher lists when asked, and marks by the chosen
// mode: teacher clashes, or the lessons of the selected teacher (`selectedTeacher`, or when
// it is empty the teacher list of the focused cell; no focused cell selects nothing). Names
// are compared whole. The lessons of teachers who cannot teach in their slot are marked
// afresh too (markUnavailableLessons), whatever the mode.
void markTeachers(BoardContext &ctx, const QString &selectedTeacher, TeacherLists lists,
                  std::optional<CellPos> focus = std::nullopt);

// The names of a teacher list ("A, B" gives A and B).
QStringList teacherNames(const QString &list);

}  // namespace timetable
