// The shift and pair windows, the end slot of the board, and the two acceptance tests: one
// unbroken block of lessons per class that starts early enough, and no teacher twice in a slot.

#include "ArrangementTestSupport.h"

#include "arrangement/ArrangementMoves.h"

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

// Builds limits for a 12-slot day of 6 classes. The arguments fill, in order, the first shift's
// free opening and last slot, the second shift's free opening and slot count, the second-shift
// flag, the number of first-shift classes and the held-back slots.
ArrangementLimits limitsOf(int firstFree, int firstLast, int secondFree, int secondSlots, bool secondShift, int firstShiftClasses,
                           int heldBackSlots)
{
    ArrangementLimits l;
    l.lessonSlots = 12;
    l.classes = 6;
    l.firstFreeOpening = firstFree;
    l.firstLast = firstLast;
    l.secondFreeOpening = secondFree;
    l.secondSlots = secondSlots;
    l.secondShiftChecked = secondShift;
    l.firstShiftClasses = firstShiftClasses;
    l.heldBackSlots = heldBackSlots;
    return l;
}

struct WindowCase {
    const char *what;
    ArrangementLimits limits;
    int classColumn;
    ShiftWindow shift;
    // The expected first and last slot of the pair window, then the expected last arranged slot.
    int pairFirst, pairLast;
    int lastArrangedSlot;
};

class WindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowTest, ShiftWindowPairWindowAndEndSlot)
{
    const WindowCase &c = GetParam();
    // The shift window as seen from one class column; the pair window and the end slot are checked
    // against the same limits.
    const ShiftWindow w = shiftWindow(c.limits, c.classColumn);
    EXPECT_EQ(w.first, c.shift.first) << c.what;
    EXPECT_EQ(w.last, c.shift.last) << c.what;
    EXPECT_EQ(w.freeOpening, c.shift.freeOpening) << c.what;
    EXPECT_EQ(w.offset, c.shift.offset) << c.what;
    const ShiftWindow p = pairWindow(c.limits, c.classColumn);
    EXPECT_EQ(p.first, c.pairFirst) << c.what;
    EXPECT_EQ(p.last, c.pairLast) << c.what;
    EXPECT_EQ(lastArrangedSlot(c.limits), c.lastArrangedSlot) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, WindowTest,
    ::testing::Values(
        WindowCase{"no second shift", limitsOf(1, 6, 2, 5, false, 3, 6), 5, {1, 6, 1, 0}, 1, 6, 6},
        WindowCase{"first-shift class", limitsOf(1, 6, 2, 5, true, 3, 6), 3, {1, 6, 1, 0}, 1, 6, 11},
        WindowCase{"second-shift class", limitsOf(1, 6, 2, 5, true, 3, 6), 4, {7, 11, 2, 6}, 7, 11, 11},
        // Without slots before it the second shift is not in force, but the pair window
        // still follows the box.
        WindowCase{"second shift without its slots", limitsOf(1, 6, 2, 5, true, 3, 0), 4, {1, 6, 1, 0}, 1, 5, 6},
        WindowCase{"second shift without its classes", limitsOf(1, 6, 2, 5, true, 0, 6), 4, {1, 6, 1, 0}, 1, 11, 6}));

// The class test on one class, the first shift's window being the whole day unless told.
struct ClassCase {
    const char *what;
    const char *pattern;
    int freeOpening;
    bool passes;
    // Left at 0, the last slot from wholeDay is kept, so the whole day is looked at.
    int firstLast = 0;  // 0 = the whole day
};

class ClassTestTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassTestTest, classFitsWindow)
{
    const ClassCase &c = GetParam();
    // One class, one character per slot. As the case names show, '.' is an empty cell, '#' a
    // locked empty cell, and a lowercase letter a locked lesson.
    const CompactTimetable t = columnsDay({QString::fromUtf8(c.pattern)});
    ArrangementLimits limits = wholeDay(t);
    limits.firstFreeOpening = c.freeOpening;
    if (c.firstLast > 0)
        limits.firstLast = c.firstLast;
    EXPECT_EQ(classFitsWindow(t, limits, 1), c.passes) << c.what << ": " << c.pattern;
}

// A block may sit below a run of locked cells at the top, and a locked lesson may sit inside it. A
// free slot between the lock and the block, or a locked empty cell inside it, fails the case.
// freeOpening counts the empty slots allowed before the block. A day with no lesson passes.
INSTANTIATE_TEST_SUITE_P(
    FirstShift, ClassTestTest,
    ::testing::Values(ClassCase{"a block from slot 1", "АХФ...", 0, true},
                      ClassCase{"a hole at 3", "АХ.Ф..", 0, false},
                      ClassCase{"a hole at 3 allowed no free opening", "АХ.Ф..", 2, false},
                      ClassCase{"a block from 2, one free opening", ".АХФР.", 1, true},
                      ClassCase{"a block from 2, no free opening", ".АХФР.", 0, false},
                      ClassCase{"a block from 3, one free opening", "..АХФР", 1, false},
                      ClassCase{"a block after a locked slot 1", "#АХФР.", 0, true},
                      ClassCase{"a block after a locked lesson in slot 1", "лАХФР.", 0, true},
                      ClassCase{"a block after two locked slots", "##АХФ.", 0, true},
                      ClassCase{"a free slot between the lock and the block", "#.АХФ.", 0, false},
                      ClassCase{"a free slot above the lock", ".#АХФ.", 1, false},
                      ClassCase{"a locked lesson inside the block", "АхФ...", 0, true},
                      ClassCase{"a locked empty cell inside the block", "А#Ф...", 0, false},
                      ClassCase{"no lesson", "......", 0, true},
                      ClassCase{"only locked empty cells", "##....", 0, true},
                      ClassCase{"a lesson after the window is not looked at", "АХ..Ф.", 0, true, 3},
                      ClassCase{"a hole inside the window", "А.Х.Ф.", 0, false, 3},
                      ClassCase{"only lessons after the window", "....ФХ", 0, true, 3}));

// A second-shift class: window from slot heldBackSlots + 1, the offset added to the free opening.
struct SecondShiftCase {
    const char *pattern;
    int freeOpening;
    bool passes;
};

class SecondShiftClassTest : public ::testing::TestWithParam<SecondShiftCase> {};

TEST_P(SecondShiftClassTest, classFitsWindow)
{
    const SecondShiftCase &c = GetParam();
    // Class 1 is the first shift, class 2 the second one from slot 3 to slot 6.
    const CompactTimetable t = columnsDay({QStringLiteral("АХФР..."), QString::fromUtf8(c.pattern)});
    // Starts from the whole day, then switches the second shift on for class 2 only.
    ArrangementLimits limits = wholeDay(t);
    limits.secondShiftChecked = true;
    limits.firstShiftClasses = 1;
    // Class 2's window is slots 3..6: it starts after the 2 held-back slots and covers the 4
    // second-shift slots.
    limits.heldBackSlots = 2;
    limits.secondSlots = 4;
    limits.secondFreeOpening = c.freeOpening;
    EXPECT_EQ(classFitsWindow(t, limits, 2), c.passes) << c.pattern << ", free opening " << c.freeOpening;
    // Class 1, "АХФР...", is a block from slot 1 inside the first shift's window, so it must pass
    // in every case.
    EXPECT_TRUE(classFitsWindow(t, limits, 1));
}

// Worked case: "АХ..ФР." with free opening 2 leaves "..ФР" in window 3..6, two empty slots before
// the block, so it passes. "..АХ.Ф." has a hole at slot 5 and fails even with free opening 1.
INSTANTIATE_TEST_SUITE_P(Offset, SecondShiftClassTest,
                         ::testing::Values(SecondShiftCase{"##АХФ..", 0, true}, SecondShiftCase{"##.АХФ.", 0, false},
                                           SecondShiftCase{"##.АХФ.", 1, true}, SecondShiftCase{"###АХФ.", 0, true},
                                           SecondShiftCase{"..АХ.Ф.", 1, false},
                                           // Lessons before the window are not looked at.
                                           SecondShiftCase{"АХ.....", 0, true},
                                           SecondShiftCase{"АХ..ФР.", 2, true},
                                           // Nor after it.
                                           SecondShiftCase{"##АХ..Ф", 0, true}));

// The teacher test on one slot of two classes, or more where the table says.
struct TeachersCase {
    const char *what;
    const char *table;
    bool passes;
};

class TeacherTestTest : public ::testing::TestWithParam<TeachersCase> {};

TEST_P(TeacherTestTest, noTeacherClashes)
{
    const TeachersCase &c = GetParam();
    // Slots are separated by newlines and classes by " ; "; each cell is a subject, then "||" and
    // a comma-separated teacher list.
    const CompactTimetable t = compactDay(QString::fromUtf8(c.table));
    ArrangementLimits limits = wholeDay(t);
    limits.firstLast = 2;  // lastArrangedSlot: slot 3 is not looked at
    EXPECT_EQ(noTeacherClashes(t, limits), c.passes) << c.what;
}

// Teachers are compared as whole names within their lists, so a name that only contains another
// does not clash. Any shared name in any position does clash, even two classes apart. A clash in
// slot 3, beyond the end slot, is ignored.
INSTANTIATE_TEST_SUITE_P(
    Names, TeacherTestTest,
    ::testing::Values(
        TeachersCase{"one teacher twice", "Алгебра||Иванов ; Геометрия||Иванов", false},
        TeachersCase{"a second name in a single one", "Алгебра||Иванов, Петров ; Химия||Петров", false},
        TeachersCase{"a single name in a second one", "Химия||Петров ; Алгебра||Иванов, Петров", false},
        TeachersCase{"first names alike", "Алгебра||Иванов, Петров ; Химия||Иванов, Сидоров", false},
        TeachersCase{"first and second name alike", "Алгебра||Петров, Иванов ; Химия||Иванов, Сидоров", false},
        TeachersCase{"two classes apart", "Алгебра||Иванов ; ; Химия||Петров ; Физика||Иванов", false},
        TeachersCase{"in the second slot", "Алгебра||Иванов ; Химия||Петров\nФизика||Сидоров ; Физика||Сидоров", false},
        TeachersCase{"a name inside another", "Алгебра||Иванов ; Химия||Иванова", true},
        TeachersCase{"a name at the end of another", "Алгебра||Ли ; Химия||Пак Ли", true},
        TeachersCase{"a name inside a list", "Алгебра||Иванов, Петров ; Химия||Петрова, Иванова", true},
        TeachersCase{"different teachers", "Алгебра||Иванов ; Химия||Петров\nХимия||Петров ; Алгебра||Иванов", true},
        TeachersCase{"a list of three whose tail is alike", "Английский язык||Иванов, Петров, Сидоров ; "
                                                            "Английский язык||Козлов, Петров, Сидоров", false},
        TeachersCase{"lessons without a teacher", "Алгебра ; Химия\nФизика ; Физика", true},
        TeachersCase{"after the end slot", "Алгебра||Иванов ; Химия||Петров\n ; \nФизика||Сидоров ; Физика||Сидоров",
                     true}));

}  // namespace
