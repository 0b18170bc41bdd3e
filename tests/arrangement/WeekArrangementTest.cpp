/*
 * Checks the week-level arranger: countWeek's counts on small weeks built cell by cell,
 * arrangeWeek on planted weeks before and after shuffling, and the messages of weekObstacles. Each
 * test builds a WeekProblem with WeekBuilder or plantedWeek, may attach teacher availability
 * through takeAvailability, runs arrangeWeek directly or through arrange, and judges the result
 * with countWeek, weekViolations and expectKeptFromStart. Cells are addressed by day from 0 and by
 * slot and class from 1, while setAvailable and the weekday field count days from 1, so weekday 2
 * is the day at index 1.
 */
#include "WeekTestSupport.h"

#include "arrangement/WeekArrangement.h"

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

// The stop flag is never set and the time limit is 600 seconds, so the move count is the bound
// meant to end the run; the seed defaults to 1.
WeekOutcome arrange(const WeekProblem &problem, std::int64_t moves = 200'000, std::uint64_t seed = 1)
{
    WeekOptions options;
    options.maxMoves = moves;
    options.seconds = 600;
    options.seed = seed;
    const std::atomic<bool> stop{false};
    return arrangeWeek(problem, options, stop);
}

// Everything an arranged week must keep of its start.
void expectKeptFromStart(const WeekProblem &problem, const CompactWeek &result)
{
    // A failed ASSERT here returns only from this helper; after it, each class's lessons as
    // lessonsOfClass lists them, and every cell locked at the start, must be equal in the result.
    ASSERT_EQ(result.days(), problem.week.days());
    for (int c = 1; c <= result.classes(); ++c)
        EXPECT_EQ(lessonsOfClass(result, c), lessonsOfClass(problem.week, c)) << "class " << c;
    for (int d = 0; d < result.days(); ++d)
        for (int s = 1; s <= result.slots(); ++s)
            for (int c = 1; c <= result.classes(); ++c)
                if (problem.week.at(d, s, c).locked)
                    EXPECT_EQ(result.at(d, s, c), problem.week.at(d, s, c)) << d << " " << s << " " << c;
}

}  // namespace

// An unshuffled planted week meets every rule with no gaps and no uneven days; given a fourth
// argument, a seed, it is shuffled and no longer acceptable.
TEST(WeekCountsTest, PlantedWeekIsAcceptableWithoutGapsAndShuffledOneIsNot)
{
    const WeekCounts planted = countWeek(plantedWeek(8, 5, 6), plantedWeek(8, 5, 6).week);
    EXPECT_TRUE(planted.acceptable());
    EXPECT_EQ(planted.gaps(), 0);
    EXPECT_EQ(planted.unevenDays, 0);
    const WeekProblem shuffled = plantedWeek(8, 5, 6, 7);
    EXPECT_FALSE(countWeek(shuffled, shuffled.week).acceptable());
}

TEST(WeekCountsTest, EachRuleCountsOnItsWeekday)
{
    WeekBuilder week(2, 4, 3);
    // Tuesday: Иванов in classes 1 and 2 in slot 1; room 14 in classes 1 (12/14) and 3 in slot 2.
    week.lesson(1, 1, 1, "Алгебра", "12", "Иванов").lesson(1, 1, 2, "Физика", "20", "Иванов");
    // The room field "12/14" clashes with "14" in the same slot, so a field holding '/' counts
    // each room it names.
    week.lesson(1, 2, 1, "Химия", "12/14", "Петров").lesson(1, 2, 3, "История", "14", "Сидоров");
    week.lesson(1, 1, 3, "Литература", "30", "Орлов");
    // Monday: class 3 has a hole in slot 2 and Петров a gap of one slot; class 2 has Химия twice.
    week.lesson(0, 1, 3, "Биология", "", "Петров").lesson(0, 3, 3, "География", "", "Петров");
    week.lesson(0, 1, 2, "Химия", "", "Кузнецов").lesson(0, 2, 2, "Химия", "", "Кузнецов");
    const WeekCounts counts = countWeek(week.problem(), week.problem().week);
    ASSERT_EQ(counts.days.size(), 2u);
    EXPECT_EQ(counts.days[1].weekday, 2);
    EXPECT_EQ(counts.days[1].teacherClashes, 1);
    EXPECT_EQ(counts.days[1].roomClashes, 1);
    EXPECT_EQ(counts.days[0].teacherClashes, 0);
    // A hole in a class's day is counted as brokenDays and a teacher's waiting slot as gaps, each
    // on the weekday where it happens; Tuesday has neither.
    EXPECT_EQ(counts.days[0].brokenDays, 1);
    EXPECT_EQ(counts.days[0].gaps, 1);
    EXPECT_EQ(counts.days[0].subjectRepeats, 1);
    EXPECT_EQ(counts.violations(), 4);

    // With "Не разбивать парные уроки" the two Химия in a row are one double lesson.
    WeekProblem pairs = week.problem();
    pairs.limits.keepPairs = true;
    EXPECT_EQ(countWeek(pairs, pairs.week).days[0].subjectRepeats, 0);
}

// Four lessons of one subject over two days need two on each day, so the second one on a day is
// not counted as a repeat; a different subject sits between them in slot 2.
TEST(WeekCountsTest, SubjectWithMoreLessonsThanWeekdaysMayComeTwiceADay)
{
    WeekBuilder week(2, 4, 1);
    for (int s = 1; s <= 3; s += 2) {
        week.lesson(0, s, 1, "Алгебра", "", "Иванов");
        week.lesson(1, s, 1, "Алгебра", "", "Иванов");
    }
    week.lesson(0, 2, 1, "Химия", "", "Петров").lesson(1, 2, 1, "Физика", "", "Сидоров");
    const WeekCounts counts = countWeek(week.problem(), week.problem().week);
    EXPECT_EQ(counts.days[0].subjectRepeats + counts.days[1].subjectRepeats, 0);
}

TEST(WeekCountsTest, UnavailableSlotAndNextDayRepeats)
{
    WeekBuilder week(3, 2, 1);
    week.lesson(0, 1, 1, "Физика", "", "Иванов").lesson(1, 1, 1, "Физика", "", "Иванов");
    week.lesson(2, 1, 1, "Химия", "", "Петров");
    WeekProblem problem = week.problem();
    TeacherAvailability availability;
    // Weekday 2, slot 1 is the cell of the Tuesday lesson, so it is counted on days[1] and not on
    // days[0].
    availability.setAvailable("Иванов", 2, 1, false);
    problem.takeAvailability(availability);
    const WeekCounts counts = countWeek(problem, problem.week);
    EXPECT_EQ(counts.days[1].unavailable, 1);
    EXPECT_EQ(counts.days[0].unavailable, 0);
    EXPECT_EQ(counts.nextDayRepeats, 1);  // Физика (two a week) on Monday and Tuesday
    EXPECT_EQ(counts.unevenDays, 0);
}

TEST(WeekArrangementTest, ShuffledPlantedWeeksBecomeAcceptableAndKeepEveryLesson)
{
    // Each seed gives its own shuffle and run; the start must be unacceptable so that the run has
    // work to do, and both the outcome's own counts and a fresh countWeek of its result must show
    // no violation.
    for (const std::uint64_t seed : {3u, 11u, 29u}) {
        SCOPED_TRACE(seed);
        const WeekProblem problem = plantedWeek(8, 5, 6, seed, 12);
        const WeekOutcome outcome = arrange(problem, 150'000, seed);
        EXPECT_TRUE(outcome.acceptable);
        EXPECT_EQ(countWeek(problem, outcome.result).violations(), 0);
        EXPECT_EQ(outcome.counts.violations(), 0);
        EXPECT_FALSE(outcome.start.acceptable());
        EXPECT_GE(outcome.firstAcceptableSeconds, 0);
        expectKeptFromStart(problem, outcome.result);
    }
}

TEST(WeekArrangementTest, LockedLessonsStayAndUnavailableSlotsAreKept)
{
    WeekProblem problem = plantedWeek(6, 5, 5, 5, 10);
    // Locks one cell per class, on day c % 5 and slot 1 + c % 3: class 1 on day 1 slot 2, class 5
    // on day 0 slot 3, class 6 on day 1 slot 1.
    for (int c = 1; c <= 6; ++c)
        problem.week.at(c % 5, 1 + c % 3, c).locked = true;
    TeacherAvailability availability;
    // Учитель 2 is free on Monday and in the last slot of Tuesday.
    for (int s = 1; s <= 5; ++s)
        availability.setAvailable("Учитель 2", 1, s, false);
    // Weekday 1 in all five slots is the day at index 0, and weekday 2 slot 5 is cell (1, 5);
    // these are the cells checked after the run.
    availability.setAvailable("Учитель 2", 2, 5, false);
    problem.takeAvailability(availability);
    // Every locked lesson of that teacher is unlocked wherever it stands, and only a teacher list
    // whose text is exactly that one name is matched.
    for (int c = 1; c <= 6; ++c) {
        // No locked lesson of that teacher may stand where the teacher cannot come.
        const CompactCell &locked = problem.week.at(c % 5, 1 + c % 3, c);
        if (problem.week.texts().teacherListText(locked.teachers) == "Учитель 2")
            problem.week.at(c % 5, 1 + c % 3, c).locked = false;
    }
    ASSERT_TRUE(weekObstacles(problem).isEmpty()) << weekObstacles(problem).join('\n').toStdString();
    const WeekOutcome outcome = arrange(problem, 150'000);
    EXPECT_TRUE(outcome.acceptable) << weekViolations(problem, outcome.result).join('\n').toStdString();
    expectKeptFromStart(problem, outcome.result);
    // No cell of that teacher may remain on day 0 or in slot 5 of day 1.
    for (int c = 1; c <= 6; ++c) {
        for (int s = 1; s <= 5; ++s)
            EXPECT_NE(problem.week.texts().teacherListText(outcome.result.at(0, s, c).teachers), "Учитель 2");
        EXPECT_NE(problem.week.texts().teacherListText(outcome.result.at(1, 5, c).teachers), "Учитель 2");
    }
}

TEST(WeekArrangementTest, AnAcceptableWeekIsNeverMadeWorse)
{
    // The planted week is acceptable from the start, so the run must keep it that way, with no
    // gaps or uneven days, and may not raise the next-day repeats.
    const WeekProblem problem = plantedWeek(6, 5, 6);
    const WeekOutcome outcome = arrange(problem, 20'000);
    EXPECT_TRUE(outcome.acceptable);
    EXPECT_EQ(outcome.counts.gaps(), 0);
    EXPECT_EQ(outcome.counts.unevenDays, 0);
    EXPECT_LE(outcome.counts.nextDayRepeats, outcome.start.nextDayRepeats);
}

TEST(WeekArrangementTest, DoubleLessonsStayTogetherWhenPairsAreKept)
{
    // Three days, four slots, two classes. Class 1's two lessons of one subject in slots 1 and 2
    // of day 0 are a double lesson; their teacher also has class 2's slot 1 on that day, a clash
    // the run has to remove.
    WeekBuilder week(3, 4, 2);
    week.lesson(0, 1, 1, "Труд", "", "Иванов").lesson(0, 2, 1, "Труд", "", "Иванов");
    week.lesson(0, 1, 2, "Химия", "", "Иванов").lesson(0, 3, 1, "Химия", "", "Петров");
    week.lesson(1, 1, 1, "Физика", "", "Сидоров").lesson(2, 1, 1, "История", "", "Кузнецов");
    week.lesson(1, 1, 2, "Физика", "", "Сидоров").lesson(2, 1, 2, "Биология", "", "Орлов");
    WeekProblem problem = week.problem();
    problem.limits.keepPairs = true;
    const WeekOutcome outcome = arrange(problem, 50'000);
    ASSERT_TRUE(outcome.acceptable) << weekViolations(problem, outcome.result).join('\n').toStdString();
    expectKeptFromStart(problem, outcome.result);
    // Counts adjacent pairs of that subject in class 1 on each day; with only two such lessons,
    // the count is 1 exactly when they still stand side by side.
    int together = 0;
    for (int d = 0; d < 3; ++d)
        for (int s = 1; s < 4; ++s)
            together += outcome.result.texts().subjectText(outcome.result.at(d, s, 1).subject) == "Труд"
                && outcome.result.texts().subjectText(outcome.result.at(d, s + 1, 1).subject) == "Труд";
    EXPECT_EQ(together, 1);
}

TEST(WeekArrangementTest, StopKeepsTheStartWhenNothingBetterWasFound)
{
    const WeekProblem problem = plantedWeek(8, 5, 6, 13);
    // The flag is set before the call, so the result must be the start itself, and the shuffled
    // start stays unacceptable.
    const std::atomic<bool> stop{true};
    const WeekOutcome outcome = arrangeWeek(problem, WeekOptions(), stop);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_TRUE(outcome.result.sameCells(problem.week));
    EXPECT_FALSE(outcome.acceptable);
}

TEST(WeekArrangementTest, AWeekWithNothingToMoveEndsAtOnce)
{
    WeekProblem problem = plantedWeek(4, 5, 4, 3);
    // Every cell of every day is locked, so no move exists; with a 600-second time limit, the test
    // checks that the run makes no move and returns the start.
    for (int d = 0; d < 5; ++d)
        for (int s = 1; s <= 4; ++s)
            for (int c = 1; c <= 4; ++c)
                problem.week.at(d, s, c).locked = true;
    WeekOptions options;
    options.seconds = 600;
    const std::atomic<bool> stop{false};
    const WeekOutcome outcome = arrangeWeek(problem, options, stop);
    EXPECT_EQ(outcome.moves, 0);
    EXPECT_TRUE(outcome.result.sameCells(problem.week));
}

TEST(WeekObstaclesTest, WeeksThatCannotBeMadeAreToldByName)
{
    // Each case builds its problem in a lambda and names a piece of text that must appear in the
    // joined obstacles; the second piece stops mid-sentence, so a substring is matched.
    struct Case {
        const char *what;
        std::function<WeekProblem()> make;
        QString expected;
    };
    const std::vector<Case> cases{
        {"locked lessons of one teacher in one slot",
         [] {
             WeekBuilder w(2, 3, 2);
             w.lesson(1, 2, 1, "Алгебра", "", "Иванов И.И.", true).lesson(1, 2, 2, "Физика", "", "Иванов И.И.", true);
             return w.problem();
         },
         "Закреплённые уроки: Учитель Иванов И.И.: вторник, урок 2 — 1, 2"},
        {"a class with more lessons than its days hold",
         [] {
             WeekBuilder w(2, 3, 1);
             w.lesson(0, 1, 1, "Алгебра", "", "А").lesson(0, 2, 1, "Физика", "", "Б").lesson(0, 3, 1, "Химия", "", "В");
             w.lesson(1, 1, 1, "История", "", "Г").lesson(1, 2, 1, "Биология", "", "Д");
             // firstLast 2 lets each of the two days hold two lessons, 4 in all, against class 1's
             // five.
             w.edit().limits.firstLast = 2;
             return w.problem();
         },
         "В классе 1 уроков в неделю: 5, а в его дни помещается только 4 (до 2-го урока"},
        {"a teacher with more lessons than free slots",
         [] {
             WeekBuilder w(2, 2, 2);
             w.lesson(0, 1, 1, "Алгебра", "", "Иванов").lesson(0, 2, 1, "Физика", "", "Иванов");
             w.lesson(1, 1, 2, "Алгебра", "", "Иванов");
             WeekProblem p = w.problem();
             TeacherAvailability a;
             // Weekday 2 is the day at index 1; with both its slots closed to the teacher, 2 of
             // the 4 slots are left for 3 lessons.
             a.setAvailable("Иванов", 2, 1, false);
             a.setAvailable("Иванов", 2, 2, false);
             p.takeAvailability(a);
             return p;
         },
         "У учителя Иванов уроков в неделю: 3, а уроков, когда он может их вести, только 2."},
        {"a subject needing more days than its teacher comes",
         [] {
             WeekBuilder w(3, 2, 1);
             for (int d = 0; d < 3; ++d)
                 w.lesson(d, 1, 1, "Физика", "", "Иванов");
             WeekProblem p = w.problem();
             TeacherAvailability a;
             // Weekday 3 is the last day; with both its slots closed, the subject's three weekly
             // lessons meet only 2 days on which its teacher can come.
             a.setAvailable("Иванов", 3, 1, false);
             a.setAvailable("Иванов", 3, 2, false);
             p.takeAvailability(a);
             return p;
         },
         "В классе 1 предмет «Физика» (уроков в неделю: 3) нужен в 3 днях, а дней, когда его учитель может его вести, только 2."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList obstacles = weekObstacles(c.make());
        ASSERT_FALSE(obstacles.isEmpty());
        EXPECT_TRUE(obstacles.join('\n').contains(c.expected)) << obstacles.join('\n').toStdString();
    }
    // A shuffled planted week, though unacceptable as it stands, must raise no obstacle.
    EXPECT_TRUE(weekObstacles(plantedWeek(8, 5, 6, 3)).isEmpty());
}
