#pragma once

// Days of generated schools for the arrangement: each school is generated and loaded once,
// its five school days put on the board as the editor loads them (automatic subject locks
// applied), and kept as compact days with the limits the board's page shows after the load.

#include "arrangement/CompactTimetable.h"
#include "arrangement/ShiftWindows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace timetable::test {

struct GeneratedSchoolDays {
    std::vector<CompactTimetable> days;        // Monday to Friday as loaded: no clash, no hole
    std::vector<ArrangementLimits> limits;     // [day]
};

// The days of the school generated with these options (cached for the test program's run);
// gapFree makes every day without teacher gaps.
const GeneratedSchoolDays &generatedSchoolDays(int classes, int slots, std::uint64_t seed, bool gapFree = false);

// A generated school that a parameterised test runs on, named for its size and pairs rule.
struct SchoolCase {
    int classes;
    int slots;
    std::uint64_t seed;
    bool keepPairs;
};

inline std::string caseName(const ::testing::TestParamInfo<SchoolCase> &info)
{
    return std::to_string(info.param.classes) + "Classes" + std::to_string(info.param.slots) + "Slots"
        + (info.param.keepPairs ? "KeepingPairs" : "SingleLessons");
}

}  // namespace timetable::test
