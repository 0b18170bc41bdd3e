#pragma once

#include "BoardContext.h"

#include <optional>

namespace timetable {

// A subject picked from the subject list for a cell: the cell takes it with a fresh teacher
// list, the grid follows on the grid page, then clashes, the subject's lock and the gaps
// are recomputed.
void pickSubject(BoardContext &ctx, CellPos cell, const QString &subject);

// Moving the lesson of `source` on the shown grid weekday to slot `targetSlot` of weekday
// `targetWeekday` (chosen in the teacher's week; no slot = nothing chosen, targetTaken = the
// teacher already teaches then). Refusals are told to the user; returns true when moved.
bool moveLessonToWeekday(BoardContext &ctx, CellPos source, int targetWeekday, std::optional<int> targetSlot,
                         bool targetTaken);

}  // namespace timetable
