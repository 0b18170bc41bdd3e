// "Вся неделя" of the group "Автоподбор" driven through the main window on a generated school:
// the check offered on the grid page only, a shuffled week arranged on every weekday as one
// step of the history and saved whole, the stop before any acceptable week, the time run out,
// the refused week, and the week's time stored.

#include "WindowDriver.h"

#include "GeneratedSchool.h"
#include "TestFiles.h"

#include "app/SessionSettings.h"
#include "arrangement/WeekArrangementController.h"
#include "arrangement/WeekOfGrid.h"
#include "board/BoardOperations.h"
#include "storage/RecoveryFile.h"
#include "storage/SettingsStore.h"
#include "storage/WeekGridStore.h"
#include "ui/pages/ArrangementGroup.h"
#include "ui/board/BoardView.h"
#include "ui/board/CellEditor.h"
#include "ui/board/WeekdayButtons.h"
#include "ui/pages/BoardPage.h"
#include "ui/pages/TabStrip.h"
#include "ui/pages/ToolPanel.h"
#include "ui/pages/ToolPictures.h"
#include "ui/panels/ArrangementProgressPanel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace timetable::test {
namespace {

// Answerers match these questions exactly, "\r\n" included.
const QString kStartQuestion = QStringLiteral("Несохраненные данные будут удалены.\r\nПродолжить?");
const QString kLeaveQuestion = QStringLiteral("Все несохраненные изменения будут удалены.\r\nПродолжить?");
// Time in milliseconds allowed for one run to end.
constexpr int kWait = 120000;
// Tried moves of each search thread: many times what the first acceptable week of the shuffled
// school takes, so the run ends by them rather than by the clock.
constexpr std::int64_t kMoves = 200000;

// Every subject and room of every weekday, one entry a cell: what "exactly the same week" means.
QStringList weekTexts(const WeekGrid &grid, int slots, int classes)
{
    // Entries run weekday by weekday, slot by slot, class by class as "subject/room", with "/"
    // alone for an empty cell, so two lists are equal only when every cell of every weekday
    // matches.
    QStringList texts;
    for (int d = 1; d <= kWeekdays; ++d) {
        for (int i = 1; i <= slots; ++i) {
            for (int j = 1; j <= classes; ++j)
                texts << grid.day(d).subjects.cell(i, j) + QLatin1Char('/') + grid.day(d).rooms.cell(i, j);
        }
    }
    return texts;
}

class WeekArrangementWindow : public ::testing::Test {
protected:
    // Each test gets a freshly generated school in its own temporary folder and a window open on
    // it with the tool panel shown.
    void SetUp() override
    {
        // A subject once a day in a class: the generated week is then an acceptable one.
        SchoolGeneratorOptions options;
        options.classes = 10;
        options.firstDay = generatedMonday();
        options.subjectOncePerDay = true;
        const Result<GeneratedSchoolSummary> made = generateSchool(folder.path(), options);
        ASSERT_TRUE(made.ok()) << made.message().toStdString();
        window = openWindow(folder.path());
        window->resize(1400, 900);
        ASSERT_GT(board().classCount(), 0);
        // The toggle shows the tool panel, and the arrangement group with it.
        QTest::mouseClick(window->boardPage()->toolPanelToggle(), Qt::LeftButton);
        ASSERT_TRUE(group()->isVisible());
    }

    void TearDown() override
    {
        // A run still going when a test ends is stopped and waited for before the window and then
        // the folder are destroyed, in reverse declaration order.
        if (window && week().running()) {
            week().requestStop();
            week().waitForFinished();
        }
    }

    EditorSession &session() { return *window->session(); }
    BoardContext &ctx() { return session().context(); }
    Board &board() { return session().board(); }
    ArrangementGroup *group() { return window->arrangementGroup(); }
    WeekArrangementController &week() { return session().weekArrangement(); }
    int slots() { return board().slotCount(); }
    int classes() { return board().classCount(); }

    void openGridPage()
    {
        // Leaving the timetable page asks whether unsaved changes may be dropped; the answerer
        // says yes.
        Answerer yes(*window, kLeaveQuestion, true);
        QTest::mouseClick(window->tabs()->button(Page::Grid), Qt::LeftButton);
        ASSERT_EQ(session().page(), Page::Grid);
    }

    // The week as the grid page holds it: the grid, the shown weekday as the board has it.
    QStringList shownWeek()
    {
        // The copy of the context's grid gets the weekday shown on the page from the board, so the
        // result matches what the page currently holds.
        WeekGrid grid = ctx().grid;
        copyBoardToGrid(board(), grid, session().school().counters.gridWeekday);
        return weekTexts(grid, slots(), classes());
    }

    // Changes the stored grid before the grid page opens, which reads it.
    void storeGrid(const std::function<void(WeekGrid &)> &change)
    {
        // The change goes into the school's grid and is written to the database, where the grid
        // page reads it when opened.
        SchoolData &school = session().school();
        change(school.grid);
        ASSERT_TRUE(saveWeekGrid(*school.db, school.grid, school.reference, school.counters.lessonSlots).ok());
    }

    bool automaticallyLocked(const QString &subject)
    {
        // A subject is locked when it appears in column 1 of any row of blockedSubjects.
        const StringTable &blocked = session().school().blockedSubjects;
        for (int r = 0; r < blocked.rowCount(); ++r) {
            if (blocked.cell(r, 1) == subject)
                return true;
        }
        return false;
    }

    // Each class's lessons of each weekday permuted over the slots they hold, so teachers clash;
    // the lessons locked on the grid page stay. The week stays one that can be made.
    void shuffleStoredWeek(std::uint64_t seed)
    {
        // A fixed seed gives the same shuffle on every run, so a failing week can be reproduced.
        std::mt19937_64 random(seed);
        storeGrid([&](WeekGrid &grid) {
            for (int d = 1; d <= kWeekdays; ++d) {
                GridDay &day = grid.day(d);
                for (int j = 1; j <= classes(); ++j) {
                    std::vector<int> movable;
                    // Only slots holding a lesson whose subject is not locked move; with lessons
                    // in slots 1, 2 and 4 and a locked one in 3, slots 1, 2 and 4 trade lessons
                    // among themselves.
                    for (int i = 1; i <= slots(); ++i) {
                        const QString subject = day.subjects.cell(i, j);
                        if (!subject.isEmpty() && !automaticallyLocked(subject))
                            movable.push_back(i);
                    }
                    std::vector<int> order = movable;
                    std::shuffle(order.begin(), order.end(), random);
                    // Every moved cell is read before any is written, so no lesson is read after
                    // being overwritten.
                    QStringList subjects, rooms;
                    for (int i : order) {
                        subjects << day.subjects.cell(i, j);
                        rooms << day.rooms.cell(i, j);
                    }
                    for (std::size_t k = 0; k < movable.size(); ++k) {
                        day.subjects.setCell(movable[k], j, subjects.at(int(k)));
                        day.rooms.setCell(movable[k], j, rooms.at(int(k)));
                    }
                }
            }
        });
    }

    // The lessons of a class over the week.
    int lessonsOfClass(int classColumn)
    {
        // Builds the week as shownWeek does, then counts non-empty subject cells of the class over
        // all weekdays.
        WeekGrid grid = ctx().grid;
        copyBoardToGrid(board(), grid, session().school().counters.gridWeekday);
        int lessons = 0;
        for (int d = 1; d <= kWeekdays; ++d) {
            for (int i = 1; i <= slots(); ++i)
                lessons += grid.day(d).subjects.cell(i, classColumn).isEmpty() ? 0 : 1;
        }
        return lessons;
    }

    // The first two classes take every lesson of the week in room 101: their days both begin
    // with the first lesson, so the room is taken twice then whatever the arrangement does.
    void shareOneRoom()
    {
        storeGrid([this](WeekGrid &grid) {
            for (int d = 1; d <= kWeekdays; ++d) {
                for (int i = 1; i <= slots(); ++i) {
                    for (int j = 1; j <= 2; ++j) {
                        // Only cells with a lesson get the room, so empty cells stay empty.
                        if (!grid.day(d).subjects.cell(i, j).isEmpty())
                            grid.day(d).rooms.setCell(i, j, QStringLiteral("101"));
                    }
                }
            }
        });
    }

    // "slot: name in classes a, b" for every teacher of the load in two classes of one slot.
    QStringList teacherClashes(const WeekGrid &grid, int weekday)
    {
        TeacherLookup lookup;
        // The lookup is filled from the school's reference data before teachersOf is asked.
        lookup.ensure(session().school().reference);
        QStringList clashes;
        for (int i = 1; i <= slots(); ++i) {
            // Per slot, each teacher maps to the first class seen teaching; a failed emplace means
            // the teacher is already in another class, e.g. "2, 3: Петров in 1 and 4" for weekday
            // 2, slot 3.
            std::map<QString, int> classOf;
            for (int j = 1; j <= classes(); ++j) {
                const QString subject = grid.day(weekday).subjects.cell(i, j);
                if (subject.isEmpty())
                    continue;
                // Teacher lists are split on ", ", skipping empty parts, so a subject without
                // teachers adds nothing.
                for (const QString &name : lookup.teachersOf(subject, j).split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
                    const auto [at, added] = classOf.emplace(name, j);
                    if (!added)
                        clashes << QStringLiteral("%1, %2: %3 in %4 and %5").arg(weekday).arg(i).arg(name).arg(at->second).arg(j);
                }
            }
        }
        return clashes;
    }

    // Ticks "Вся неделя" and clicks "Старт", answering the question.
    void startWeek(std::int64_t moves = kMoves)
    {
        // The move bound is set on the controller before the click that starts the run.
        week().setMoveBound(moves);
        // A click toggles the check, so it is clicked only when not already ticked.
        if (!group()->wholeWeekCheck()->isChecked())
            QTest::mouseClick(group()->wholeWeekCheck(), Qt::LeftButton);
        ASSERT_TRUE(group()->wholeWeekCheck()->isChecked());
        Answerer yes(*window, kStartQuestion, true);
        QTest::mouseClick(group()->startButton(), Qt::LeftButton);
        // When no question came, the message the window showed instead is printed to explain the
        // refusal.
        ASSERT_TRUE(yes.answered()) << messageShown(*window).toStdString();
        ASSERT_TRUE(week().running());
    }

    // The history keys, where the keyboard is.
    void ctrl(Qt::Key key)
    {
        CellEditor *editor = window->boardPage()->boardView()->editor();
        // The open cell editor takes the keyboard, so the shortcut goes to it; otherwise to the
        // window.
        QTest::keyClick(editor->isVisible() ? static_cast<QWidget *>(editor) : window.get(), key, Qt::ControlModifier);
    }

    void waitForTheEnd() { ASSERT_TRUE(QTest::qWaitFor([this] { return !week().running(); }, kWait)); }

    // Declared before the window, so the window is destroyed first and the folder only afterwards.
    TempFolder folder;
    std::unique_ptr<MainWindow> window;
};

TEST_F(WeekArrangementWindow, TheWholeWeekIsOfferedOnTheGridPageOnly)
{
    ArrangementGroup *g = group();
    // The check and the time list are hidden while the timetable page is open.
    EXPECT_FALSE(g->wholeWeekCheck()->isVisible()) << "the timetable page shows one date";
    EXPECT_FALSE(g->weekSecondsList()->isVisible());
    openGridPage();
    EXPECT_TRUE(g->wholeWeekCheck()->isVisible());
    EXPECT_TRUE(g->weekSecondsList()->isVisible());
    EXPECT_EQ(g->wholeWeekCheck()->text(), QStringLiteral("Вся неделя"));
    EXPECT_TRUE(shownWhole(*window, g->wholeWeekCheck()));
    EXPECT_TRUE(shownWhole(*window, g->weekSecondsList()));
    {
        Answerer yes(*window, kLeaveQuestion, true);
        QTest::mouseClick(window->tabs()->button(Page::Timetable), Qt::LeftButton);
    }
    ASSERT_EQ(session().page(), Page::Timetable);
    EXPECT_FALSE(g->wholeWeekCheck()->isVisible());
    EXPECT_FALSE(g->weekSecondsList()->isVisible());
}

TEST_F(WeekArrangementWindow, AShuffledWeekIsArrangedOnEveryWeekdayAsOneStepThatIsUndoneRedoneAndSaved)
{
    shuffleStoredWeek(7);
    openGridPage();
    const QStringList before = shownWeek();
    const std::vector<BoardCell> boardBefore = cellsOf(board());
    // Clashes are counted on the stored grid that the grid page opened with.
    int clashesBefore = 0;
    for (int d = 1; d <= kWeekdays; ++d)
        clashesBefore += int(teacherClashes(ctx().grid, d).size());
    ASSERT_GT(clashesBefore, 0) << "the shuffle makes teachers clash";
    // Undo steps before the run, to check that it adds exactly one.
    const int steps = session().history().stack().count();

    startWeek();
    // While the week is searched the group is locked but for "Стоп" and the panel tells how far it is.
    EXPECT_FALSE(group()->startButton()->isEnabled());
    EXPECT_TRUE(group()->stopButton()->isEnabled());
    EXPECT_FALSE(group()->wholeWeekCheck()->isEnabled());
    ArrangementProgressPanel *progress = window->progressPanel();
    ASSERT_TRUE(QTest::qWaitFor([progress] { return progress->isVisible(); }, 5000));
    // The progress line carries matches, gaps and seconds, as "Неделя: совпадений 3, окон 57, 12
    // с".
    static const QRegularExpression line(QStringLiteral("^Неделя: совпадений \\d+, окон \\d+, \\d+ с$"));
    QLabel *label = progress->passLabel();
    EXPECT_TRUE(line.match(label->text()).hasMatch()) << label->text().toStdString();
    // A large school's line fits whole too.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(WeekArrangementController::progressLine(9999, 9999, 300)),
              label->width());
    waitForTheEnd();
    EXPECT_FALSE(progress->isVisible());
    ASSERT_TRUE(week().lastOutcome().has_value());
    const WeekOutcome &outcome = *week().lastOutcome();
    ASSERT_TRUE(outcome.acceptable);
    // The gaps before and after the arrangement, taken from the outcome, are both shown.
    EXPECT_EQ(messageShown(*window), QStringLiteral("Готово!\nОкна: %1 → %2").arg(outcome.start.gaps()).arg(outcome.counts.gaps()));
    acknowledge(*window);

    const QStringList arranged = shownWeek();
    EXPECT_NE(arranged, before);
    for (int d = 1; d <= kWeekdays; ++d)
        EXPECT_EQ(teacherClashes(ctx().grid, d), QStringList()) << "weekday " << d;
    EXPECT_TRUE(session().history().unsavedChanges());
    // The recovery copy is written shortly after the change, hence a wait of up to 3 s.
    EXPECT_TRUE(QTest::qWaitFor([this] { return QFileInfo::exists(gridRecoveryFilePath(folder.path())); }, 3000))
        << "the unsaved week has its recovery copy";
    EXPECT_EQ(session().history().stack().count(), steps + 1);
    EXPECT_EQ(session().history().undoHint(), QStringLiteral("Отменить: автоподбор недели"));
    EXPECT_TRUE(group()->undoButton()->isEnabled());

    // A single Ctrl+Z restores every weekday and the board itself, the arrangement being one
    // history step.
    ctrl(Qt::Key_Z);
    EXPECT_EQ(shownWeek(), before) << "one Ctrl+Z brings back every weekday";
    EXPECT_TRUE(cellsOf(board()) == boardBefore);
    // Ctrl+Y brings back the arranged week.
    ctrl(Qt::Key_Y);
    EXPECT_EQ(shownWeek(), arranged);

    {
        Answerer yes(*window, QStringLiteral("Сохранить сетку?"), true);
        clickTool(*window, ToolPicture::Save);
        EXPECT_TRUE(yes.answered());
    }
    acknowledge(*window);
    EXPECT_FALSE(session().history().unsavedChanges());
    WeekGrid stored;
    // The grid is read back from the database to check that all weekdays, not just the shown one,
    // were written.
    ASSERT_TRUE(loadWeekGrid(*session().school().db, stored, session().school().reference).ok());
    EXPECT_EQ(weekTexts(stored, slots(), classes()), arranged) << "every weekday is written";
}

TEST_F(WeekArrangementWindow, TheArrangementsOwnUndoPutsBackEveryWeekday)
{
    shuffleStoredWeek(3);
    openGridPage();
    const QStringList before = shownWeek();
    startWeek();
    waitForTheEnd();
    acknowledge(*window);
    ASSERT_NE(shownWeek(), before);

    {
        Answerer yes(*window, QStringLiteral("Вернуть предыдущее состояние расписания?"), true);
        // The group's own undo button asks first and then reports "Готово".
        QTest::mouseClick(group()->undoButton(), Qt::LeftButton);
        EXPECT_TRUE(yes.answered());
    }
    EXPECT_EQ(messageShown(*window), QStringLiteral("Готово"));
    acknowledge(*window);
    EXPECT_EQ(shownWeek(), before);
    // After the put-back there is nothing left for the group's undo, and the history's next step
    // is the put-back itself.
    EXPECT_FALSE(group()->undoButton()->isEnabled());
    EXPECT_EQ(session().history().undoHint(), QStringLiteral("Отменить: возврат предыдущего варианта"));
}

TEST_F(WeekArrangementWindow, AWeekThatCannotBeMadeIsRefusedByNameAndNothingChanges)
{
    openGridPage();
    // Days of two lessons at most: no class's lessons of the week fit.
    QComboBox *dayEnd = group()->firstShiftEndList();
    // Index 2 of the list makes the first shift end after the 2nd lesson, as the assertion
    // confirms.
    dayEnd->setCurrentIndex(2);
    ASSERT_EQ(ctx().panels.firstShiftEnd, 2);
    const QStringList before = shownWeek();
    const int steps = session().history().stack().count();

    // No answerer is set: the refusal comes before any question, so a question waiting would fail
    // the check below.
    QTest::mouseClick(group()->wholeWeekCheck(), Qt::LeftButton);
    QTest::mouseClick(group()->startButton(), Qt::LeftButton);
    EXPECT_FALSE(week().running());
    EXPECT_FALSE(window->dialogs().questionWaiting()) << "refused before the question";
    const QString message = messageShown(*window);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Автоподбор недели не начат: такую неделю составить нельзя.\n")))
        << message.toStdString();
    // The message is built from the same obstacles the grid's problem yields, so it is compared
    // whole.
    const QStringList obstacles = weekObstacles(weekProblemOfGrid(ctx()));
    EXPECT_EQ(message, WeekArrangementController::obstaclesText(obstacles));
    // Class 1's line names its header, its lessons of the week and the 10 that fit.
    EXPECT_TRUE(obstacles.contains(QStringLiteral("В классе %1 уроков в неделю: %2, а в его дни помещается только 10 "
                                                   "(до 2-го урока, см. «максимум уроков»).")
                                       .arg(board().header(1))
                                       .arg(lessonsOfClass(1))))
        << obstacles.join(QLatin1Char('\n')).toStdString();
    acknowledge(*window);
    EXPECT_EQ(shownWeek(), before);
    EXPECT_EQ(session().history().stack().count(), steps);
    EXPECT_TRUE(group()->startButton()->isEnabled());
    EXPECT_FALSE(group()->undoButton()->isEnabled());
}

TEST_F(WeekArrangementWindow, AnEmptyGridIsRefused)
{
    // Every subject and room of every weekday is cleared before the page opens.
    storeGrid([this](WeekGrid &grid) {
        for (int d = 1; d <= kWeekdays; ++d) {
            for (int i = 1; i <= slots(); ++i) {
                for (int j = 1; j <= classes(); ++j) {
                    grid.day(d).subjects.setCell(i, j, QString());
                    grid.day(d).rooms.setCell(i, j, QString());
                }
            }
        }
    });
    openGridPage();
    QTest::mouseClick(group()->wholeWeekCheck(), Qt::LeftButton);
    QTest::mouseClick(group()->startButton(), Qt::LeftButton);
    EXPECT_FALSE(week().running());
    // An empty grid is refused with its own message and the run never starts.
    EXPECT_EQ(messageShown(*window), QStringLiteral("Заполните расписание"));
}

TEST_F(WeekArrangementWindow, TheWeeksTimeIsStoredAndReadBack)
{
    openGridPage();
    QComboBox *times = group()->weekSecondsList();
    // A school that has never chosen a time shows "30 с".
    EXPECT_EQ(times->currentText(), QStringLiteral("30 с")) << "a generated school has never chosen one";
    QStringList offered;
    for (int k = 0; k < times->count(); ++k)
        offered << times->itemText(k);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("10 с"), QStringLiteral("30 с"), QStringLiteral("60 с"),
                                    QStringLiteral("120 с"), QStringLiteral("300 с")}));
    times->setCurrentIndex(times->findText(QStringLiteral("120 с")));
    // The choice goes into the context and the settings in the database at once, without saving.
    EXPECT_EQ(ctx().options.weekSeconds, 120);
    EXPECT_EQ(SettingsStore(*session().school().db).load().weekSeconds, 120);

    // The window is destroyed and a new one opened on the same folder, so the time is read back
    // from the database.
    window.reset();
    window = openWindow(folder.path());
    EXPECT_EQ(window->arrangementGroup()->weekSecondsList()->currentText(), QStringLiteral("120 с"));
    EXPECT_EQ(window->session()->context().options.weekSeconds, 120);
}

TEST_F(WeekArrangementWindow, AStopBeforeAnyAcceptableWeekChangesNothingAndSaysSo)
{
    // Room 101 taken twice in the first slot cannot be removed, so no run reaches an acceptable
    // week.
    shareOneRoom();
    openGridPage();
    const QStringList before = shownWeek();
    const int steps = session().history().stack().count();
    startWeek(0);  // no bound: only the stop ends it
    // The tabs and weekdays stay: the week is written into the page it started on.
    EXPECT_FALSE(window->tabs()->isEnabled());
    EXPECT_FALSE(window->boardPage()->weekdayButtons()->isEnabled());
    ArrangementProgressPanel *progress = window->progressPanel();
    ASSERT_TRUE(QTest::qWaitFor([progress] { return progress->isVisible(); }, 5000));
    // Stop is clicked once the progress panel shows that the run is under way.
    QTest::mouseClick(group()->stopButton(), Qt::LeftButton);
    waitForTheEnd();
    ASSERT_TRUE(week().lastOutcome().has_value());
    EXPECT_TRUE(week().lastOutcome()->stopped);
    EXPECT_FALSE(week().lastOutcome()->acceptable);
    EXPECT_EQ(messageShown(*window), QStringLiteral("Подходящая неделя пока не найдена. Сетка не изменилась."));
    acknowledge(*window);
    EXPECT_EQ(shownWeek(), before);
    EXPECT_EQ(session().history().stack().count(), steps);
    EXPECT_FALSE(group()->undoButton()->isEnabled()) << "nothing to put back";
    EXPECT_TRUE(group()->startButton()->isEnabled());
    EXPECT_TRUE(window->tabs()->isEnabled());
    EXPECT_TRUE(window->boardPage()->weekdayButtons()->isEnabled());
}

TEST_F(WeekArrangementWindow, TheTimeRunOutWithoutAnAcceptableWeekKeepsTheBestAndListsWhatIsLeft)
{
    shareOneRoom();
    openGridPage();
    const QStringList before = shownWeek();
    // 3000 moves is a bound far below kMoves, so the run ends by it without an acceptable week.
    startWeek(3000);
    waitForTheEnd();
    ASSERT_TRUE(week().lastOutcome().has_value());
    const WeekOutcome &outcome = *week().lastOutcome();
    EXPECT_FALSE(outcome.stopped);
    ASSERT_FALSE(outcome.acceptable);
    // The kept week has no more violations than the starting one.
    EXPECT_LE(outcome.counts.violations(), outcome.start.violations());
    // The best week found is in the grid, and what is left of it is told.
    WeekGrid best = ctx().grid;
    // The outcome's days are numbered from 0 and mapped to grid weekdays; each cell's subject and
    // room ids are turned back into text.
    for (int d = 0; d < outcome.result.days(); ++d) {
        GridDay &day = best.day(outcome.result.weekdays()[std::size_t(d)]);
        for (int i = 1; i <= slots(); ++i) {
            for (int j = 1; j <= classes(); ++j) {
                day.subjects.setCell(i, j, outcome.result.texts().subjectText(outcome.result.at(d, i, j).subject));
                day.rooms.setCell(i, j, outcome.result.texts().roomText(outcome.result.at(d, i, j).room));
            }
        }
    }
    EXPECT_EQ(shownWeek(), weekTexts(best, slots(), classes()));
    const WeekProblem problem = weekProblemOfGrid(ctx());
    // What is left is computed from the grid as it now stands, and the message must list exactly
    // that.
    const QStringList left = weekViolations(problem, problem.week);
    ASSERT_FALSE(left.isEmpty());
    const QString message = messageShown(*window);
    EXPECT_EQ(message, WeekArrangementController::violationsText(left));
    EXPECT_TRUE(message.contains(QStringLiteral("101"))) << "the shared room is named";
    acknowledge(*window);
    // The best week may be the starting one, so the undo hint is checked only when the shown week
    // changed.
    if (shownWeek() != before)
        EXPECT_EQ(session().history().undoHint(), QStringLiteral("Отменить: автоподбор недели"));
}

// The obstacles and what is left of a week are listed up to twenty lines, the rest counted.
TEST(WeekArrangementTexts, ListsShowUpToTwentyLinesAndCountTheRest)
{
    // lines(n) makes "строка 1" to "строка n".
    const auto lines = [](int n) {
        QStringList list;
        for (int k = 1; k <= n; ++k)
            list << QStringLiteral("строка %1").arg(k);
        return list;
    };
    // Both texts take the lines and a limit, so one table of cases checks them alike.
    const struct {
        QString (*text)(const QStringList &, int);
        QString first;
    } messages[] = {
        {WeekArrangementController::obstaclesText, QStringLiteral("Автоподбор недели не начат: такую неделю составить нельзя.")},
        {WeekArrangementController::violationsText,
         QStringLiteral("Время вышло, подходящая неделя не найдена. Лучшая найденная неделя записана в сетку, в ней осталось:")},
    };
    // Past 20 lines the rest is counted: 21 lines show 20 and "и ещё 1", 57 show 20 and "и ещё
    // 37".
    const struct {
        int lines;
        QStringList shown;
    } cases[] = {
        {1, lines(1)},
        {20, lines(20)},
        {21, lines(20) << QStringLiteral("и ещё 1")},
        {57, lines(20) << QStringLiteral("и ещё 37")},
    };
    for (const auto &m : messages) {
        for (const auto &c : cases) {
            // The heading line comes first, then the shown lines, all joined by "\n".
            EXPECT_EQ(m.text(lines(c.lines), 20), (QStringList{m.first} + c.shown).join(QLatin1Char('\n'))) << c.lines;
        }
    }
    // The arguments are matches, gaps and seconds, in that order.
    EXPECT_EQ(WeekArrangementController::progressLine(3, 57, 12), QStringLiteral("Неделя: совпадений 3, окон 57, 12 с"));
}

}  // namespace
}  // namespace timetable::test
