// Passes and runs on small days: the step bound, the stop request, the choice of the variant.

#include "ArrangementTestSupport.h"

#include "arrangement/ArrangementRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <thread>

using namespace timetable;
using namespace timetable::test;

namespace {

// Козлов stands in two locked cells of slot 3: no pass can ever become acceptable.
const char *const kNeverAcceptable = "Алгебра|12|Иванов ; Алгебра|13|Иванов ; Химия|14|Петров\n"
                                     "Химия|14|Петров ; Физика|15|Сидоров ; Физика|16|Сидоров\n"
                                     "Физика|15|Сидоров ; *Физкультура|Зал|Козлов ; *Физкультура|Зал 2|Козлов";

// The same day without the second locked lesson: it has an answer.
const char *const kSolvable = "Алгебра|12|Иванов ; Алгебра|13|Иванов ; Химия|14|Петров\n"
                              "Химия|14|Петров ; Физика|15|Сидоров ; Физика|16|Сидоров\n"
                              "Физика|15|Сидоров ; *Физкультура|Зал|Козлов ;";

// Builds an outcome with only its score set and every other field left at its default; a score of
// -1 means a pass that was never scored, which is also what an unstarted pass keeps in the stop
// tests below.
PassOutcome scored(int score)
{
    PassOutcome p;
    p.score = score;
    return p;
}

// chosen is a 1-based pass number, or 0 when no pass has a score.
struct ChoiceCase {
    std::vector<int> scores;  // -1 = not scored
    int chosen;
};

class ChooseVariantTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseVariantTest, TheSmallestScoreTheEarliestOnTies)
{
    std::vector<PassOutcome> passes;
    for (const int s : GetParam().scores)
        passes.push_back(scored(s));
    EXPECT_EQ(chooseVariant(passes), GetParam().chosen);
}

// Traced: {5, 3, 3} gives 2, the first of the two smallest; {-1, 4, -1} gives 2 because unscored
// passes are skipped; {0, 0} gives 1, since zero is a real score; {} and {-1, -1} give 0.
INSTANTIATE_TEST_SUITE_P(Scores, ChooseVariantTest,
                         ::testing::Values(ChoiceCase{{}, 0}, ChoiceCase{{-1, -1}, 0}, ChoiceCase{{4}, 1},
                                           ChoiceCase{{5, 3, 3}, 2}, ChoiceCase{{3, 5, 3}, 1},
                                           ChoiceCase{{-1, 4, -1}, 2}, ChoiceCase{{7, -1, 2}, 3},
                                           ChoiceCase{{0, 0}, 1}, ChoiceCase{{2, 0, -1, 0}, 2}));

// A pass cut off by a stop or the step bound may hold clashes: any acceptable pass beats it,
// whatever the gaps; among passes alike the smallest score wins, the earliest on ties.
struct AcceptanceCase {
    std::vector<std::pair<int, bool>> passes;  // score (-1 = not scored), acceptable
    int chosen;
};

class ChooseAcceptableTest : public ::testing::TestWithParam<AcceptanceCase> {};

TEST_P(ChooseAcceptableTest, AnAcceptablePassBeatsOneCutOff)
{
    std::vector<PassOutcome> passes;
    for (const auto &[score, acceptable] : GetParam().passes) {
        PassOutcome p = scored(score);
        p.acceptable = acceptable;
        // A pass counts as cut off exactly when it is not acceptable, which is how a pass ended by
        // a stop would look.
        p.stopped = !acceptable;
        passes.push_back(p);
    }
    EXPECT_EQ(chooseVariant(passes), GetParam().chosen);
}

// Traced: {2 cut off, 9 acceptable} gives 2 whatever the scores; {5, 1 cut off, 5} gives 1, the
// earlier of the acceptable ties; {4, 3}, both cut off, gives 2 for the smaller score; {3, -1, 1,
// 7 acceptable} gives 4.
INSTANTIATE_TEST_SUITE_P(
    Passes, ChooseAcceptableTest,
    ::testing::Values(AcceptanceCase{{{2, false}, {9, true}}, 2}, AcceptanceCase{{{9, true}, {2, false}}, 1},
                      AcceptanceCase{{{0, false}, {6, true}, {4, true}}, 3},
                      AcceptanceCase{{{5, true}, {1, false}, {5, true}}, 1},
                      AcceptanceCase{{{4, false}, {3, false}}, 2}, AcceptanceCase{{{-1, false}, {8, true}}, 2},
                      AcceptanceCase{{{3, false}, {-1, false}, {1, false}, {7, true}}, 4}));

// The day has no clash as it stands: class 1 holds slots 1 and 2, class 2 holds slots 1 to 3, and
// the teacher of class 1's first lesson comes back only in slot 3, a wait of one slot. So each
// pass takes no step, keeps the cells and scores 1, and the tie sends the choice to pass 1.
TEST(RunTest, AnAcceptableDayIsAcceptedAtOnceInEveryPass)
{
    const CompactTimetable start = compactDay(QStringLiteral("Алгебра|12|Иванов ; Химия|14|Петров\n"
                                                             "Химия|14|Петров ; Физика|15|Сидоров\n"
                                                             " ; Алгебра|13|Иванов"));
    ArrangementOptions options;
    options.passes = 4;
    options.threads = 2;
    options.maxSteps = 1000;
    const std::atomic<bool> stop{false};
    const ArrangementRunResult run = runArrangement(start, wholeDay(start), options, stop);
    // One outcome comes back for each requested pass, with two threads sharing the four passes.
    ASSERT_EQ(run.passes.size(), 4u);
    for (const PassOutcome &p : run.passes) {
        EXPECT_TRUE(p.acceptable);
        EXPECT_FALSE(p.stopped);
        EXPECT_EQ(p.steps, 0);
        EXPECT_EQ(p.score, 1);  // Иванов waits one slot
        EXPECT_TRUE(p.result.sameCells(start));
    }
    EXPECT_EQ(run.chosen, 1);
    EXPECT_FALSE(run.stopped);
}

// Two locked lessons of one teacher share slot 3, a clash no move can remove, so every pass runs
// to exactly maxSteps. Reaching the bound marks the pass stopped but not the run, which is never
// asked to stop here; the pass is still scored from the cells it ended with, both locked cells
// stay put, and each class keeps the lessons lessonsOf lists.
TEST(RunTest, TheStepBoundEndsAPassThatCanNeverBeAcceptable)
{
    const CompactTimetable start = compactDay(QString::fromUtf8(kNeverAcceptable));
    const ArrangementLimits limits = wholeDay(start);
    ArrangementOptions options;
    options.passes = 3;
    options.threads = 2;
    options.maxSteps = 300;
    const std::atomic<bool> stop{false};
    const ArrangementRunResult run = runArrangement(start, limits, options, stop);
    EXPECT_FALSE(run.stopped);
    for (const PassOutcome &p : run.passes) {
        EXPECT_EQ(p.steps, 300);
        EXPECT_TRUE(p.stopped);
        EXPECT_FALSE(p.acceptable);
        EXPECT_EQ(p.score, scoreOf(p.result));
        EXPECT_FALSE(noTeacherClashes(p.result, limits));
        EXPECT_EQ(cellText(p.result, 3, 2), QStringLiteral("*Физкультура|Зал|Козлов"));
        EXPECT_EQ(cellText(p.result, 3, 3), QStringLiteral("*Физкультура|Зал 2|Козлов"));
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(lessonsOf(p.result, c), lessonsOf(start, c)) << c;
    }
    EXPECT_EQ(run.chosen, chooseVariant(run.passes));
    // Every pass here is scored, so some pass is always chosen and chosen is never 0.
    EXPECT_GE(run.chosen, 1);
}

TEST(RunTest, TheSameDayWithoutTheLockedClashBecomesAcceptable)
{
    const CompactTimetable start = compactDay(QString::fromUtf8(kSolvable));
    const ArrangementLimits limits = wholeDay(start);
    // The start has one teacher in slot 1 of classes 1 and 2 and another in slot 2 of classes 2
    // and 3, so each pass must move lessons to become acceptable; threads is left at its default.
    ASSERT_FALSE(acceptable(start, limits));
    ArrangementOptions options;
    options.passes = 5;
    options.maxSteps = 10000;
    const std::atomic<bool> stop{false};
    const ArrangementRunResult run = runArrangement(start, limits, options, stop);
    for (const PassOutcome &p : run.passes) {
        EXPECT_TRUE(p.acceptable);
        EXPECT_TRUE(acceptable(p.result, limits));
        EXPECT_EQ(cellText(p.result, 3, 2), QStringLiteral("*Физкультура|Зал|Козлов"));
    }
}

TEST(RunTest, AClashOfTwoListsOfThreeTeachersIsMended)
{
    // The teacher test sees Петров and Сидоров in both groups of slot 1; so must the scan, or
    // the pass would wait for ever on a day with an answer.
    const CompactTimetable start = compactDay(QStringLiteral(
        "Английский язык|21|Иванов, Петров, Сидоров ; Английский язык|22|Козлов, Петров, Сидоров\n"
        "Алгебра|12|Орлов ; Физика|15|Белов"));
    const ArrangementLimits limits = wholeDay(start);
    ASSERT_FALSE(noTeacherClashes(start, limits));
    RandomSource random(3);
    const std::atomic<bool> stop{false};
    // runPass is used on its own, with seed 3 and a bound of 1000 steps; stopped staying false
    // shows the pass reached an acceptable day before that bound.
    const PassOutcome pass = runPass(start, limits, random, stop, 1000);
    EXPECT_TRUE(pass.acceptable);
    EXPECT_FALSE(pass.stopped);
    EXPECT_TRUE(noTeacherClashes(pass.result, limits));
}

TEST(RunTest, ASecondShiftDayIsArrangedInsideEachShiftsWindow)
{
    // Classes 1 and 2 are the first shift in slots 1..3, classes 3 and 4 the second in slots
    // 4..6, their first three slots locked as the second-shift block leaves them. Each shift
    // has Иванов and Петров clashing.
    const CompactTimetable start = compactDay(QStringLiteral(
        "Алгебра|12|Иванов ; Алгебра|13|Иванов ; * ; *\n"
        "Химия|14|Петров   ; Химия|14|Петров   ; * ; *\n"
        "Физика|15|Сидоров ; Биология|16|Орлов ; * ; *\n"
        " ; ; Алгебра|12|Иванов ; Алгебра|13|Иванов\n"
        " ; ; Химия|14|Петров   ; Химия|14|Петров\n"
        " ; ; Физика|15|Сидоров ; Биология|16|Орлов"));
    ArrangementLimits limits = wholeDay(start);
    limits.firstLast = 3;
    limits.secondShiftChecked = true;
    limits.firstShiftClasses = 2;
    limits.heldBackSlots = 3;
    limits.secondSlots = 3;
    // A clash inside each shift makes the start unacceptable, so every pass has to move lessons
    // within its own shift's window.
    ASSERT_FALSE(noTeacherClashes(start, limits));
    for (const bool keepPairs : {false, true}) {
        limits.keepPairs = keepPairs;
        ArrangementOptions options;
        options.passes = 3;
        options.maxSteps = 10000;
        const std::atomic<bool> stop{false};
        const ArrangementRunResult run = runArrangement(start, limits, options, stop);
        for (const PassOutcome &p : run.passes) {
            ASSERT_TRUE(p.acceptable) << "pairs " << keepPairs;
            for (int c = 1; c <= 4; ++c) {
                EXPECT_EQ(lessonsOf(p.result, c), lessonsOf(start, c)) << c;
                const bool second = c > 2;
                for (int i = 1; i <= 6; ++i) {
                    // Traced: classes 1 and 2 are empty exactly in slots 4 to 6, classes 3 and 4
                    // exactly in slots 1 to 3, and only those last cells are locked, so no lesson
                    // crossed into the other shift's window.
                    EXPECT_EQ(p.result.empty(i, c), second == (i <= 3)) << "slot " << i << ", class " << c;
                    EXPECT_EQ(p.result.locked(i, c), second && i <= 3) << "slot " << i << ", class " << c;
                }
            }
        }
    }
}

TEST(RunTest, AWindowReachingPastTheDayStaysOnTheDay)
{
    // The boxes allow more slots than the day has; nothing may be read or written past it.
    const CompactTimetable start = compactDay(QString::fromUtf8(kSolvable));
    ArrangementLimits limits = wholeDay(start);
    // firstLast 9 on a three-slot day, with one free opening slot allowed, lets the window run six
    // slots past the last row; both pair settings must still give an acceptable pass that keeps
    // every class's lessons.
    limits.firstLast = 9;
    limits.firstFreeOpening = 1;
    for (const bool keepPairs : {false, true}) {
        limits.keepPairs = keepPairs;
        RandomSource random(4);
        const std::atomic<bool> stop{false};
        const PassOutcome pass = runPass(start, limits, random, stop, 10000);
        EXPECT_TRUE(pass.acceptable) << "pairs " << keepPairs;
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(lessonsOf(pass.result, c), lessonsOf(start, c)) << c;
    }
}

// Counts the passes that start; can ask for a stop when a given pass starts.
class PassRecorder : public ArrangementProgress {
public:
    // With stopAt left null the recorder never asks for a stop; otherwise it sets the flag when
    // the pass numbered stopPass starts, with pass numbers counting from 1.
    explicit PassRecorder(std::atomic<bool> *stopAt = nullptr, int stopPass = 0) : m_stop(stopAt), m_stopPass(stopPass) {}
    // Passes may start on several worker threads, so the set is written under the mutex; the flag
    // is atomic and is set outside the lock.
    void passStarted(int pass) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_started.insert(pass);
        }
        if (m_stop && pass == m_stopPass)
            *m_stop = true;
    }
    void snapshot(int, const CompactTimetable &, std::int64_t) override {}
    // Returns a copy taken under the lock, so the caller reads a set that no thread changes
    // afterwards.
    std::set<int> started()
    {
        std::lock_guard lock(m_mutex);
        return m_started;
    }

private:
    std::mutex m_mutex;
    std::set<int> m_started;
    std::atomic<bool> *m_stop;
    int m_stopPass;
};

TEST(RunTest, AStopFromAnotherThreadEndsARunThatCouldNeverEnd)
{
    const CompactTimetable start = compactDay(QString::fromUtf8(kNeverAcceptable));
    ArrangementOptions options;
    options.passes = 4;
    options.threads = 2;
    // Only a guard: a run that ignores the stop fails below instead of hanging the tests.
    options.maxSteps = 3'000'000;
    std::atomic<bool> stop{false};
    PassRecorder recorder;
    auto running = std::async(std::launch::async,
                              [&] { return runArrangement(start, wholeDay(start), options, stop, &recorder); });
    // After 50 ms the run must still be going, since no pass of this day can end acceptable and
    // the step bound is far off.
    EXPECT_EQ(running.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    stop = true;
    // The wait is bounded, so get is reached only after the run has returned.
    ASSERT_EQ(running.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    const ArrangementRunResult run = running.get();

    EXPECT_TRUE(run.stopped);
    const std::set<int> started = recorder.started();
    EXPECT_TRUE(started.count(1));
    EXPECT_LE(started.size(), 2u);  // one pass on each thread, none after the stop
    for (int n = 1; n <= 4; ++n) {
        // Passes are numbered from 1 and stored from index 0.
        const PassOutcome &p = run.passes[std::size_t(n - 1)];
        if (started.count(n)) {
            // Scored as it stood when the stop came.
            EXPECT_NE(p.score, -1) << n;
            EXPECT_EQ(p.score, scoreOf(p.result)) << n;
            EXPECT_TRUE(p.stopped) << n;
            EXPECT_FALSE(p.acceptable) << n;
            // Fewer steps than the bound shows that the stop ended the pass, not the bound.
            EXPECT_LT(p.steps, options.maxSteps) << n;
        } else {
            EXPECT_EQ(p.score, -1) << n;
            EXPECT_EQ(p.steps, 0) << n;
        }
    }
    EXPECT_EQ(run.chosen, chooseVariant(run.passes));
    // The choice must fall on a pass that started, since passes that never started stay unscored.
    EXPECT_TRUE(started.count(run.chosen));
}

TEST(RunTest, AStopDuringTheSecondOfFourPassesChoosesAmongTheFirstTwo)
{
    for (const char *day : {kNeverAcceptable, kSolvable}) {
        const CompactTimetable start = compactDay(QString::fromUtf8(day));
        ArrangementOptions options;
        options.passes = 4;
        options.threads = 1;
        options.maxSteps = 200;
        std::atomic<bool> stop{false};
        // One thread runs the passes in order, and the recorder sets the flag as pass 2 starts, so
        // pass 2 takes no step and passes 3 and 4 never start.
        PassRecorder recorder(&stop, 2);
        const ArrangementRunResult run = runArrangement(start, wholeDay(start), options, stop, &recorder);

        EXPECT_TRUE(run.stopped) << day;
        EXPECT_EQ(recorder.started(), (std::set<int>{1, 2})) << day;
        EXPECT_NE(run.passes[0].score, -1) << day;
        // The second pass is scored as it stood: the starting day.
        EXPECT_EQ(run.passes[1].steps, 0) << day;
        EXPECT_TRUE(run.passes[1].stopped) << day;
        EXPECT_TRUE(run.passes[1].result.sameCells(start)) << day;
        EXPECT_EQ(run.passes[1].score, scoreOf(start)) << day;
        EXPECT_EQ(run.passes[2].score, -1) << day;
        EXPECT_EQ(run.passes[3].score, -1) << day;
        // Pass 2 is chosen only with a strictly smaller score; ties go to pass 1.
        EXPECT_EQ(run.chosen, run.passes[1].score < run.passes[0].score ? 2 : 1) << day;
    }
}

}  // namespace
