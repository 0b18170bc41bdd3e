// Runs on shuffled days of generated schools: whatever the search does, what it hands back
// keeps every class's lessons and every locked cell, passes the class and teacher tests, and
// the chosen variant is the best scored one. Such a day always has an answer: the loaded day
// before the shuffle.

#include "ArrangementTestSupport.h"
#include "GeneratedDays.h"

#include "arrangement/ArrangementRun.h"

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

// Passes of single lessons end within a few hundred steps on these days. Keeping double
// lessons together the search can get stuck: every target open to the clashing lesson is
// refused by the pair rules or undone by the repair, so such a pass runs until it is stopped.
constexpr std::int64_t kSingleStepBound = 20000;
constexpr std::int64_t kPairStepBound = 2000;

// What must hold of any state a pass hands back, acceptable or not.
void expectLessonsAndLocksKept(const CompactTimetable &start, const CompactTimetable &result, const std::string &where)
{
    ASSERT_EQ(result.slots(), start.slots());
    ASSERT_EQ(result.classes(), start.classes());
    for (int c = 1; c <= start.classes(); ++c) {
        EXPECT_EQ(lessonsOf(result, c), lessonsOf(start, c)) << where << ", class " << c;
        for (int i = 1; i <= start.slots(); ++i) {
            EXPECT_EQ(result.locked(i, c), start.locked(i, c)) << where << ", cell " << i << ";" << c;
            if (start.locked(i, c)) {
                EXPECT_EQ(cellText(result, i, c), cellText(start, i, c)) << where << ", locked cell " << i << ";" << c;
            }
        }
    }
}

class GeneratedDaysRunTest : public ::testing::TestWithParam<SchoolCase> {};

TEST_P(GeneratedDaysRunTest, EveryPassKeepsLessonsAndLocksEndsAcceptableAndTheBestIsChosen)
{
    const SchoolCase &param = GetParam();
    const GeneratedSchoolDays &school = generatedSchoolDays(param.classes, param.slots, param.seed);
    ASSERT_EQ(school.days.size(), 5u);
    const std::int64_t bound = param.keepPairs ? kPairStepBound : kSingleStepBound;
    int lockedCells = 0;
    int clashingStarts = 0;
    int passes = 0;
    int acceptablePasses = 0;
    for (std::size_t d = 0; d < school.days.size(); ++d) {
        for (const std::uint64_t shuffleSeed : {11u, 12u}) {
            const std::string where = "day " + std::to_string(d + 1) + ", shuffle " + std::to_string(shuffleSeed);
            CompactTimetable start = school.days[d];
            shuffleLessons(start, shuffleSeed);
            ArrangementLimits limits = school.limits[d];
            limits.keepPairs = param.keepPairs;
            clashingStarts += noTeacherClashes(start, limits) ? 0 : 1;
            for (int i = 1; i <= start.slots(); ++i) {
                for (int c = 1; c <= start.classes(); ++c)
                    lockedCells += start.locked(i, c) ? 1 : 0;
            }

            ArrangementOptions options;
            options.passes = 3;
            options.seed = 100 * d + shuffleSeed;
            options.threads = 2;
            options.maxSteps = bound;
            const std::atomic<bool> stop{false};
            const ArrangementRunResult run = runArrangement(start, limits, options, stop);

            EXPECT_FALSE(run.stopped) << where;
            ASSERT_EQ(run.passes.size(), 3u) << where;
            for (std::size_t n = 0; n < run.passes.size(); ++n) {
                const PassOutcome &pass = run.passes[n];
                const std::string passWhere = where + ", pass " + std::to_string(n + 1);
                expectLessonsAndLocksKept(start, pass.result, passWhere);
                EXPECT_EQ(pass.score, scoreOf(pass.result)) << passWhere;
                ++passes;
                if (!param.keepPairs) {
                    EXPECT_TRUE(pass.acceptable) << passWhere << " after " << pass.steps << " steps";
                }
                if (!pass.acceptable) {
                    EXPECT_TRUE(pass.stopped) << passWhere;
                    EXPECT_EQ(pass.steps, bound) << passWhere;
                    continue;
                }
                ++acceptablePasses;
                EXPECT_FALSE(pass.stopped) << passWhere;
                for (int c = 1; c <= pass.result.classes(); ++c)
                    EXPECT_TRUE(classFitsWindow(pass.result, limits, c)) << passWhere << ", class " << c;
                EXPECT_TRUE(noTeacherClashes(pass.result, limits)) << passWhere;
            }
            ASSERT_GE(run.chosen, 1) << where;
            const PassOutcome &chosen = run.passes[std::size_t(run.chosen - 1)];
            for (std::size_t n = 0; n < run.passes.size(); ++n) {
                const PassOutcome &other = run.passes[n];
                // A pass cut off by the bound never wins over an acceptable one, however few its gaps.
                EXPECT_TRUE(chosen.acceptable || !other.acceptable) << where << ", pass " << n + 1;
                if (other.acceptable != chosen.acceptable)
                    continue;
                if (int(n) + 1 < run.chosen)
                    EXPECT_GT(other.score, chosen.score) << where;
                else
                    EXPECT_GE(other.score, chosen.score) << where;
            }
        }
    }
    // The days hold automatically locked lessons, the shuffle leaves teachers clashing, and
    // most passes end acceptable whatever the mode.
    EXPECT_GT(lockedCells, 0);
    EXPECT_GT(clashingStarts, 5);
    EXPECT_GE(acceptablePasses * 4, passes * 3) << acceptablePasses << " of " << passes;
}

INSTANTIATE_TEST_SUITE_P(Schools, GeneratedDaysRunTest,
                         ::testing::Values(SchoolCase{10, 6, 3, false}, SchoolCase{10, 6, 3, true},
                                           SchoolCase{25, 7, 5, false}, SchoolCase{25, 7, 5, true},
                                           SchoolCase{40, 8, 9, false}, SchoolCase{40, 8, 9, true}),
                         caseName);

bool sameRun(const ArrangementRunResult &a, const ArrangementRunResult &b)
{
    if (a.chosen != b.chosen || a.passes.size() != b.passes.size())
        return false;
    for (std::size_t n = 0; n < a.passes.size(); ++n) {
        const PassOutcome &x = a.passes[n];
        const PassOutcome &y = b.passes[n];
        if (x.steps != y.steps || x.score != y.score || x.acceptable != y.acceptable || !x.result.sameCells(y.result))
            return false;
    }
    return true;
}

TEST(GeneratedDaysRepeatTest, TheSameSeedGivesTheSameRunOnOneThreadOrTwo)
{
    const GeneratedSchoolDays &school = generatedSchoolDays(10, 6, 3);
    ASSERT_EQ(school.days.size(), 5u);
    for (const bool keepPairs : {false, true}) {
        for (std::size_t d = 0; d < 2; ++d) {
            CompactTimetable start = school.days[d];
            shuffleLessons(start, 21 + d);
            ArrangementLimits limits = school.limits[d];
            limits.keepPairs = keepPairs;
            const std::atomic<bool> stop{false};
            auto runWith = [&](std::uint64_t seed, int threads) {
                ArrangementOptions options;
                options.passes = 4;
                options.seed = seed;
                options.threads = threads;
                options.maxSteps = kPairStepBound;
                return runArrangement(start, limits, options, stop);
            };
            const ArrangementRunResult one = runWith(7, 1);
            EXPECT_TRUE(sameRun(one, runWith(7, 2))) << "pairs " << keepPairs << ", day " << d + 1;
            EXPECT_TRUE(sameRun(one, runWith(7, 2))) << "pairs " << keepPairs << ", day " << d + 1;
            // The seed is not ignored.
            EXPECT_FALSE(sameRun(one, runWith(8, 2))) << "pairs " << keepPairs << ", day " << d + 1;
        }
    }
}

}  // namespace
