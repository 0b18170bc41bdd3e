#pragma once

#include "WeekProblem.h"

#include "analysis/BoardContext.h"

namespace timetable {

// Where the classes' days end: at "максимум уроков" of each shift as the page shows it, or (for
// work without a page) at the week's last occupied slot of each shift.
enum class WeekEnds { AsThePageShows, LongestDay };

// The week's problem of the grid page: the weekdays of the grid with at least one lesson, the
// shown weekday as the board holds it (its locks and frozen slots too), the others from the grid
// with the subjects checked in "Заблокировать" locked; each lesson's teachers from the load; the
// limits of the page; the teachers' unavailable slots.
WeekProblem weekProblemOfGrid(const BoardContext &ctx, WeekEnds ends = WeekEnds::AsThePageShows);

// Puts an arranged week into the grid, and the shown weekday's lessons onto the board (its locks
// kept); the analyses of the board are the caller's.
void writeWeekToGrid(BoardContext &ctx, const CompactWeek &week);

}  // namespace timetable
