// Lowering the teacher gaps of an acceptable day: the exchanges on small days written by hand,
// and runs on shuffled days of generated schools, where whatever the search does its result
// keeps every class's lessons, locks, frozen slots and double lessons, stays acceptable, and
// never has more gaps (counted by the board's own gap analysis) than the variant it started
// from. Days made without gaps come back to none.

#include "ArrangementTestSupport.h"
#include "GeneratedDays.h"

#include "analysis/Gaps.h"
#include "arrangement/ArrangementRun.h"
#include "arrangement/GapImprovement.h"
#include "arrangement/GapState.h"

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

// The gap total as the board shows it.
int boardGaps(const CompactTimetable &day)
{
    Board board;
    board.resize(day.slots(), day.classes());
    day.writeTo(board);
    return gapTotal(board);
}

// How often a subject stands right under itself in class c: the double lessons of the class.
std::map<QString, int> doubleLessons(const CompactTimetable &t, int c)
{
    std::map<QString, int> pairs;
    for (int i = 1; i < t.slots(); ++i) {
        if (!t.empty(i, c) && t.at(i, c).subject == t.at(i + 1, c).subject)
            ++pairs[t.subjectText(t.at(i, c).subject)];
    }
    return pairs;
}

QStringList patterns(const CompactTimetable &t)
{
    QStringList all;
    for (int c = 1; c <= t.classes(); ++c)
        all << pattern(t, c);
    return all;
}

TEST(GapStateTest, AnExchangeThatWouldMakeAClashCarriesTheOtherClassAlong)
{
    // Учитель А teaches class 1 in slot 1 and class 2 in slot 2; Учитель Б the other way round.
    const CompactTimetable day = columnsDay({QStringLiteral("АБИ"), QStringLiteral("БАР")});
    GapState state(day, wholeDay(day));
    const std::optional<int> change = state.exchange(1, 1, 2, 1);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(patterns(state.day()), (QStringList{QStringLiteral("БАИ"), QStringLiteral("АБР")}));
    EXPECT_TRUE(acceptable(state.day(), wholeDay(day)));
    EXPECT_EQ(*change, 0);
}

TEST(GapStateTest, TheGapChangeIsTheBoardsAndUndoTakesItBack)
{
    // Учитель А has lessons in slots 1 and 3 (one gap); moving class 2's lesson of А up closes it.
    const CompactTimetable day = columnsDay({QStringLiteral("АБИ"), QStringLiteral("РЛА")});
    const ArrangementLimits limits = wholeDay(day);
    GapState state(day, limits);
    ASSERT_EQ(state.gaps(), boardGaps(day));
    ASSERT_EQ(state.gaps(), 1);
    const std::optional<int> change = state.exchange(2, 3, 2, 1);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(state.gaps(), boardGaps(state.day()));
    EXPECT_EQ(*change, state.gaps() - 1);
    EXPECT_EQ(state.gaps(), 0);
    state.undo();
    EXPECT_EQ(dayText(state.day()), dayText(day));
    EXPECT_EQ(state.gaps(), 1);
}

enum class Move { Exchange, SwapInClass };

struct RefusedCase {
    const char *name;
    QStringList columns;
    bool keepPairs;
    int classColumn, a, b, length;
    Move move = Move::Exchange;
};

class GapStateRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(GapStateRefusalTest, LeavesTheDayAsItWas)
{
    const RefusedCase &c = GetParam();
    const CompactTimetable day = columnsDay(c.columns);
    ArrangementLimits limits = wholeDay(day);
    limits.keepPairs = c.keepPairs;
    GapState state(day, limits);
    const std::optional<int> change = c.move == Move::Exchange ? state.exchange(c.classColumn, c.a, c.b, c.length)
                                                               : state.swapInClass(c.classColumn, c.a, c.b, c.length);
    EXPECT_FALSE(change.has_value());
    EXPECT_EQ(dayText(state.day()), dayText(day));
    EXPECT_EQ(state.gaps(), boardGaps(day));
    EXPECT_EQ(state.clashes(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Exchanges, GapStateRefusalTest,
    ::testing::Values(
        // The lesson of class 2 that would have to make way is locked.
        RefusedCase{"ALockedLessonInTheChain", {QStringLiteral("АБ"), QStringLiteral("бА")}, false, 1, 1, 2, 1},
        RefusedCase{"ALockedLessonItself", {QStringLiteral("аБ")}, false, 1, 1, 2, 1},
        // A lesson moved below the class's last one leaves a hole.
        RefusedCase{"AHoleInTheClass", {QStringLiteral("АБ.."), QStringLiteral("ИРЛФ")}, false, 1, 2, 4, 1},
        // Half of the double lesson of Алгебра would leave its other half.
        RefusedCase{"HalfADoubleLesson", {QStringLiteral("ААБ")}, true, 1, 2, 3, 1},
        RefusedCase{"ALessonIntoADoubleLesson", {QStringLiteral("БАА")}, true, 1, 1, 2, 1},
        // A swap inside a class moves lessons only: no locked one, no free cell, no half pair.
        RefusedCase{"ASwapOfALockedLesson", {QStringLiteral("аБИ")}, false, 1, 1, 3, 1, Move::SwapInClass},
        RefusedCase{"ASwapIntoAFreeCell", {QStringLiteral("АБ."), QStringLiteral("ИРЛ")}, false, 1, 2, 3, 1, Move::SwapInClass},
        RefusedCase{"ASwapOfHalfADoubleLesson", {QStringLiteral("ААБ")}, true, 1, 2, 3, 1, Move::SwapInClass},
        RefusedCase{"ASwapOfRunsThatOverlap", {QStringLiteral("АБИР")}, false, 1, 1, 2, 2, Move::SwapInClass}),
    [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

TEST(GapStateTest, ASwapInsideAClassCountsTheClashesItMakesAndMends)
{
    // Swapping class 1's first two lessons puts А and Б each in two classes at once; no
    // exchange is tried on such a day, and swapping class 2's lessons mends both.
    const CompactTimetable day = columnsDay({QStringLiteral("АБИ"), QStringLiteral("БАР")});
    GapState state(day, wholeDay(day));
    ASSERT_EQ(state.clashes(), 0);
    ASSERT_TRUE(state.swapInClass(1, 1, 2, 1).has_value());
    EXPECT_EQ(patterns(state.day()), (QStringList{QStringLiteral("БАИ"), QStringLiteral("БАР")}));
    EXPECT_EQ(state.clashes(), 2);
    EXPECT_FALSE(state.exchange(1, 2, 3, 1).has_value());
    ASSERT_TRUE(state.swapInClass(2, 2, 1, 1).has_value());
    EXPECT_EQ(state.clashes(), 0);
    EXPECT_TRUE(acceptable(state.day(), wholeDay(day)));
    EXPECT_EQ(state.gaps(), boardGaps(state.day()));
    state.undo();
    EXPECT_EQ(state.clashes(), 2);
    EXPECT_EQ(pattern(state.day(), 2), QStringLiteral("БАР"));
}

TEST(GapStateTest, ADoubleLessonSwapsWithTwoLessonsOfItsClass)
{
    const CompactTimetable day = columnsDay({QStringLiteral("ААБИ")});
    ArrangementLimits limits = wholeDay(day);
    limits.keepPairs = true;
    GapState state(day, limits);
    ASSERT_TRUE(state.swapInClass(1, 1, 3, 2).has_value());
    EXPECT_EQ(pattern(state.day(), 1), QStringLiteral("БИАА"));
    // The double lesson is still one: its lower half cannot be swapped away alone.
    EXPECT_EQ(state.unitLength(3, 1), 2);
    EXPECT_FALSE(state.swapInClass(1, 4, 1, 1).has_value());
}

TEST(GapStateTest, ADoubleLessonKeptTogetherMovesAsOne)
{
    const CompactTimetable day = columnsDay({QStringLiteral("ААБИ")});
    ArrangementLimits limits = wholeDay(day);
    limits.keepPairs = true;
    GapState state(day, limits);
    EXPECT_EQ(state.unitLength(1, 1), 2);
    EXPECT_EQ(state.unitLength(2, 1), 0);
    ASSERT_TRUE(state.exchange(1, 1, 3, 2).has_value());
    EXPECT_EQ(pattern(state.day(), 1), QStringLiteral("БИАА"));
}

TEST(GapStateTest, ASecondShiftClassKeepsItsLessonsInItsWindow)
{
    // Class 2 is of the second shift, which starts after slot 1: its slot 1 is not its own.
    const CompactTimetable day = columnsDay({QStringLiteral("АБИ."), QStringLiteral(".РЛА")});
    ArrangementLimits limits = wholeDay(day);
    limits.secondShiftChecked = true;
    limits.firstShiftClasses = 1;
    limits.heldBackSlots = 1;
    limits.secondSlots = 3;
    GapState state(day, limits);
    EXPECT_EQ(state.firstMovableSlot(2), 2);
    EXPECT_FALSE(state.exchange(2, 1, 2, 1).has_value());
    ASSERT_TRUE(state.exchange(2, 2, 4, 1).has_value());
    EXPECT_EQ(pattern(state.day(), 2), QStringLiteral(".АЛР"));
}

// The described run on a shuffled day, with a slot frozen: its chosen, acceptable variant.
std::optional<CompactTimetable> arrangedDay(const CompactTimetable &day, const ArrangementLimits &limits,
                                            std::uint64_t seed, int frozenSlot)
{
    // Frozen before the shuffle, as the user freezes a slot of a day without clashes.
    CompactTimetable start = day;
    for (int c = 1; c <= start.classes(); ++c)
        start.at(frozenSlot, c).locked = true;
    shuffleLessons(start, seed);
    ArrangementOptions options;
    options.passes = 2;
    options.seed = seed;
    options.maxSteps = 20000;
    const std::atomic<bool> stop{false};
    const ArrangementRunResult run = runArrangement(start, limits, options, stop);
    if (!run.chosenAcceptable())
        return std::nullopt;
    return *run.chosenState();
}

class GeneratedDaysImprovementTest : public ::testing::TestWithParam<SchoolCase> {};

TEST_P(GeneratedDaysImprovementTest, KeepsWhatMustStayAndNeverAddsGaps)
{
    const SchoolCase &param = GetParam();
    const GeneratedSchoolDays &school = generatedSchoolDays(param.classes, param.slots, param.seed);
    ASSERT_EQ(school.days.size(), 5u);
    int lowered = 0;
    int improved = 0;
    for (std::size_t d = 0; d < school.days.size(); ++d) {
        const std::string where = "day " + std::to_string(d + 1);
        ArrangementLimits limits = school.limits[d];
        limits.keepPairs = param.keepPairs;
        const std::optional<CompactTimetable> start = arrangedDay(school.days[d], limits, 30 + d, 2);
        if (!start)
            continue;  // a pass that keeps pairs may find nothing within its bound
        ++improved;
        ImprovementOptions options;
        options.maxMoves = 20000;
        options.seed = 5 + d;
        const std::atomic<bool> stop{false};
        const ImprovementOutcome outcome = improveGaps(*start, limits, options, stop);
        const CompactTimetable &result = outcome.result;

        EXPECT_EQ(outcome.before, boardGaps(*start)) << where;
        EXPECT_EQ(outcome.after, boardGaps(result)) << where;
        EXPECT_LE(outcome.after, outcome.before) << where;
        lowered += outcome.after < outcome.before ? 1 : 0;
        EXPECT_TRUE(acceptable(result, limits)) << where;
        for (int c = 1; c <= result.classes(); ++c) {
            EXPECT_EQ(lessonsOf(result, c), lessonsOf(*start, c)) << where << ", class " << c;
            for (int i = 1; i <= result.slots(); ++i) {
                EXPECT_EQ(result.locked(i, c), start->locked(i, c)) << where << ", cell " << i << ";" << c;
                if (start->locked(i, c))
                    EXPECT_EQ(cellText(result, i, c), cellText(*start, i, c)) << where << ", locked cell " << i << ";" << c;
            }
            if (param.keepPairs) {
                // Every double lesson is still one; new ones may have formed.
                const std::map<QString, int> after = doubleLessons(result, c);
                for (const auto &[subject, count] : doubleLessons(*start, c)) {
                    const auto found = after.find(subject);
                    EXPECT_GE(found == after.end() ? 0 : found->second, count)
                        << where << ", class " << c << ", " << subject.toStdString();
                }
            }
        }
    }
    EXPECT_GE(improved, 3);
    EXPECT_GE(lowered, 1) << "no day came down at all";
}

INSTANTIATE_TEST_SUITE_P(Schools, GeneratedDaysImprovementTest,
                         ::testing::Values(SchoolCase{10, 6, 3, false}, SchoolCase{10, 6, 3, true},
                                           SchoolCase{25, 7, 5, false}, SchoolCase{25, 7, 5, true}),
                         caseName);

TEST(PlantedDaysImprovementTest, DaysMadeWithoutGapsComeBackToNone)
{
    const GeneratedSchoolDays &school = generatedSchoolDays(12, 7, 42, true);
    ASSERT_EQ(school.days.size(), 5u);
    int withGaps = 0;
    for (std::size_t d = 0; d < school.days.size(); ++d) {
        ASSERT_EQ(boardGaps(school.days[d]), 0) << "day " << d + 1 << " was made with gaps";
        CompactTimetable start = school.days[d];
        shuffleLessons(start, 60 + d);
        ArrangementOptions options;
        options.passes = 2;
        options.seed = 9 + d;
        options.maxSteps = 20000;
        options.improveMoves = 400000;
        const std::atomic<bool> stop{false};
        // Double lessons split as needed: kept together they can leave a gap no exchange mends.
        ArrangementLimits limits = school.limits[d];
        limits.keepPairs = false;
        const ArrangementRunResult run = runArrangement(start, limits, options, stop);
        ASSERT_TRUE(run.chosenAcceptable()) << "day " << d + 1;
        ASSERT_TRUE(run.improvement.has_value());
        withGaps += run.improvement->before > 0 ? 1 : 0;
        EXPECT_EQ(run.improvement->after, 0) << "day " << d + 1 << " from " << run.improvement->before;
        EXPECT_EQ(boardGaps(*run.chosenState()), 0) << "day " << d + 1;
    }
    EXPECT_GE(withGaps, 3) << "the arrangement left too few gaps to tell";
}

TEST(GapImprovementTest, AStopKeepsTheBestFoundSoFar)
{
    const GeneratedSchoolDays &school = generatedSchoolDays(10, 6, 3);
    const std::optional<CompactTimetable> start = arrangedDay(school.days[0], school.limits[0], 4, 1);
    ASSERT_TRUE(start.has_value());
    const std::atomic<bool> stop{true};
    ImprovementOptions options;
    options.seconds = 30;
    const ImprovementOutcome outcome = improveGaps(*start, school.limits[0], options, stop);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_LT(outcome.seconds, 5);
    EXPECT_EQ(outcome.after, boardGaps(outcome.result));
    EXPECT_LE(outcome.after, outcome.before);
}

}  // namespace
