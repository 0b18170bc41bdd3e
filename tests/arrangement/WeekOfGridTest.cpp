// The week's problem as the grid page gives it, an arranged week put back into the grid and onto
// the board, and the week's arrangement on generated schools.

#include "SchoolGenerator.h"
#include "ShuffledWeek.h"
#include "WeekTestSupport.h"

#include "analysis/BoardSession.h"
#include "arrangement/WeekArrangement.h"
#include "arrangement/WeekOfGrid.h"
#include "storage/SchoolLoader.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace timetable;

namespace {

// The generated school's size: the loops below cover classes 1..kClasses and slots 1..kSlots, and
// the problem's dimensions must match these values.
constexpr int kClasses = 10;
constexpr int kSlots = 6;

// Each test gets a freshly generated and loaded school with a `BoardSession` showing weekday 2,
// which the tests treat as Tuesday.
class WeekOfGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SchoolGeneratorOptions options;
        options.classes = kClasses;
        options.slots = kSlots;
        // A fixed seed gives the same school on every run, so the chosen slots and lock subjects
        // repeat.
        options.seed = 9;
        options.subjectOncePerDay = true;
        ASSERT_TRUE(generateSchool(m_folder.path(), options).ok());
        Result<SchoolData> loaded = loadSchool(m_folder.path());
        ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
        // The school is filled before the session is made from it at the next line.
        m_school = std::make_unique<SchoolData>(std::move(*loaded));
        m_session = std::make_unique<BoardSession>(*m_school, m_dialog);
        // From here on, weekday 2 lives on the board and the other weekdays only in the grid.
        m_session->showWeekday(2);
    }

    BoardContext &ctx() { return m_session->context(); }
    // A lesson of class c on the shown Tuesday that no subject lock holds.
    int unlockedLessonSlot(int c)
    {
        // Returns the first slot from the top that holds a subject and no lock; 0 means there is
        // none, which callers reject with `ASSERT_GT`.
        for (int s = 1; s <= kSlots; ++s) {
            if (!ctx().board.cell(s, c).subject.isEmpty() && !ctx().board.cell(s, c).locked())
                return s;
        }
        return 0;
    }

    timetable::test::TempFolder m_folder;
    std::unique_ptr<SchoolData> m_school;
    SilentDialog m_dialog;
    // Members are destroyed in reverse order, so the session goes before the dialog, the school
    // and the folder.
    std::unique_ptr<BoardSession> m_session;
};

}  // namespace

TEST_F(WeekOfGridTest, TheShownWeekdayComesFromTheBoardWithItsLocksAndTheOthersFromTheGrid)
{
    const int slot = unlockedLessonSlot(4);
    ASSERT_GT(slot, 0);
    // A lock set on the board alone; it must show up in the problem at day index 1, the board's
    // weekday.
    ctx().board.lockCell(slot, 4);
    // Typed on the board and not yet in the grid: the board is what counts.
    ctx().board.setSubject(1, 1, ctx().board.cell(2, 1).subject);
    // The board and the grid now differ in this cell, so the loop below proves that the board, not
    // the grid, is read for the shown weekday.
    ASSERT_NE(ctx().grid.day(2).subjects.cell(1, 1), ctx().board.cell(1, 1).subject);

    const WeekProblem problem = weekProblemOfGrid(ctx());
    EXPECT_EQ(problem.week.weekdays(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(problem.week.slots(), kSlots);
    EXPECT_EQ(problem.week.classes(), kClasses);
    // Class names are zero-based: board column 4 is `classNames` entry 3.
    EXPECT_EQ(problem.classNames.value(3), ctx().board.header(4));
    const CompactTexts &texts = problem.week.texts();
    EXPECT_TRUE(problem.week.at(1, slot, 4).locked);
    for (int d = 0; d < 5; ++d) {
        const int weekday = d + 1;
        for (int s = 1; s <= kSlots; ++s) {
            for (int c = 1; c <= kClasses; ++c) {
                const CompactCell &cell = problem.week.at(d, s, c);
                const QString subject = weekday == 2 ? ctx().board.cell(s, c).subject
                                                     : ctx().grid.day(weekday).subjects.cell(s, c);
                ASSERT_EQ(texts.subjectText(cell.subject), subject) << weekday << " " << s << " " << c;
                EXPECT_EQ(texts.teacherListText(cell.teachers), subject.isEmpty() ? QString() : ctx().lookup.teachersOf(subject, c));
                // On grid weekdays a lock comes only from the subject: these three subjects are
                // locked and every other cell is free.
                if (weekday != 2) {
                    const bool lockedSubject = subject == QStringLiteral("Физкультура") || subject == QStringLiteral("Технология")
                        || subject == QStringLiteral("ОБЖ");
                    EXPECT_EQ(cell.locked, lockedSubject) << subject.toStdString();
                }
            }
        }
    }
}

TEST_F(WeekOfGridTest, FreeDaysAndTheWeeksLongestDayReachTheProblem)
{
    const QString teacher = ctx().reference.teacherName(0);
    // Teacher 0 becomes unavailable on weekday 3, slot 2.
    ctx().reference.availability.setAvailable(teacher, 3, 2, false);
    ctx().panels.firstShiftEnd = 3;
    const WeekProblem shown = weekProblemOfGrid(ctx());
    EXPECT_EQ(shown.limits.firstLast, 3);
    // With `WeekEnds::LongestDay`, `firstLast` is the whole day (`kSlots`) instead of the first
    // shift's end of 3.
    const WeekProblem longest = weekProblemOfGrid(ctx(), WeekEnds::LongestDay);
    EXPECT_EQ(longest.limits.firstLast, kSlots);

    const CompactTexts &texts = shown.week.texts();
    int names = 0;
    // Teachers are found by name in the problem's text table; exactly one entry may match.
    for (std::int32_t name = 0; name < texts.nameCount(); ++name) {
        if (texts.nameText(name) != teacher)
            continue;
        ++names;
        // `available` takes a day index: weekday 3 is index 2, and weekdays 2 and slot 1 stay
        // open.
        EXPECT_FALSE(shown.available(name, 2, 2));  // Wednesday is the third weekday used
        EXPECT_TRUE(shown.available(name, 2, 1));
        EXPECT_TRUE(shown.available(name, 1, 2));
    }
    EXPECT_EQ(names, 1);
}

TEST_F(WeekOfGridTest, AnArrangedWeekGoesIntoTheGridAndTheShownWeekdayOntoTheBoard)
{
    WeekProblem problem = weekProblemOfGrid(ctx());
    // A copy: `problem` keeps the original order.
    CompactWeek week = problem.week;
    // Class 1's first two lessons of Monday and of Tuesday change places.
    for (const int d : {0, 1})
        std::swap(week.at(d, 1, 1), week.at(d, 2, 1));
    const QString mondayFirst = ctx().grid.day(1).subjects.cell(1, 1);
    const QString tuesdayFirst = ctx().board.cell(1, 1).subject;
    const QString tuesdaySecond = ctx().board.cell(2, 1).subject;
    // Writes every day into the grid and the shown weekday onto the board too. Monday checks the
    // grid only; Tuesday checks both.
    writeWeekToGrid(ctx(), week);
    EXPECT_EQ(ctx().grid.day(1).subjects.cell(2, 1), mondayFirst);
    EXPECT_EQ(ctx().grid.day(2).subjects.cell(2, 1), tuesdayFirst);
    EXPECT_EQ(ctx().board.cell(1, 1).subject, tuesdaySecond);
    EXPECT_EQ(ctx().board.cell(2, 1).subject, tuesdayFirst);
    // Teachers on the board come from the lookup for the moved subject and class, not from a
    // cached cell.
    EXPECT_EQ(ctx().board.cell(2, 1).teachers, ctx().lookup.teachersOf(tuesdayFirst, 1));
}

namespace {

// One school setup for the parameterised test. `keepPairs` goes into the board options before the
// problem is built.
struct GeneratedWeekCase {
    int classes;
    int slots;
    std::uint64_t seed;
    bool keepPairs;
};

class GeneratedWeekTest : public ::testing::TestWithParam<GeneratedWeekCase> {};

}  // namespace

// Generated weeks with their locked subjects, every class's other lessons shuffled over its week.
TEST_P(GeneratedWeekTest, ArrangedWeekKeepsEveryLessonAndLockAndHoldsEveryRule)
{
    const GeneratedWeekCase param = GetParam();
    timetable::test::TempFolder folder;
    SchoolGeneratorOptions options;
    options.classes = param.classes;
    options.slots = param.slots;
    options.seed = param.seed;
    options.subjectOncePerDay = true;
    ASSERT_TRUE(generateSchool(folder.path(), options).ok());
    Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok());
    SilentDialog dialog;
    BoardSession session(*school, dialog);
    session.showWeekday(1);
    // Set before `weekProblemOfGrid`, so the option reaches the problem.
    session.context().options.keepPairs = param.keepPairs;
    WeekProblem problem = weekProblemOfGrid(session.context(), WeekEnds::LongestDay);
    // The shuffle seed differs from the generator seed; the shuffled week must still have no
    // obstacles, otherwise arranging it would prove nothing.
    shuffleWeekLessons(problem.week, param.seed + 1);
    ASSERT_TRUE(weekObstacles(problem).isEmpty()) << weekObstacles(problem).join('\n').toStdString();

    WeekOptions run;
    // Caps on moves and time. `stop` is never raised, so only these caps end the run.
    run.maxMoves = 250'000;
    run.seconds = 600;
    run.seed = param.seed;
    const std::atomic<bool> stop{false};
    const WeekOutcome outcome = arrangeWeek(problem, run, stop);
    ASSERT_TRUE(outcome.acceptable) << weekViolations(problem, outcome.result).join('\n').toStdString();
    EXPECT_TRUE(weekViolations(problem, outcome.result).isEmpty());
    // The arrangement may not leave more gaps than the shuffled start.
    EXPECT_LE(outcome.counts.gaps(), outcome.start.gaps());
    // Each class keeps the same lessons with the same counts, in any order.
    for (int c = 1; c <= param.classes; ++c)
        EXPECT_EQ(timetable::test::lessonsOfClass(outcome.result, c), timetable::test::lessonsOfClass(problem.week, c));
    int locked = 0;
    for (int d = 0; d < problem.week.days(); ++d)
        for (int s = 1; s <= problem.week.slots(); ++s)
            for (int c = 1; c <= param.classes; ++c)
                if (problem.week.at(d, s, c).locked) {
                    ++locked;
                    // Every locked cell of the input stands unchanged in the result, and the final
                    // check requires that at least one lock exists.
                    EXPECT_EQ(outcome.result.at(d, s, c), problem.week.at(d, s, c));
                }
    EXPECT_GT(locked, 0);
}

INSTANTIATE_TEST_SUITE_P(Schools, GeneratedWeekTest,
                         ::testing::Values(GeneratedWeekCase{10, 6, 3, false}, GeneratedWeekCase{15, 7, 4, true},
                                           GeneratedWeekCase{20, 7, 5, false}),
                         [](const ::testing::TestParamInfo<GeneratedWeekCase> &info) {
                             // Names such as `10ClassesSingleLessons`; the three cases differ in
                             // class count, so the names are unique.
                             return std::to_string(info.param.classes) + "Classes"
                                 + (info.param.keepPairs ? "KeepingPairs" : "SingleLessons");
                         });
