// The free-slot search: the slots of a class's window where a lesson's teachers teach nobody,
// or one slot where they already teach when that gives nothing or keeps repeating itself.

#include "ArrangementTestSupport.h"

#include "arrangement/ArrangementMoves.h"
#include "model/LessonDesignations.h"

#include <gtest/gtest.h>

#include <set>

using namespace timetable;
using namespace timetable::test;

namespace {

// Иванов teaches in slots 1 (twice) and 3; Петров in 2 and 4 and, with Смирнов, in 1;
// Смирнов also in 5; cell 4 of class 1 is locked.
const char *const kDay = "Алгебра|12|Иванов       ; Геометрия|12|Иванов ; Русский язык|20|Петров, Смирнов\n"
                         "Химия|14|Петров         ; Физика|15|Сидоров   ;\n"
                         "Физика|15|Сидоров       ; Алгебра|12|Иванов   ;\n"
                         "*Физкультура|Зал|Козлов ; Химия|14|Петров     ;\n"
                         "Биология|16|Орлов       ; ИЗО|18|Смирнов      ; Музыка|17|Иванова";

// The number of a teacher list of the day.
std::int32_t listOf(const CompactTimetable &t, const QString &text)
{
    for (int i = 1; i <= t.slots(); ++i) {
        for (int c = 1; c <= t.classes(); ++c) {
            if (t.teacherListText(t.at(i, c).teachers) == text)
                return t.at(i, c).teachers;
        }
    }
    ADD_FAILURE() << "no teacher list " << text.toStdString();
    return 0;
}

// Three different answers remembered: the search gives its free slots.
FreeSlotMemory varied()
{
    FreeSlotMemory memory;
    for (const char *free : {"13", "25", "4"})
        memory.remember(QString::fromLatin1(free));
    return memory;
}

// Every answer the search gives over many generators.
std::set<QString> answers(const CompactTimetable &t, const ArrangementLimits &limits, int classColumn, const QString &teachers,
                          const FreeSlotMemory &memory)
{
    std::set<QString> seen;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        RandomSource random(seed);
        seen.insert(freeSlotsFor(t, limits, classColumn, listOf(t, teachers), memory, random));
    }
    return seen;
}

struct FreeCase {
    const char *teachers;
    int classColumn;
    const char *free;
};

class FreeSlotsTest : public ::testing::TestWithParam<FreeCase> {};

TEST_P(FreeSlotsTest, TheSlotsWhereTheTeachersTeachNobody)
{
    const FreeCase &c = GetParam();
    const CompactTimetable t = compactDay(QString::fromUtf8(kDay));
    const QString teachers = QString::fromUtf8(c.teachers);
    // No draw decides the answer.
    EXPECT_EQ(answers(t, wholeDay(t), c.classColumn, teachers, varied()), std::set<QString>{QString::fromUtf8(c.free)})
        << c.teachers << " in class " << c.classColumn;
}

INSTANTIATE_TEST_SUITE_P(
    Teachers, FreeSlotsTest,
    ::testing::Values(FreeCase{"Иванов", 1, "25"},  // slot 4 of class 1 is locked
                      FreeCase{"Иванов", 2, "245"},
                      FreeCase{"Иванова", 1, "123"},  // not Иванов's slots
                      FreeCase{"Петров, Смирнов", 1, "3"},
                      FreeCase{"Петров, Смирнов", 3, "3"}));

TEST(FreeSlotSearchTest, ASecondShiftClassIsSearchedInItsOwnWindow)
{
    const CompactTimetable t = compactDay(QString::fromUtf8(kDay));
    ArrangementLimits limits = wholeDay(t);
    limits.secondShiftChecked = true;
    limits.firstShiftClasses = 1;
    limits.heldBackSlots = 2;
    limits.secondSlots = 3;  // slots 3..5
    EXPECT_EQ(answers(t, limits, 2, QStringLiteral("Иванов"), varied()), std::set<QString>{QStringLiteral("45")});
    EXPECT_EQ(answers(t, limits, 1, QStringLiteral("Иванов"), varied()), std::set<QString>{QStringLiteral("25")});
}

TEST(FreeSlotSearchTest, SlotsAfterTheNinthAreLetters)
{
    // Иванов teaches in slots 1..9; class 1 is free from slot 10 to 12.
    QStringList lines{QStringLiteral("Алгебра||Иванов ; Химия||Петров")};
    for (int i = 2; i <= 9; ++i)
        lines << QStringLiteral("; Алгебра||Иванов");
    const CompactTimetable t = compactDay(lines.join(QLatin1Char('\n')), 12, 2);
    RandomSource random(1);
    const QString free = freeSlotsFor(t, wholeDay(t), 1, listOf(t, QStringLiteral("Иванов")), varied(), random);
    ASSERT_EQ(free, QStringLiteral("ABC"));
    EXPECT_EQ(slotOfDesignation(free.mid(0, 1), 12), 10);
    EXPECT_EQ(slotOfDesignation(free.mid(1, 1), 12), 11);
    EXPECT_EQ(slotOfDesignation(free.mid(2, 1), 12), 12);
    EXPECT_EQ(slotOfDesignation(free.mid(2, 1), 11), 0);
}

// When the free slots give nothing, or the last three searches gave the same answer, one
// slot where the teachers already teach is drawn by the busy cells: with more busy cells than
// busy slots, a draw past the last busy slot leaves the free slots as they were.
struct BusyCase {
    const char *what;
    const char *teachers;
    std::vector<const char *> memory;  // remembered in this order; empty = a pass's start
    int firstLast;                      // the window of class 1: slots 1..firstLast
    std::vector<const char *> answers;
};

class BusySlotTest : public ::testing::TestWithParam<BusyCase> {};

TEST_P(BusySlotTest, OneBusySlot)
{
    const BusyCase &c = GetParam();
    const CompactTimetable t = compactDay(QString::fromUtf8(kDay));
    ArrangementLimits limits = wholeDay(t);
    limits.firstLast = c.firstLast;
    FreeSlotMemory memory;
    for (const char *free : c.memory)
        memory.remember(QString::fromLatin1(free));
    std::set<QString> expected;
    for (const char *a : c.answers)
        expected.insert(QString::fromLatin1(a));
    EXPECT_EQ(answers(t, limits, 1, QString::fromUtf8(c.teachers), memory), expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Fallback, BusySlotTest,
    ::testing::Values(
        // Иванов: busy cells (1, 1), (1, 2), (3, 2); free slots "25".
        BusyCase{"the same answer three times", "Иванов", {"25", "25", "25"}, 5, {"1", "3", "25"}},
        BusyCase{"the start of a pass", "Иванов", {}, 5, {"1", "3", "25"}},
        BusyCase{"two answers alike", "Иванов", {"25", "25", "1"}, 5, {"25"}},
        // Петров, Смирнов: busy cells in slots 1, 2, 4 (locked in class 1) and 5.
        BusyCase{"a locked slot is not drawn", "Петров, Смирнов", {}, 5, {"1", "2", "5", "3"}},
        // Busy in every slot of the window 1..2: nothing free.
        BusyCase{"no free slot", "Петров, Смирнов", {"1", "2", "3"}, 2, {"1", "2"}}));

TEST(FreeSlotSearchTest, TheMemoryKeepsTheLastThreeAnswers)
{
    FreeSlotMemory memory;
    EXPECT_TRUE(memory.allEqual());  // three empty answers at the start of a pass
    memory.remember(QStringLiteral("25"));
    memory.remember(QStringLiteral("25"));
    EXPECT_FALSE(memory.allEqual());
    memory.remember(QStringLiteral("25"));
    EXPECT_TRUE(memory.allEqual());
    memory.remember(QStringLiteral("3"));  // overwrites the first
    EXPECT_FALSE(memory.allEqual());
    memory.remember(QStringLiteral("3"));
    memory.remember(QStringLiteral("3"));
    EXPECT_TRUE(memory.allEqual());
}

}  // namespace
