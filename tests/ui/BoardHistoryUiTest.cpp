/*
 * Drives the main window with Qt test events to check the board's undo and redo history and the
 * recovery copies written for unsaved work. A fixture opens a window on a generated school in a
 * temporary folder and provides helpers that click, drag and press Ctrl shortcuts at cell
 * positions on the board view. Tests take whole-board snapshots with cellsOf before and after
 * edits, undo and redo, and compare them, along with tool button tooltips and history hints. The
 * recovery tests destroy the window without the close question, then use reopen to start a new
 * window on the same folder and answer the recovery question.
 */
#include "WindowDriver.h"

#include "GeneratedSchool.h"
#include "TestFiles.h"

#include "analysis/Locks.h"
#include "app/SessionSettings.h"
#include "model/DateText.h"
#include "storage/RecoveryFile.h"
#include "ui/board/BoardInteraction.h"
#include "ui/board/BoardView.h"
#include "ui/board/CellEditor.h"
#include "ui/board/WeekdayButtons.h"
#include "ui/pages/ArrangementGroup.h"
#include "ui/pages/BoardPage.h"
#include "ui/pages/DatePicker.h"
#include "ui/pages/TabStrip.h"
#include "ui/pages/ToolPanel.h"
#include "ui/panels/PanelDialogs.h"

#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

// reopen passes this as the window's today, so the day recovery file it looks for matches
// recoveryFilePath(folder, kMonday).
const QDate kMonday = generatedMonday();

class BoardHistoryWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // folder is declared before window, so the window is destroyed before the temporary folder
        // it works in.
        window = openWindow(generated(folder));
        window->resize(1400, 900);
        window->settings()->setAnimateDrag(false);
        // Every test indexes class columns from 1, so the generated school must have at least one
        // class.
        ASSERT_TRUE(board().classCount() > 0);
    }

    Board &board() { return window->session()->board(); }
    BoardView *view() { return window->boardPage()->boardView(); }
    CellEditor *editor() { return view()->editor(); }

    // Returns a point in viewport coordinates, centred across the cell and 10 pixels below its top
    // for the subject box or 30 for the room box. For example, a cell whose top is at 100 gives y
    // 110 or 130. The helpers here use only the subject box.
    QPoint boxCentre(CellPos cell, bool roomBox)
    {
        const QRect r = view()->cellRect(cell.slot, cell.classColumn);
        return {r.center().x(), r.top() + (roomBox ? 30 : 10)};
    }

    void click(CellPos cell) { QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, boxCentre(cell, false)); }

    void drag(CellPos cell, int dy)
    {
        const QPoint from = boxCentre(cell, false);
        QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, from);
        // After the press, a widget may grab the mouse. Moves and the release go to that widget,
        // with the start point mapped from viewport coordinates through global ones into the
        // grabber's coordinates.
        QWidget *grabber = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : view()->viewport();
        const QPoint start = grabber->mapFromGlobal(view()->viewport()->mapToGlobal(from));
        // Four moves of a quarter of dy each, using integer division: dy 60 gives offsets 15, 30,
        // 45 and 60.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(grabber, start + QPoint(0, dy * step / 4));
        QTest::mouseRelease(grabber, Qt::LeftButton, {}, start + QPoint(0, dy));
        // Waits up to 5 seconds for the exchange started by the drop to finish. A fatal failure
        // here ends only this helper, so the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->interaction()->exchangePending(); }, 5000));
    }

    void ctrl(Qt::Key key, Qt::KeyboardModifiers more = {})
    {
        // The shortcut goes to the cell editor while it is shown and to the main window otherwise,
        // so it reaches whichever widget would normally receive it.
        QTest::keyClick(editor()->isVisible() ? static_cast<QWidget *>(editor()) : window.get(), key,
                        Qt::ControlModifier | more);
    }

    // A class with different lessons in slots 2 and 3.
    int columnToDrag()
    {
        // Returns the first column whose slots 2 and 3 hold non-empty, different and unlocked
        // subjects, so a drag from slot 2 really changes the board. If none is found, it records a
        // non-fatal failure and falls back to column 1.
        for (int j = 1; j <= board().classCount(); ++j) {
            const BoardCell &a = board().cell(2, j);
            const BoardCell &b = board().cell(3, j);
            if (!a.subject.isEmpty() && !b.subject.isEmpty() && a.subject != b.subject && !a.locked() && !b.locked())
                return j;
        }
        ADD_FAILURE() << "no class to drag in";
        return 1;
    }

    TempFolder folder;
    std::unique_ptr<MainWindow> window;
};

TEST_F(BoardHistoryWindow, TypingIsUndoneWithCtrlZAndRedoneWithCtrlYAndCtrlShiftZ)
{
    // Walks down class column 2 from slot 1, past locked cells, to the first cell that can be
    // typed into.
    CellPos cell{1, 2};
    while (board().cell(cell).locked())
        ++cell.slot;
    const std::vector<BoardCell> loaded = cellsOf(board());
    click(cell);
    ASSERT_TRUE(editor()->hasFocus());
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("Bio"));
    EXPECT_EQ(board().cell(cell).subject, QStringLiteral("Bio"));
    const std::vector<BoardCell> typed = cellsOf(board());

    ctrl(Qt::Key_Z);
    EXPECT_TRUE(cellsOf(board()) == loaded) << "the three keys were one step";
    // The snapshot is 0-based and ordered by slot, then class, so column 2 is offset 1. With slot
    // 3 and 10 classes the index is 2*10+1 = 21. After the undo, the editor shows the restored
    // subject.
    EXPECT_EQ(editor()->text(), loaded.at(std::size_t((cell.slot - 1) * board().classCount() + 1)).subject);
    ctrl(Qt::Key_Y);
    EXPECT_TRUE(cellsOf(board()) == typed);
    ctrl(Qt::Key_Z);
    // Ctrl+Shift+Z is checked as a second redo key after stepping back once more.
    ctrl(Qt::Key_Z, Qt::ShiftModifier);
    EXPECT_EQ(board().cell(cell).subject, QStringLiteral("Bio"));
}

TEST_F(BoardHistoryWindow, CtrlZAfterAnArrangementTakesBackTheRunAloneAndRecordsNothing)
{
    // A cell locked by the automatically locked subjects, unlocked by hand.
    const SubjectLockModel &locks = window->session()->context().subjectLocks;
    // Looks for a cell that is locked and whose subject is checked in the subject lock model.
    std::optional<CellPos> found;
    for (int i = 1; i <= board().slotCount() && !found; ++i) {
        for (int j = 1; j <= board().classCount() && !found; ++j) {
            const BoardCell &c = board().cell(i, j);
            const int item = locks.indexOf(c.subject);
            if (c.locked() && item >= 0 && locks.isChecked(item))
                found = CellPos{i, j};
        }
    }
    ASSERT_TRUE(found.has_value()) << "the generated school locks some subjects automatically";
    const CellPos cell = *found;
    // The menu is opened at the lock picture. The first action of the second entry's submenu
    // unlocks the cell, as the next assertion confirms. The menu is never shown and is deleted
    // once the event loop runs.
    QMenu *menu = window->interaction()->cellMenu(cell, BoardInteraction::MenuPlace::LockPicture);
    menu->actions().at(1)->menu()->actions().first()->trigger();
    menu->deleteLater();
    ASSERT_FALSE(board().cell(cell).locked());
    const std::vector<BoardCell> unlocked = cellsOf(board());

    {
        // The answerer replies yes to the confirmation question only inside this block, which
        // covers just the start click.
        Answerer yes(*window, QStringLiteral("Несохраненные данные будут удалены.\r\nПродолжить?"), true);
        QTest::mouseClick(window->arrangementGroup()->startButton(), Qt::LeftButton);
        ASSERT_TRUE(yes.answered());
    }
    // The arrangement runs without blocking the test, so the test polls for up to 20 seconds and
    // then dismisses the message shown at its end.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->session()->arrangement().running(); }, 20000));
    ASSERT_NO_FATAL_FAILURE(acknowledge(*window));
    const std::vector<BoardCell> arranged = cellsOf(board());
    ASSERT_FALSE(arranged == unlocked);
    const BoardHistory &history = window->session()->history();
    // The step count is kept to show that undo and redo only move within the history and never add
    // entries.
    const int steps = history.stack().count();

    click(cell);
    ASSERT_TRUE(editor()->hasFocus());
    // With the editor focused, Ctrl+Z takes back the whole arrangement and returns to the board as
    // it was right after the unlock.
    ctrl(Qt::Key_Z);
    EXPECT_TRUE(cellsOf(board()) == unlocked);
    EXPECT_FALSE(board().cell(cell).locked());
    EXPECT_EQ(history.stack().count(), steps) << "the undo recorded a step";
    EXPECT_EQ(history.undoHint(), QStringLiteral("Отменить: разблокировка ячейки"));
    EXPECT_EQ(history.redoHint(), QStringLiteral("Повторить: автоподбор"));

    ctrl(Qt::Key_Y);
    EXPECT_TRUE(cellsOf(board()) == arranged);
    // Two undos take back the arrangement and then the unlock, so the unlock becomes the next
    // redo.
    ctrl(Qt::Key_Z);
    ctrl(Qt::Key_Z);
    EXPECT_TRUE(board().cell(cell).locked());
    EXPECT_EQ(history.redoHint(), QStringLiteral("Повторить: разблокировка ячейки"));
    EXPECT_EQ(history.stack().count(), steps);
}

// Whichever box has the keys, they take the board's steps as the tool buttons do.
TEST_F(BoardHistoryWindow, TheHistoryKeysInTheDayMemoTakeTheBoardsSteps)
{
    QPlainTextEdit *memo = view()->memoEditor();
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("Duty"));
    const BoardHistory &history = window->session()->history();
    // Typing in the memo becomes a history step, possibly after a delay, so the test waits up to 2
    // seconds for the undo hint to change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return history.undoHint() == QStringLiteral("Отменить: ввод заметки"); }, 2000));
    CellPos cell{1, 2};
    while (board().cell(cell).locked())
        ++cell.slot;
    const QString loadedSubject = board().cell(cell).subject;
    click(cell);
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("Bio"));
    // This memo snapshot is taken after the cell edit. The undo pressed inside the memo must take
    // back the cell edit, the newest step, and leave the memo text as it is.
    const QStringList typedMemo = board().memo();

    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(board().cell(cell).subject, loadedSubject);
    EXPECT_EQ(board().memo(), typedMemo);
    QTest::keyClick(memo, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(board().cell(cell).subject, QStringLiteral("Bio"));
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z pressed in the memo redoes the cell edit, just as Ctrl+Y does.
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(board().cell(cell).subject, QStringLiteral("Bio"));
    EXPECT_EQ(board().memo(), typedMemo);
}

TEST_F(BoardHistoryWindow, TheToolButtonsNameTheStepAndTakeItBackAfterADragAMenuLockAndAClear)
{
    ToolButton *undo = tool(*window, ToolPicture::Undo);
    ToolButton *redo = tool(*window, ToolPicture::Redo);
    // Right after loading there is nothing to undo, and both tooltips have no step name.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->toolTip(), QStringLiteral("Отменить"));
    EXPECT_EQ(redo->toolTip(), QStringLiteral("Повторить"));
    const std::vector<BoardCell> loaded = cellsOf(board());

    const int j = columnToDrag();
    // Drags slot 2 of the chosen column 60 pixels down.
    drag({2, j}, 60);
    const std::vector<BoardCell> dragged = cellsOf(board());
    ASSERT_FALSE(dragged == loaded);
    EXPECT_EQ(undo->toolTip(), QStringLiteral("Отменить: перенос урока"));

    QMenu *menu = window->interaction()->cellMenu({5, j});
    // In the menu at its default place, the first action of the first entry's submenu locks the
    // cell.
    QAction *lockCell = menu->actions().first()->menu()->actions().first();
    lockCell->trigger();
    menu->deleteLater();
    EXPECT_TRUE(board().cell(5, j).locked());
    EXPECT_EQ(undo->toolTip(), QStringLiteral("Отменить: блокировка ячейки"));

    {
        Answerer yes(*window, QStringLiteral("Несохраненные данные будут удалены.\r\nОчистить?"), true);
        clickTool(*window, ToolPicture::Clear);
    }
    EXPECT_TRUE(board().cell(2, j).subject.isEmpty());
    EXPECT_EQ(undo->toolTip(), QStringLiteral("Отменить: очистка"));

    // Undoing walks the three steps back in reverse: clear, then lock, then drag. Each undo
    // enables redo for the step it took back.
    clickTool(*window, ToolPicture::Undo);
    EXPECT_TRUE(board().cell(5, j).locked());
    EXPECT_EQ(redo->toolTip(), QStringLiteral("Повторить: очистка"));
    clickTool(*window, ToolPicture::Undo);
    EXPECT_TRUE(cellsOf(board()) == dragged);
    clickTool(*window, ToolPicture::Undo);
    EXPECT_TRUE(cellsOf(board()) == loaded);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    clickTool(*window, ToolPicture::Redo);
    EXPECT_TRUE(cellsOf(board()) == dragged);
}

TEST_F(BoardHistoryWindow, ChoosingAnotherWeekdayOrDateClearsTheHistory)
{
    {
        Answerer yes(*window, QStringLiteral("Все несохраненные изменения будут удалены.\r\nПродолжить?"), true);
        // Switching to the grid page asks for confirmation, and the answerer accepts.
        QTest::mouseClick(window->tabs()->button(Page::Grid), Qt::LeftButton);
    }
    ASSERT_EQ(window->session()->page(), Page::Grid);
    click({1, 1});
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("Art"));
    EXPECT_TRUE(tool(*window, ToolPicture::Undo)->isEnabled());
    WeekdayButtons *weekdays = window->boardPage()->weekdayButtons();
    // Choosing weekday 3 must empty the history, so the undo button turns off, and a later Ctrl+Z
    // leaves weekday 3 chosen.
    QTest::mouseClick(weekdays, Qt::LeftButton, {}, weekdays->buttonRect(3).center());
    EXPECT_EQ(window->session()->school().counters.gridWeekday, 3);
    EXPECT_FALSE(tool(*window, ToolPicture::Undo)->isEnabled());
    ctrl(Qt::Key_Z);
    EXPECT_EQ(window->session()->school().counters.gridWeekday, 3);
}

// The window of a second start on the same folder, answering the recovery question.
std::unique_ptr<MainWindow> reopen(const QString &folder, const QString &question, bool yes, bool *answered)
{
    // The same seed and today as the first start, so the second start opens the same school on the
    // same date.
    MainWindow::Options options;
    options.programFolder = folder;
    options.today = kMonday;
    options.seed = 11;
    auto window = std::make_unique<MainWindow>(options);
    // The answerer exists before show, so it can answer the recovery question asked while the
    // window starts.
    Answerer answerer(*window, question, yes);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return answerer.answered(); }, 5000));
    *answered = answerer.answered();
    return window;
}

TEST_F(BoardHistoryWindow, TheNextStartOffersTheWorkAnEditorLeftUnsaved)
{
    const std::vector<BoardCell> saved = cellsOf(board());
    click({3, 1});
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("Geo"));
    const std::vector<BoardCell> typed = cellsOf(board());
    // The window writes the day recovery copy on its own after edits, and the test waits up to 3
    // seconds for the file to appear.
    const QString copyPath = recoveryFilePath(folder.path(), kMonday);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(copyPath); }, 3000));
    window.reset();  // gone without the close question, as in a crash
    ASSERT_TRUE(QFileInfo::exists(copyPath));

    const Result<RecoveryCopy> copy = readRecoveryCopy(copyPath);
    ASSERT_TRUE(copy.ok());
    // The question is built from the copy: fixed text, then the board date, then the copy's time.
    const QString question = BoardRecovery::offerQuestion(*copy);
    EXPECT_TRUE(question.startsWith(QStringLiteral("Найдено несохраненное расписание на ") + dateText(kMonday)
                                    + QStringLiteral(" от ")));
    bool answered = false;
    // Answering yes restores the typed board on kMonday, and that work still counts as unsaved.
    window = reopen(folder.path(), question, true, &answered);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(cellsOf(board()) == typed);
    EXPECT_EQ(window->boardPage()->boardDatePicker()->date(), kMonday);
    EXPECT_TRUE(window->session()->history().unsavedChanges());
    window.reset();

    // The restored work was copied again, at a time of its own.
    const Result<RecoveryCopy> again = readRecoveryCopy(copyPath);
    ASSERT_TRUE(again.ok());
    // Answering no removes the copy, and the board shows the saved state again.
    window = reopen(folder.path(), BoardRecovery::offerQuestion(*again), false, &answered);
    ASSERT_TRUE(answered);
    EXPECT_FALSE(QFileInfo::exists(copyPath));
    EXPECT_TRUE(cellsOf(board()) == saved);
}

TEST_F(BoardHistoryWindow, TheNextStartShowsEveryDamagedCopyInTheUsersWords)
{
    window.reset();
    // Each copy is a single brace, which cannot be read as a recovery copy.
    writeBytes(recoveryFilePath(folder.path(), kMonday), "{");
    writeBytes(gridRecoveryFilePath(folder.path()), "{");
    window = openWindow(folder.path());
    // One message lists both damaged copies, the day copy first, separated by a newline.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messageShown(*window).isEmpty(); }, 5000));
    EXPECT_EQ(messageShown(*window), QStringLiteral("Копия несохраненного расписания на ") + dateText(kMonday)
                                         + QStringLiteral(" повреждена.\nКопия несохраненной сетки повреждена."));
}

TEST_F(BoardHistoryWindow, TheNextStartOffersTheGridWorkAnEditorLeftUnsavedOnItsWeekday)
{
    {
        Answerer yes(*window, QStringLiteral("Все несохраненные изменения будут удалены.\r\nПродолжить?"), true);
        QTest::mouseClick(window->tabs()->button(Page::Grid), Qt::LeftButton);
    }
    ASSERT_EQ(window->session()->page(), Page::Grid);
    ASSERT_EQ(window->session()->school().counters.gridWeekday, 1);
    const WeekGrid &grid = window->session()->school().grid;
    CellPos first{1, 2};
    while (board().cell(first).locked())
        ++first.slot;
    // The saved subject is read from grid day 1, the weekday chosen when the grid page opens.
    const QString saved = grid.day(1).subjects.cell(first.slot, first.classColumn);
    click(first);
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("Art"));
    const QString left = board().cell(first).subject;
    ASSERT_NE(left, saved);
    WeekdayButtons *weekdays = window->boardPage()->weekdayButtons();
    // Moving to weekday 3 clears the history, yet the day 1 edit stays in the grid and is checked
    // after restoring.
    QTest::mouseClick(weekdays, Qt::LeftButton, {}, weekdays->buttonRect(3).center());
    ASSERT_EQ(window->session()->school().counters.gridWeekday, 3);
    CellPos second{2, 3};
    while (board().cell(second).locked())
        ++second.slot;
    click(second);
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("Geo"));
    const std::vector<BoardCell> typed = cellsOf(board());
    // The grid recovery path takes no date, so there is one grid copy whatever weekday is chosen.
    const QString copyPath = gridRecoveryFilePath(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(copyPath); }, 3000));
    window.reset();  // gone without the close question, as in a crash
    ASSERT_TRUE(QFileInfo::exists(copyPath));

    const Result<GridRecoveryCopy> copy = readGridRecoveryCopy(copyPath);
    ASSERT_TRUE(copy.ok());
    const QString question = BoardRecovery::offerQuestion(*copy);
    EXPECT_TRUE(question.startsWith(QStringLiteral("Найдена несохраненная сетка расписания от ")));
    bool answered = false;
    window = reopen(folder.path(), question, true, &answered);
    ASSERT_TRUE(answered);
    EXPECT_EQ(window->session()->page(), Page::Grid);
    EXPECT_TRUE(window->tabs()->isActive(Page::Grid));
    // Restoring reopens the grid page on weekday 3 with both weekdays' edits.
    EXPECT_EQ(window->boardPage()->weekdayButtons()->selected(), 3);
    EXPECT_TRUE(cellsOf(board()) == typed);
    EXPECT_EQ(window->session()->school().grid.day(1).subjects.cell(first.slot, first.classColumn), left);
    EXPECT_TRUE(window->session()->history().unsavedChanges());
    window.reset();

    // The restored work was copied again, at a time of its own.
    const Result<GridRecoveryCopy> again = readGridRecoveryCopy(copyPath);
    ASSERT_TRUE(again.ok());
    window = reopen(folder.path(), BoardRecovery::offerQuestion(*again), false, &answered);
    ASSERT_TRUE(answered);
    EXPECT_FALSE(QFileInfo::exists(copyPath));
    // Declining leaves the window on the timetable page, and grid day 1 holds its saved subject
    // again.
    EXPECT_EQ(window->session()->page(), Page::Timetable);
    EXPECT_EQ(window->session()->school().grid.day(1).subjects.cell(first.slot, first.classColumn), saved);
}

}  // namespace
}  // namespace timetable::test
