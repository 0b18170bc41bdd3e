#pragma once

#include "arrangement/CompactWeek.h"

#include <cstdint>

namespace timetable {

// A week made hard for its arrangement but still solvable: each class's unlocked lessons
// permuted over the cells of the week they held, so every day keeps its length; locked lessons
// stay where they are.
void shuffleWeekLessons(CompactWeek &week, std::uint64_t seed);

}  // namespace timetable
