// What no arrangement can get round, found before a run: each kind on a small day written by
// hand, with its message, and no alarm on days that can be arranged.

#include "ArrangementTestSupport.h"
#include "GeneratedDays.h"

#include "arrangement/ArrangementObstacles.h"

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

// Names handed to arrangementObstacles so its messages call classes 1 to 5 by these names; five
// cover the widest hand-written day, while the generated schools below pass an empty list because
// their messages are never read.
const QStringList kClassNames{QStringLiteral("5А"), QStringLiteral("5Б"), QStringLiteral("5В"), QStringLiteral("5Г"),
                              QStringLiteral("5Д")};

// One hand-written day: name becomes the test's suffix, freeOpening is copied into
// limits.firstFreeOpening, and expected is the whole list of messages in order, empty when the day
// can be arranged.
struct ObstacleCase {
    const char *name;
    CompactTimetable day;
    int freeOpening;
    QStringList expected;
};

class ObstaclesTest : public ::testing::TestWithParam<ObstacleCase> {};

TEST_P(ObstaclesTest, AreFoundAndWorded)
{
    const ObstacleCase &c = GetParam();
    // Apart from the free opening slots the limits are the ones wholeDay gives, so cases differ
    // only in their cells and that one number; whole lists are compared, so wording and order must
    // match exactly.
    ArrangementLimits limits = wholeDay(c.day);
    limits.firstFreeOpening = c.freeOpening;
    EXPECT_EQ(arrangementObstacles(c.day, limits, kClassNames), c.expected);
}

// Five classes of four lessons on a day of six slots, each with a lesson of Иванов.
CompactTimetable fiveLessonsInFourSlots()
{
    // Rows are slots and ';' separates classes, so the first row gives every class its lesson with
    // the one shared teacher; with no free opening slot each class must fill slots 1 to 4, which
    // leaves that teacher's five lessons only four slots.
    return compactDay(QStringLiteral("Алгебра||Иванов ; Алгебра||Иванов ; Алгебра||Иванов ; Алгебра||Иванов ; Алгебра||Иванов\n"
                                     "Химия||А ; Химия||Б ; Химия||В ; Химия||Г ; Химия||Д\n"
                                     "Физика||Е ; Физика||Ж ; Физика||З ; Физика||И ; Физика||К\n"
                                     "История||Л ; История||М ; История||Н ; История||О ; История||П"),
                      6);
}

// In the fourth case class 5А's only lesson is locked in slot 1, and 5Б's only lesson must also
// stand in slot 1 when no opening slot is free, so the shared teacher's two lessons get one slot.
// In the columnsDay cases each string is one class read from slot 1 down: the messages name slot
// 2, where '#' stands in "А#Б.", and slot 4, where 'б' stands in "А..б". An unlocked teacher
// clash, as in the last case, is left for the run to mend.
INSTANTIATE_TEST_SUITE_P(
    Days, ObstaclesTest,
    ::testing::Values(
        ObstacleCase{"TwoLockedLessonsOfOneTeacherInOneSlot",
                     compactDay(QStringLiteral("*Алгебра|12|Иванов ; *Геометрия|13|Иванов\n"
                                               "Химия|14|Петров ; Физика|15|Сидоров")),
                     0,
                     {QStringLiteral("Учитель Иванов заблокирован на уроке 1 сразу в классах 5А (Алгебра), 5Б (Геометрия).")}},
        ObstacleCase{"ATeacherWithMoreLessonsThanTheClassesLeave",
                     fiveLessonsInFourSlots(),
                     0,
                     {QStringLiteral("У учителя Иванов 5 уроков (5А Алгебра, 5Б Алгебра, 5В Алгебра, 5Г Алгебра, 5Д Алгебра), "
                                     "а число уроков и блокировки классов 5А, 5Б, 5В, 5Г, 5Д оставляют для них только "
                                     "4 урока: 1, 2, 3, 4.")}},
        // With one free opening slot the five lessons of Иванов fit into slots 1..5.
        ObstacleCase{"FreeOpeningSlotsLeaveRoom", fiveLessonsInFourSlots(), 1, {}},
        ObstacleCase{"ALockedLessonLeavesTheOtherClassNoSlot",
                     compactDay(QStringLiteral("*Алгебра||Иванов ; Геометрия||Иванов\n"
                                               "Химия||Петров"),
                                3),
                     0,
                     {QStringLiteral("У учителя Иванов 2 урока (5А Алгебра (заблокирован на уроке 1), 5Б Геометрия), "
                                     "а число уроков и блокировки классов 5А, 5Б оставляют для них только 1 урок: 1.")}},
        ObstacleCase{"ALockedEmptyCellInsideTheClassesDay",
                     columnsDay({QStringLiteral("А#Б.")}),
                     0,
                     {QStringLiteral("В классе 5А 2 урока, а подряд в уроки с 1 по 4 они не встают: мешают "
                                     "заблокированные клетки (уроки 2).")}},
        ObstacleCase{"ALockedLessonTooFarDown",
                     columnsDay({QStringLiteral("А..б")}),
                     0,
                     {QStringLiteral("В классе 5А 2 урока, а подряд в уроки с 1 по 4 они не встают: мешают "
                                     "заблокированные клетки (уроки 4).")}},
        // A day that starts late, or around locked cells at the top, can still be packed.
        ObstacleCase{"ALateStartIsNoObstacle", columnsDay({QStringLiteral(".АБ"), QStringLiteral("#АБ")}), 0, {}},
        ObstacleCase{"ATeacherClashIsNoObstacle",
                     compactDay(QStringLiteral("Алгебра||Иванов ; Геометрия||Иванов\nХимия||Петров ; Физика||Сидоров")),
                     0,
                     {}}),
    [](const ::testing::TestParamInfo<ObstacleCase> &info) { return std::string(info.param.name); });

// The message is a fixed first line, then each obstacle on a line of its own, joined by '\n' with
// none after the last.
TEST(ObstaclesTest, TheMessageTellsTheRunDidNotStartAndListsThemOneALine)
{
    EXPECT_EQ(obstaclesMessage({QStringLiteral("Первое."), QStringLiteral("Второе.")}),
              QStringLiteral("Автоподбор не начат: такое расписание составить нельзя.\nПервое.\nВторое."));
}

// One generated school: classes, slots and seed go to generatedSchoolDays and gapFree picks its
// kind; the test name is built from classes and gapFree only, so no two cases may share that pair.
struct SchoolCase {
    int classes;
    int slots;
    std::uint64_t seed;
    bool gapFree;
};

class NoFalseAlarmTest : public ::testing::TestWithParam<SchoolCase> {};

TEST_P(NoFalseAlarmTest, OnShuffledGeneratedDaysWithPairsOrNot)
{
    const SchoolCase &param = GetParam();
    const GeneratedSchoolDays &school = generatedSchoolDays(param.classes, param.slots, param.seed, param.gapFree);
    ASSERT_EQ(school.days.size(), 5u);
    for (std::size_t d = 0; d < school.days.size(); ++d) {
        for (const bool keepPairs : {false, true}) {
            ArrangementLimits limits = school.limits[d];
            limits.keepPairs = keepPairs;
            // The copy gets slot 3 locked in every class and is then shuffled, with a seed that
            // differs for each day but stays the same for both keepPairs values.
            CompactTimetable day = school.days[d];
            // A frozen slot too: its lessons all locked where they stand.
            for (int c = 1; c <= day.classes(); ++c)
                day.at(3, c).locked = true;
            shuffleLessons(day, 70 + d);
            // The unshuffled day is checked without the extra lock, since this reads
            // school.days[d] and not the copy.
            EXPECT_EQ(arrangementObstacles(school.days[d], limits, {}), QStringList()) << "day " << d + 1;
            EXPECT_EQ(arrangementObstacles(day, limits, {}), QStringList()) << "shuffled day " << d + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Schools, NoFalseAlarmTest,
                         ::testing::Values(SchoolCase{10, 6, 3, false}, SchoolCase{25, 7, 5, false},
                                           SchoolCase{40, 8, 9, false}, SchoolCase{12, 7, 42, true},
                                           SchoolCase{30, 8, 11, true}),
                         [](const ::testing::TestParamInfo<SchoolCase> &info) {
                             return std::to_string(info.param.classes) + "Classes"
                                 + (info.param.gapFree ? "GapFree" : "Ordinary");
                         });

}  // namespace
