#pragma once

#include "arrangement/CompactTimetable.h"

#include <cstdint>

namespace timetable {

// A day made hard for the arrangement but still solvable: each class's unlocked lessons
// permuted over the slots they held; locked lessons stay where they are (moving them could
// make two locked lessons clash, which no arrangement can mend).
void shuffleLessons(CompactTimetable &t, std::uint64_t seed);

}  // namespace timetable
