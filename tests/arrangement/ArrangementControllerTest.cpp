// The arrangement as the board's page runs it: the refusal and the question, the run on its
// worker threads with the board written back on this thread, the progress panel, the stop and
// the undo.

#include "ArrangementTestSupport.h"
#include "BoardFixture.h"

#include "analysis/Counts.h"
#include "analysis/Gaps.h"
#include "analysis/Locks.h"
#include "analysis/TeacherClashes.h"
#include "arrangement/ArrangementController.h"
#include "arrangement/LimitsOfBoard.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

// The exact texts the controller asks or says: the warning before a run, the finish, the stop
// advice, and the undo question.
const QString kQuestion = QStringLiteral("Несохраненные данные будут удалены.\r\nПродолжить?");
const QString kDone = QStringLiteral("Готово!");
const QString kStopped = QStringLiteral("Сделайте несколько перестановок вручную и повторите автоподбор еще раз");
const QString kUndoQuestion = QStringLiteral("Вернуть предыдущее состояние расписания?");

// Иванов and Сидоров clash; Физкультура is locked by its subject lock, the class hour of 6А by
// hand. An answer exists: 5А Алгебра, Химия, Физика; 5Б Физика, Алгебра; 6А Химия, Физика.
const QString kSolvable = QStringLiteral("Алгебра|12 ; Алгебра|13 ; Химия|14\n"
                                         "Химия|14|Петров, Орлов ; Физика|15 ; Физика|16\n"
                                         "Физика|15 ; Физкультура|Зал ; Классный час|16");
// Козлов teaches both locked lessons of slot 3: no answer exists, and the check before the run
// sees why.
const QString kNeverAcceptable = QStringLiteral("Алгебра|12 ; Алгебра|13 ; Химия|14\n"
                                                "Химия|14 ; Физика|15 ; Физика|16\n"
                                                "Физика|15 ; Физкультура|Зал ; Физкультура|Зал 2");
// Иванов fills slots 1 and 2 of 5А and Петров those of 6А, so both would have to teach 5Б in
// slot 3: no answer exists, though each teacher alone has slots enough.
const QString kNeverAcceptableUnseen = QStringLiteral("Алгебра|12|Иванов ; Алгебра|13|Иванов ; Химия|14|Петров\n"
                                                      "Алгебра|12|Иванов ; Химия|14|Петров ; Химия|14|Петров\n"
                                                      " ; Физика|15|Сидоров ; ");

// A run's guard: far more steps than any test waits for.
constexpr std::int64_t kGuardSteps = 3'000'000;

class ArrangementControllerTest : public ::testing::Test {
protected:
    // Three classes and a four-line load table; each line holds a teacher, a number and that
    // teacher's subject for each class column.
    ArrangementControllerTest()
        : f(QStringLiteral("5А 5Б 6А"),
            QStringLiteral("Иванов  | 3 | Алгебра | Алгебра     |\n"
                           "Петров  | 5 | Химия   |             | Химия\n"
                           "Сидоров | 7 | Физика  | Физика      | Физика\n"
                           "Козлов  | 9 |         | Физкультура | Физкультура"),
            4)
    {
    }

    // The day as a load leaves it: teacher lists from the load, clashes marked, subject locks
    // applied, the shift boxes set to the last occupied slot.
    void setDay(const QString &table)
    {
        // The order matters: the clash marks and subject locks are built from the teacher lists
        // filled in just before.
        f.setBoard(table);
        markTeachers(f.ctx, QString(), TeacherLists::FillMissing);
        f.check(QStringLiteral("Физкультура"));
        // Clash questions are skipped so the load stays silent; slots 1 up to lessonSlots are
        // covered.
        applySubjectLocks(f.ctx, ClashQuestion::Skip, 1, kEverySubject, f.counters.lessonSlots);
        // kSolvable's class hour in slot 3 of 6А gets the lock by hand that its comment promises.
        if (f.cell(3, 3).subject == QStringLiteral("Классный час"))
            f.board.lockCell(3, 3);
        // Last, so the shift ends are taken from the day as it is after locking.
        updateShiftEnds(f.ctx);
    }

    std::vector<BoardCell> cells() const
    {
        // Slot-major snapshot of every cell, compared whole to show that a refusal left the board
        // untouched.
        std::vector<BoardCell> all;
        for (int i = 1; i <= f.board.slotCount(); ++i) {
            for (int j = 1; j <= f.board.classCount(); ++j)
                all.push_back(f.board.cell(i, j));
        }
        return all;
    }

    QStringList rooms() const
    {
        QStringList all;
        for (int i = 1; i <= f.board.slotCount(); ++i) {
            for (int j = 1; j <= f.board.classCount(); ++j)
                all << f.board.cell(i, j).room;
        }
        return all;
    }

    // The number of cells carrying a clash mark.
    int markedCells() const
    {
        int marked = 0;
        for (const BoardCell &c : cells())
            marked += c.marked() ? 1 : 0;
        return marked;
    }

    CompactTimetable compactBoard() const { return CompactTimetable::fromBoard(f.board); }

    // Starts a run with the answer "Да" and waits for its end.
    void run(int passes, std::int64_t maxSteps = kGuardSteps)
    {
        // The passes counter sets how many passes the run makes.
        f.counters.passes = passes;
        f.dialog.answer({true});
        // The queued "yes" answers the warning start() asks; a failed start, or a run still going
        // after the wait, stops the calling test.
        ASSERT_TRUE(controller.start(5, maxSteps));
        controller.waitForFinished();
        ASSERT_FALSE(controller.running());
    }

    BoardFixture f;
    ArrangementController controller{f.ctx};
};

TEST_F(ArrangementControllerTest, AnEmptyBoardIsRefusedWithoutAQuestion)
{
    // An empty board is refused with a plain message and no question; no undo state is made.
    EXPECT_FALSE(controller.start(5));
    EXPECT_EQ(f.dialog.told(), QStringList{QStringLiteral("Заполните расписание")});
    EXPECT_TRUE(f.dialog.asked().isEmpty());
    EXPECT_FALSE(controller.running());
    EXPECT_FALSE(controller.undoAvailable());
    EXPECT_FALSE(f.ctx.arrangementRunning);
}

// Answering no to the warning returns false from start() and leaves every cell as it was.
TEST_F(ArrangementControllerTest, DecliningTheQuestionChangesNothing)
{
    setDay(kSolvable);
    const std::vector<BoardCell> before = cells();
    f.dialog.answer({false});
    EXPECT_FALSE(controller.start(5));
    EXPECT_EQ(f.dialog.asked(), QStringList{kQuestion});
    EXPECT_TRUE(f.dialog.told().isEmpty());
    EXPECT_FALSE(controller.running());
    EXPECT_FALSE(controller.undoAvailable());
    EXPECT_TRUE(cells() == before);
}

TEST_F(ArrangementControllerTest, ARunWritesTheBestVariantBackAndSaysDone)
{
    setDay(kSolvable);
    const CompactTimetable start = compactBoard();
    const QStringList locks = f.locks();
    ASSERT_GT(markedCells(), 0);  // the clashes of the day

    f.counters.passes = 3;
    f.dialog.answer({true});
    ASSERT_TRUE(controller.start(5));
    EXPECT_TRUE(controller.running());
    EXPECT_TRUE(f.ctx.arrangementRunning);
    EXPECT_TRUE(controller.progressPanelVisible());
    // The progress maximum is one more than the passes, 3 + 1 = 4; the one-pass test below gives
    // 2.
    EXPECT_EQ(controller.progressMaximum(), 4);
    EXPECT_FALSE(controller.undoAvailable());
    controller.waitForFinished();

    EXPECT_FALSE(controller.running());
    EXPECT_FALSE(f.ctx.arrangementRunning);
    EXPECT_FALSE(controller.progressPanelVisible());
    EXPECT_EQ(f.dialog.asked(), QStringList{kQuestion});
    EXPECT_EQ(f.dialog.told(), QStringList{kDone});
    ASSERT_TRUE(controller.lastRun().has_value());
    const ArrangementRunResult &result = *controller.lastRun();
    ASSERT_EQ(result.passes.size(), 3u);
    EXPECT_FALSE(result.stopped);
    // The chosen pass is the one chooseVariant picks from the pass outcomes, and its state is what
    // the board receives.
    EXPECT_EQ(result.chosen, chooseVariant(result.passes));
    ASSERT_NE(result.chosenState(), nullptr);

    const CompactTimetable after = compactBoard();
    EXPECT_EQ(dayText(after), dayText(*result.chosenState()));
    EXPECT_TRUE(acceptable(after, limitsOfBoard(f.ctx)));
    EXPECT_EQ(f.locks(), locks);
    // Each class keeps the same lessons, only in another order, and the locks stay where they
    // were.
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(lessonsOf(after, c), lessonsOf(start, c)) << c;
    EXPECT_EQ(f.subjects().at(0), (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Физика"), QStringLiteral("Химия")}));
    // The marks set by setDay are cleared because the written day has no clash left.
    EXPECT_EQ(markedCells(), 0);  // no clash is left to mark
    EXPECT_TRUE(controller.undoAvailable());
}

TEST_F(ArrangementControllerTest, ADayNoArrangementCanSatisfyIsExplainedAndNotRun)
{
    setDay(kNeverAcceptable);
    const std::vector<BoardCell> before = cells();
    // A check before the question finds the two locked lessons of one teacher in slot 3, so
    // nothing is asked or run.
    EXPECT_FALSE(controller.start(5));
    EXPECT_EQ(f.dialog.told(),
              QStringList{QStringLiteral("Автоподбор не начат: такое расписание составить нельзя.\n"
                                         "Учитель Козлов заблокирован на уроке 3 сразу в классах 5Б (Физкультура), "
                                         "6А (Физкультура).")});
    EXPECT_TRUE(f.dialog.asked().isEmpty());
    EXPECT_FALSE(controller.running());
    EXPECT_FALSE(f.ctx.arrangementRunning);
    EXPECT_TRUE(cells() == before);
}

// With 200 steps per pass no pass becomes acceptable, yet the best state is still written to the
// board, its clashes are marked, and no gap reduction is attempted.
TEST_F(ArrangementControllerTest, AStepBoundWithoutAnAcceptablePassEndsWithTheStopMessageAndMarksTheClashes)
{
    setDay(kNeverAcceptableUnseen);
    run(2, 200);
    EXPECT_EQ(f.dialog.told(), QStringList{kStopped});
    const ArrangementRunResult &result = *controller.lastRun();
    EXPECT_FALSE(result.passes[0].acceptable);
    EXPECT_FALSE(result.improvement.has_value());
    EXPECT_EQ(dayText(compactBoard()), dayText(*result.chosenState()));
    EXPECT_GT(markedCells(), 0);
}

TEST_F(ArrangementControllerTest, TheChosenVariantsGapsAreLoweredWhenAskedAndOnlyThen)
{
    for (const bool reduce : {false, true}) {
        setDay(kSolvable);
        f.ctx.options.reduceGaps = reduce;
        f.ctx.options.reduceGapsSeconds = 1;
        f.dialog.said.clear();
        run(2);
        EXPECT_EQ(f.dialog.told(), QStringList{kDone}) << reduce;
        const ArrangementRunResult &result = *controller.lastRun();
        // A gap improvement exists exactly when reduceGaps was on.
        ASSERT_EQ(result.improvement.has_value(), reduce);
        if (reduce) {
            // chosen counts from 1, so the chosen pass is passes[chosen - 1]. The improvement
            // starts from its score and ends at the board's gap total.
            EXPECT_EQ(result.improvement->before, result.passes[std::size_t(result.chosen - 1)].score);
            EXPECT_LE(result.improvement->after, result.improvement->before);
            EXPECT_EQ(result.improvement->after, gapTotal(f.board));
        }
        EXPECT_EQ(dayText(compactBoard()), dayText(*result.chosenState())) << reduce;
        EXPECT_TRUE(acceptable(compactBoard(), limitsOfBoard(f.ctx))) << reduce;
    }
}

TEST_F(ArrangementControllerTest, ThePassLabelNamesThePassesRunningSideBySide)
{
    EXPECT_EQ(ArrangementController::passText(3, 3, 5), QStringLiteral("Проход 3 из 5"));
    EXPECT_EQ(ArrangementController::passText(1, 1, 40), QStringLiteral("Проход 1 из 40"));
    // Passes running side by side are named as a range joined by an en dash.
    EXPECT_EQ(ArrangementController::passText(3, 4, 10), QStringLiteral("Проход 3–4 из 10"));
}

TEST_F(ArrangementControllerTest, OnePassShowsNoProgressPanel)
{
    setDay(kSolvable);
    f.counters.passes = 1;
    f.dialog.answer({true});
    ASSERT_TRUE(controller.start(5));
    // A single pass shows no progress panel, though the maximum is still passes + 1 = 2.
    EXPECT_FALSE(controller.progressPanelVisible());
    EXPECT_EQ(controller.progressMaximum(), 2);
    controller.waitForFinished();
    EXPECT_EQ(f.dialog.told(), QStringList{kDone});
    EXPECT_EQ(controller.lastRun()->passes.size(), 1u);
}

TEST_F(ArrangementControllerTest, AStopEndsARunThatCouldNeverEndWithTheStopMessage)
{
    setDay(kNeverAcceptableUnseen);
    const CompactTimetable start = compactBoard();
    const QStringList locks = f.locks();
    f.counters.passes = 3;
    f.dialog.answer({true});
    ASSERT_TRUE(controller.start(5, kGuardSteps));

    // The panel tells the pass being run.
    QDeadlineTimer deadline(10000);
    // Runs the event loop for up to 10 seconds, until the worker threads report a pass and the
    // panel text appears.
    while (controller.progressText().isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const int shown = controller.progressValue();
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, 3);
    const QPair<int, int> running = controller.runningPasses();
    EXPECT_GE(running.first, 1);
    EXPECT_LE(running.first, running.second);
    // The running range starts at 1 or later and never goes past the pass shown as the progress
    // value.
    EXPECT_LE(running.second, shown);
    EXPECT_EQ(controller.progressText(), ArrangementController::passText(running.first, running.second, 3));
    EXPECT_TRUE(controller.running());

    // Stopping hides the panel at once, before the worker threads have ended.
    controller.requestStop();
    EXPECT_FALSE(controller.progressPanelVisible());
    controller.waitForFinished();

    EXPECT_EQ(f.dialog.told(), QStringList{kStopped});
    const ArrangementRunResult &result = *controller.lastRun();
    EXPECT_TRUE(result.stopped);
    EXPECT_GE(result.chosen, 1);
    // Every pass stopped below the guard, so the stop request ended the passes, not the step
    // bound.
    for (const PassOutcome &p : result.passes)
        EXPECT_LT(p.steps, kGuardSteps);
    EXPECT_EQ(dayText(compactBoard()), dayText(*result.chosenState()));
    EXPECT_EQ(f.locks(), locks);
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(lessonsOf(compactBoard(), c), lessonsOf(start, c)) << c;
    EXPECT_FALSE(f.ctx.arrangementRunning);
    EXPECT_TRUE(controller.undoAvailable());
}

TEST_F(ArrangementControllerTest, NothingToUndoBeforeARun)
{
    setDay(kSolvable);
    EXPECT_FALSE(controller.undoAvailable());
    // With no run yet, undo returns false at once, without asking.
    EXPECT_FALSE(controller.undo());
    EXPECT_TRUE(f.dialog.asked().isEmpty());
    EXPECT_TRUE(f.dialog.told().isEmpty());
}

TEST_F(ArrangementControllerTest, UndoRestoresTheBoardAsItWasBeforeTheRunOnce)
{
    setDay(kSolvable);
    const QList<QStringList> subjects = f.subjects();
    const QStringList roomTexts = rooms();
    const QList<QStringList> teachers = f.teachers();
    const QStringList locks = f.locks();
    run(3);
    ASSERT_NE(f.subjects(), subjects);
    // Changes by hand after the run: a lock, a subject, a room.
    f.board.lockCell(1, 1);
    f.board.setSubject(4, 1, QStringLiteral("Химия"));
    f.board.setRoom(2, 2, QStringLiteral("99"));

    f.dialog.answer({true});
    // Once confirmed, undo restores the subjects, rooms, teachers and locks of the day before the
    // run, then marks its clashes again.
    EXPECT_TRUE(controller.undo());
    EXPECT_EQ(f.dialog.asked().last(), kUndoQuestion);
    EXPECT_EQ(f.dialog.told().last(), QStringLiteral("Готово"));
    EXPECT_EQ(f.subjects(), subjects);
    EXPECT_EQ(rooms(), roomTexts);
    EXPECT_EQ(f.teachers(), teachers);
    EXPECT_EQ(f.locks(), locks);
    EXPECT_GT(markedCells(), 0);  // the day's clashes are marked again

    // The saved state is used up: a second undo returns false without asking again.
    EXPECT_FALSE(controller.undoAvailable());
    const qsizetype questions = f.dialog.asked().size();
    EXPECT_FALSE(controller.undo());
    EXPECT_EQ(f.dialog.asked().size(), questions);
}

TEST_F(ArrangementControllerTest, DecliningUndoKeepsTheRunsResult)
{
    setDay(kSolvable);
    run(2);
    const std::vector<BoardCell> after = cells();
    // Answering no to the undo question keeps the board as the run left it, and the undo stays
    // available.
    f.dialog.answer({false});
    EXPECT_FALSE(controller.undo());
    EXPECT_EQ(f.dialog.asked().last(), kUndoQuestion);
    EXPECT_TRUE(cells() == after);
    EXPECT_TRUE(controller.undoAvailable());
}

}  // namespace
