// The moves inside a class column: packing up, packing down, tidying every failing class, and
// the single and pair exchanges. Columns are written as patterns (see ArrangementTestSupport.h);
// a lesson always carries its room and teacher, which pattern() checks.

#include "ArrangementTestSupport.h"

#include "arrangement/ArrangementMoves.h"

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

struct PackCase {
    const char *before;
    int freeOpening;
    const char *after;
};

class PackUpTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackUpTest, packClassUp)
{
    const PackCase &c = GetParam();
    CompactTimetable t = columnsDay({QString::fromUtf8(c.before)});
    ArrangementLimits limits = wholeDay(t);
    limits.firstFreeOpening = c.freeOpening;
    packClassUp(t, limits, 1);
    EXPECT_EQ(pattern(t, 1), QString::fromUtf8(c.after)) << c.before;
}

INSTANTIATE_TEST_SUITE_P(Columns, PackUpTest,
                         ::testing::Values(PackCase{".А.Х", 0, "АХ.."}, PackCase{"#А.Х", 0, "#АХ."},
                                           PackCase{".А.Х", 2, "АХ.."},  // the free opening is not kept
                                           PackCase{"А.ф.Х", 0, "АХф.."}, PackCase{"...ХФ", 0, "ХФ..."},
                                           PackCase{"....", 0, "...."}, PackCase{"АХФР", 0, "АХФР"}));

class PackDownTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackDownTest, packClassDown)
{
    const PackCase &c = GetParam();
    CompactTimetable t = columnsDay({QString::fromUtf8(c.before)});
    ArrangementLimits limits = wholeDay(t);
    limits.firstFreeOpening = c.freeOpening;
    packClassDown(t, limits, 1);
    EXPECT_EQ(pattern(t, 1), QString::fromUtf8(c.after)) << c.before << ", free opening " << c.freeOpening;
}

INSTANTIATE_TEST_SUITE_P(Columns, PackDownTest,
                         ::testing::Values(PackCase{"АХ..", 1, ".АХ."}, PackCase{"АХ..", 0, "АХ.."},
                                           PackCase{".А.Х", 0, "АХ.."}, PackCase{"АХ..", 2, "..АХ"},
                                           PackCase{"А.Х.", 1, ".АХ."}, PackCase{"А#Х..", 0, "А#Х.."},
                                           PackCase{"ф.А..", 1, "фА..."}, PackCase{"....", 1, "...."}));

TEST(MovesTest, WindowsLimitThePacking)
{
    // Class 1 is the first shift up to slot 3; class 2 the second shift in slots 3..6 with one
    // free opening slot, its slots 1 and 2 locked as the second-shift block leaves them.
    const CompactTimetable day = columnsDay({QStringLiteral("..А.Х."), QStringLiteral("##..АХ")});
    ArrangementLimits limits = wholeDay(day);
    limits.firstLast = 3;
    limits.secondShiftChecked = true;
    limits.firstShiftClasses = 1;
    limits.heldBackSlots = 2;
    limits.secondSlots = 4;
    limits.secondFreeOpening = 1;

    CompactTimetable up = day;
    packClassUp(up, limits, 1);
    EXPECT_EQ(pattern(up, 1), QStringLiteral("А...Х."));  // the lesson after the window stays
    packClassUp(up, limits, 2);
    EXPECT_EQ(pattern(up, 2), QStringLiteral("##АХ.."));

    CompactTimetable down = day;
    packClassDown(down, limits, 1);
    EXPECT_EQ(pattern(down, 1), QStringLiteral("А...Х."));
    // The free opening counts from slot 1, also for a second-shift class: packing back up
    // starts at slot 2, which is locked, so the block starts at the window's first slot.
    packClassDown(down, limits, 2);
    EXPECT_EQ(pattern(down, 2), QStringLiteral("##АХ.."));
    EXPECT_EQ(pattern(down, 1), QStringLiteral("А...Х."));
}

TEST(MovesTest, PackFailingClassesUpPacksOnlyTheClassesThatFail)
{
    // Class 1 has a hole, class 2 starts at slot 2 as one free opening slot allows, class 3
    // (the second shift from slot 3) starts too late.
    CompactTimetable t = columnsDay({QStringLiteral("А.Х..."), QStringLiteral(".АХ..."), QStringLiteral("##.А.Х")});
    ArrangementLimits limits = wholeDay(t);
    limits.firstFreeOpening = 1;
    limits.secondShiftChecked = true;
    limits.firstShiftClasses = 2;
    limits.heldBackSlots = 2;
    limits.secondSlots = 4;
    packFailingClassesUp(t, limits);
    EXPECT_EQ(pattern(t, 1), QStringLiteral("АХ...."));
    EXPECT_EQ(pattern(t, 2), QStringLiteral(".АХ..."));
    EXPECT_EQ(pattern(t, 3), QStringLiteral("##АХ.."));
    for (int c = 1; c <= 3; ++c)
        EXPECT_TRUE(classFitsWindow(t, limits, c)) << c;
}

TEST(MovesTest, AMovedLessonLeavesAnEmptyFreeCellBehind)
{
    CompactTimetable t = compactDay(QStringLiteral(" ; Физика|15|Сидоров\n"
                                                   "Алгебра|12|Иванов, Петров ; Химия|14|Петров"));
    packClassUp(t, wholeDay(t), 1);
    EXPECT_EQ(cellText(t, 1, 1), QStringLiteral("Алгебра|12|Иванов, Петров"));
    EXPECT_EQ(cellText(t, 2, 1), QStringLiteral("||"));
    EXPECT_EQ(cellText(t, 1, 2), QStringLiteral("Физика|15|Сидоров"));
    EXPECT_EQ(cellText(t, 2, 2), QStringLiteral("Химия|14|Петров"));
}

TEST(MovesTest, ASingleSwapExchangesTeachersRoomsAndSubjectsButNotTheLocks)
{
    CompactTimetable t = compactDay(QStringLiteral("Алгебра|12|Иванов ; Физика|15|Сидоров\n"
                                                   "*Химия|14|Петров, Орлов ; Биология|16|Орлов"));
    singleSwap(t, 1, 2, 1);
    EXPECT_EQ(cellText(t, 1, 1), QStringLiteral("Химия|14|Петров, Орлов"));
    EXPECT_EQ(cellText(t, 2, 1), QStringLiteral("*Алгебра|12|Иванов"));
    EXPECT_EQ(cellText(t, 1, 2), QStringLiteral("Физика|15|Сидоров"));
    EXPECT_EQ(cellText(t, 2, 2), QStringLiteral("Биология|16|Орлов"));
}

// The pair swap on one class whose pair window is the whole day.
struct PairCase {
    const char *what;
    const char *before;
    int source, target;
    const char *after;
};

class PairSwapTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairSwapTest, PairSwap)
{
    const PairCase &c = GetParam();
    CompactTimetable t = columnsDay({QString::fromUtf8(c.before)});
    pairSwap(t, wholeDay(t), c.source, c.target, 1);
    EXPECT_EQ(pattern(t, 1), QString::fromUtf8(c.after)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, PairSwapTest,
    ::testing::Values(
        PairCase{"the second half of a double lesson", "РЛААХФБГ", 4, 6, "РЛХФААБГ"},
        PairCase{"the first half of a double lesson", "РЛААХФБГ", 3, 5, "РЛХФААБГ"},
        PairCase{"a single lesson to a single lesson", "РЛХФБИ..", 1, 4, "ФЛХРБИ.."},
        PairCase{"a single lesson down to a single lesson", "РЛХФБИ..", 1, 6, "ИЛХФБР.."},
        PairCase{"a single lesson next to the same subject", "РЛХФФБ..", 1, 4, "РЛХФФБ.."},
        PairCase{"a single lesson above the same subject", "РЛХФФБ..", 1, 5, "РЛХФФБ.."},
        PairCase{"a single lesson into two empty cells", "РЛХФБ...", 1, 6, "РЛХФБ..."},
        PairCase{"a single lesson into the last empty cell", "РЛХФБ...", 1, 8, "РЛХФБ..."},
        PairCase{"a single lesson into the only empty cell", "РЛХФБИГ.", 1, 8, ".ЛХФБИГР"},
        PairCase{"a double lesson past a locked cell", "РЛААхФБГ", 4, 6, "РЛААхФБГ"},
        PairCase{"a double lesson beside a locked cell", "РЛААХФбГ", 3, 6, "РЛААХФбГ"},
        PairCase{"a double lesson to the last slot", "РЛААХФБГ", 3, 8, "РЛААХФБГ"},
        PairCase{"a double lesson to the first slot", "РЛААХФБГ", 4, 1, "РЛААХФБГ"},
        PairCase{"a double lesson to slot 2", "РЛААХФБГ", 4, 2, "ААРЛХФБГ"},
        PairCase{"a double lesson onto a double lesson", "РЛААХФФГ", 4, 6, "РЛААХФФГ"},
        // The second half's rule looks down from the target, the first half's rule up; the
        // first half's rule runs last.
        PairCase{"the middle of three", "РАААХФБГ", 3, 6, "РАФБХААГ"}));

TEST(MovesTest, ThePairWindowOfASecondShiftClassBoundsTheDoubleLesson)
{
    // Class 2 is the second shift from slot 3: its lesson in slot 3 is the window's first, so
    // the equal subject above it does not make it a second half.
    CompactTimetable t = columnsDay({QStringLiteral("РЛХФ...."), QStringLiteral("АХХФБИ..")});
    ArrangementLimits limits = wholeDay(t);
    limits.secondShiftChecked = true;
    limits.firstShiftClasses = 1;
    limits.heldBackSlots = 2;
    limits.secondSlots = 6;
    pairSwap(t, limits, 3, 5, 2);
    EXPECT_EQ(pattern(t, 2), QStringLiteral("АХБФХИ.."));
    EXPECT_EQ(pattern(t, 1), QStringLiteral("РЛХФ...."));
}

}  // namespace
