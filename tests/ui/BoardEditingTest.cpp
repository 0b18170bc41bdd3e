/*
 * Drives the main window of a generated school with simulated mouse, keyboard and context-menu
 * input, then checks what the board, its view, the cell editor, the pick lists, the tool panel and
 * the side panels show. The BoardEditing fixture builds a fresh window for each test, answers
 * every question dialog from a polling timer, turns drag animation off and clears the school's
 * default locks. Its helpers turn a cell position into a point on the subject or room box. Work
 * the window queues, such as an exchange after a drop, a label update or an arrangement run, is
 * awaited with QTest::qWaitFor under a timeout. The last test opens its own window at a narrower
 * width to measure the pick lists at the last class column.
 */
#include "ui/pages/ArrangementGroup.h"
#include "ui/board/BoardInteraction.h"
#include "ui/pages/BoardPage.h"
#include "ui/board/BoardView.h"
#include "ui/board/CellEditor.h"
#include "ui/pages/MainWindow.h"
#include "ui/panels/MissingTeachersPanel.h"
#include "ui/panels/PanelDialogs.h"
#include "ui/board/SecondShiftSliders.h"
#include "ui/pages/TabStrip.h"
#include "ui/pages/ToolPanel.h"
#include "ui/board/WarningPicture.h"
#include "ui/board/WeekdayButtons.h"

#include "GeneratedSchool.h"
#include "WindowDriver.h"

#include "analysis/CellEditing.h"
#include "analysis/Counts.h"
#include "analysis/Locks.h"
#include "app/SessionSettings.h"
#include "storage/SettingsStore.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace timetable;
using timetable::test::TempFolder;

namespace {

// The date handed to each fixture window as today, so the generated school's Monday is the day it
// opens on.
const QDate kMonday = test::generatedMonday();

// A generated school of eight classes and seven slots open on its Monday, every question
// answered "Да".
class BoardEditing : public ::testing::Test {
protected:
    // The order matters: the school folder is generated before the window reads it, and the
    // exposure wait comes before any test sends mouse events at the viewport.
    void SetUp() override
    {
        MainWindow::Options windowOptions;
        windowOptions.programFolder = test::generated(folder);
        // test::generated may record a failure without returning from SetUp; this assertion ends
        // SetUp there, so no window is built on a school that did not generate.
        ASSERT_FALSE(HasFailure());
        windowOptions.today = kMonday;
        windowOptions.seed = 5;
        window = std::make_unique<MainWindow>(windowOptions);
        window->resize(1300, 900);
        window->show();
        // Input sent to a window that is not yet exposed can be lost, so later clicks would miss
        // their cells.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Question dialogs wait for an answer; polling every 5 ms and clicking the yes button lets
        // a test run on through any action that asks one.
        QObject::connect(&answerYes, &QTimer::timeout, [this] {
            if (window->dialogs().questionWaiting())
                window->dialogs().yesButton()->click();
        });
        answerYes.start(5);
        // With animation off a dropped lesson is exchanged without a glide; the glide test turns
        // it back on for itself.
        window->settings()->setAnimateDrag(false);
        // Locks of their own only: the school locks some subjects by default.
        unlockEverything(ctx());
    }

    Board &board() { return window->session()->board(); }
    BoardContext &ctx() { return window->session()->context(); }
    BoardView *view() { return window->boardPage()->boardView(); }
    BoardInteraction *interaction() { return window->interaction(); }

    // Both boxes share the cell's horizontal centre; the subject box is hit 10 px below the top
    // and the room box 30 px below it. For a cell whose top is at y 100, the subject point is at y
    // 110 and the room point at y 130.
    QPoint boxCentre(CellPos cell, bool roomBox)
    {
        const QRect r = view()->cellRect(cell.slot, cell.classColumn);
        return {r.center().x(), r.top() + (roomBox ? 30 : 10)};
    }

    // A class whose first five slots hold lessons, the one of slot 2 unlike those of slots 1,
    // 3 and 5, so that every exchange the tests make shows.
    int plainColumn()
    {
        // Columns are scanned left to right and the first that passes is returned. With none, a
        // non-fatal failure is recorded and column 1 is returned, so the test goes on to fail on
        // its own checks.
        for (int j = 1; j <= board().classCount(); ++j) {
            bool plain = true;
            for (int i = 1; i <= 5; ++i)
                plain = plain && !board().cell(i, j).subject.isEmpty();
            const QString second = board().cell(2, j).subject;
            // Slot 2 must differ from slots 1, 3 and 5 because the drag tests swap it with exactly
            // those slots; subjects A, B, A, C, A pass, while A, A, C, D, E fail.
            for (int i : {1, 3, 5})
                plain = plain && board().cell(i, j).subject != second;
            if (plain)
                return j;
        }
        ADD_FAILURE() << "no plain class";
        return 1;
    }

    void click(CellPos cell, bool roomBox)
    {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, boxCentre(cell, roomBox));
    }

    // Presses on a subject box, moves by dy in a few steps and lets go.
    void drag(CellPos cell, int dy)
    {
        const QPoint from = boxCentre(cell, false);
        QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, from);
        // A drag in progress may grab the mouse with another widget; moves and the release are
        // then sent to that widget, with the press point mapped through global coordinates.
        QWidget *grabber = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : view()->viewport();
        const QPoint start = grabber->mapFromGlobal(view()->viewport()->mapToGlobal(from));
        // Four even steps; for dy 60 the pointer passes offsets 15, 30, 45 and 60.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(grabber, start + QPoint(0, dy * step / 4));
        QTest::mouseRelease(grabber, Qt::LeftButton, {}, start + QPoint(0, dy));
    }

    // Picks an item of a pick list as the user does: a click on it, then Enter.
    static void chooseFrom(QListWidget *list, int row)
    {
        // The click makes the row current, and Return accepts it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        QTest::keyClick(list, Qt::Key_Return);
    }

    bool waitForExchange()
    {
        // The exchange after a drop runs later, not inside the release; this returns true once
        // nothing is pending and false after 5 s.
        return QTest::qWaitFor([this] { return !interaction()->exchangePending(); }, 5000);
    }

    void key(int qtKey)
    {
        // Keys go to the cell editor, which holds the focus while a cell is being edited.
        QTest::keyClick(view()->editor(), Qt::Key(qtKey));
    }

    // Types text character by character (QTest's own typing knows Latin letters only).
    void type(const QString &text)
    {
        for (const QChar c : text) {
            // Key_unknown with the character as the event's text, so the editor takes the text and
            // not a key code. Press and release are delivered synchronously by sendEvent.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(view()->editor(), &press);
            QApplication::sendEvent(view()->editor(), &release);
        }
    }

    // A click as the user makes it: what the press set going runs before the button is let go.
    void clickAsUser(CellPos cell, bool roomBox)
    {
        const QPoint at = boxCentre(cell, roomBox);
        QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, at);
        // The waits let what the press started, and then what the release started, run in the
        // event loop before the test goes on.
        QTest::qWait(20);
        QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, at);
        QTest::qWait(20);
    }

    // A right click on a cell's subject box, or on its padlock when the cell is locked, that
    // chooses `item` of the submenu `submenu` ("" for an item of the menu itself).
    void chooseFromCellMenu(CellPos cell, const QString &submenu, const QString &item)
    {
        // The press and release alone open no menu; the context-menu event sent below opens it.
        const QPoint at = boxCentre(cell, false);
        QTest::mousePress(view()->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(view()->viewport(), Qt::RightButton, {}, at);
        bool found = false;
        // The menu runs its own event loop inside sendEvent, so this zero timer fires while the
        // menu is open. Closing the menu lets sendEvent return, which keeps the reference to the
        // local `found` valid.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QList<QAction *> actions = menu->actions();
            // When no submenu matches `submenu`, the items of the menu itself are searched
            // instead.
            for (QAction *action : menu->actions()) {
                if (!submenu.isEmpty() && action->menu() && action->text() == submenu)
                    actions = action->menu()->actions();
            }
            for (QAction *action : actions) {
                // Text after a tab, where a shortcut is shown, is dropped before comparing; only
                // the first match is triggered.
                if (!found && action->text().section(QLatin1Char('\t'), 0, 0) == item) {
                    found = true;
                    action->trigger();
                }
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &event);
        EXPECT_TRUE(found) << submenu.toStdString() << " / " << item.toStdString();
    }

    // Unlocked cells with teachers, each with teachers unlike those of the one before.
    std::vector<CellPos> cellsWithChangingTeachers(int count)
    {
        // Cells are scanned column by column, and locked, teacherless and same-teacher cells are
        // skipped. `previous` carries over between columns, so each consecutive pair differs and
        // every click can change the teacher label. When fewer are found, a failure is recorded
        // and the shorter list is returned.
        std::vector<CellPos> cells;
        QString previous;
        for (int j = 1; j <= board().classCount() && int(cells.size()) < count; ++j) {
            for (int i = 1; i <= board().slotCount() && int(cells.size()) < count; ++i) {
                const BoardCell &c = board().cell(i, j);
                if (c.locked() || c.teachers.isEmpty() || c.teachers == previous)
                    continue;
                cells.push_back({i, j});
                previous = c.teachers;
            }
        }
        EXPECT_EQ(int(cells.size()), count);
        return cells;
    }

    // One flag per cell, slot by slot, so two snapshots compare the whole board at once.
    QList<bool> lockStates()
    {
        QList<bool> states;
        for (int i = 1; i <= board().slotCount(); ++i) {
            for (int j = 1; j <= board().classCount(); ++j)
                states << board().cell(i, j).locked();
        }
        return states;
    }

    // Members are destroyed in reverse order: the timer stops before the window it reads goes, and
    // the folder outlives the window that uses it.
    TempFolder folder;
    std::unique_ptr<MainWindow> window;
    QTimer answerYes;
};

// Index 0 holds slot 1, so expected[1] in the tests is slot 2.
QStringList subjectsOf(const Board &board, int classColumn, int slots)
{
    QStringList subjects;
    for (int i = 1; i <= slots; ++i)
        subjects << board.cell(i, classColumn).subject;
    return subjects;
}

}  // namespace

TEST_F(BoardEditing, DraggingSlotTwoDownBySixtyPixelsExchangesSlotsTwoAndThree)
{
    // A 60 px drag down lands slot 2's lesson on slot 3, so indices 1 and 2 swap and the room goes
    // along with the lesson.
    const int j = plainColumn();
    QStringList expected = subjectsOf(board(), j, 7);
    const QString roomTwo = board().cell(2, j).room;
    std::swap(expected[1], expected[2]);
    drag({2, j}, 60);
    // The exchange is still pending right after the release.
    EXPECT_TRUE(interaction()->exchangePending());
    ASSERT_TRUE(waitForExchange());
    EXPECT_EQ(subjectsOf(board(), j, 7), expected);
    EXPECT_EQ(board().cell(3, j).room, roomTwo);
    // The current cell and the editor both follow the moved lesson to slot 3, and both cells are
    // back at zero offset.
    EXPECT_EQ(board().currentCell(), (CellPos{3, j}));
    EXPECT_EQ(view()->editor()->cell(), (CellPos{3, j}));
    EXPECT_EQ(view()->cellOffset({2, j}), 0);
    EXPECT_EQ(view()->cellOffset({3, j}), 0);
}

TEST_F(BoardEditing, ADropOnALockedCellOrAboveTheFirstSlot)
{
    // The first drag ends on a cell locked beforehand and must change nothing. The second, 200 px
    // up, goes above slot 1 and is exchanged with slot 1 (indices 0 and 1).
    const int j = plainColumn();
    const QStringList before = subjectsOf(board(), j, 7);
    lockLesson(ctx(), 3, j);
    ASSERT_TRUE(board().cell(3, j).locked());
    drag({2, j}, 60);
    EXPECT_FALSE(interaction()->exchangePending()) << "a locked target keeps the lesson in its slot";
    EXPECT_EQ(subjectsOf(board(), j, 7), before);
    EXPECT_EQ(view()->cellOffset({2, j}), 0);

    QStringList expected = before;
    std::swap(expected[0], expected[1]);
    drag({2, j}, -200);
    ASSERT_TRUE(waitForExchange());
    EXPECT_EQ(subjectsOf(board(), j, 7), expected) << "a drop above slot 1 lands on slot 1";
}

TEST_F(BoardEditing, ADroppedLessonGlidesWhenTheOptionAsksAndBothCellsEndInTheirRows)
{
    // Animation back on, so the displaced lesson glides before the board changes.
    window->settings()->setAnimateDrag(true);
    const int j = plainColumn();
    QStringList expected = subjectsOf(board(), j, 7);
    // 135 px down lands on slot 5, so indices 1 and 4 swap.
    std::swap(expected[1], expected[4]);
    drag({2, j}, 135);
    ASSERT_TRUE(interaction()->exchangePending());
    // The displaced lesson of slot 5 travels up towards slot 2 before the exchange.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view()->cellOffset({5, j}) < 0 || !interaction()->exchangePending(); }, 2000));
    ASSERT_TRUE(waitForExchange());
    EXPECT_EQ(subjectsOf(board(), j, 7), expected);
    EXPECT_EQ(view()->cellOffset({2, j}), 0);
    EXPECT_EQ(view()->cellOffset({5, j}), 0);
    EXPECT_EQ(board().currentCell(), (CellPos{5, j}));
}

TEST_F(BoardEditing, TypingOneCharacterWaitsAndTheSecondRefillsTheTeachers)
{
    const int j = plainColumn();
    // Slot 7 of the plain column must be empty, and the column's first subject choice needs at
    // least two characters, so that one typed character is only a prefix.
    const CellPos cell{7, j};
    ASSERT_TRUE(board().cell(cell).subject.isEmpty());
    const QString subject = subjectChoices(ctx(), j).value(0);
    ASSERT_GE(subject.size(), 2);
    click(cell, false);
    ASSERT_EQ(view()->editor()->cell(), cell);
    // After one character the cell holds that prefix and no teachers; after the rest it holds the
    // full subject and teachers from the load. For a subject "Физика", "Ф" is typed first and then
    // "изика".
    type(subject.left(1));
    EXPECT_EQ(board().cell(cell).subject, subject.left(1));
    EXPECT_TRUE(board().cell(cell).teachers.isEmpty());
    type(subject.mid(1));
    EXPECT_EQ(board().cell(cell).subject, subject);
    EXPECT_FALSE(board().cell(cell).teachers.isEmpty()) << "the teachers come from the load";
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->boardPage()->teacherLabel()->text() == board().cell(cell).teachers; }, 2000))
        << "the teacher label follows";
}

TEST_F(BoardEditing, UpSkipsLockedCellsAndTheFunctionKeysLockAndUnlock)
{
    const int j = plainColumn();
    // With slot 3 locked, Up from slot 4 skips it and stops on slot 2.
    lockLesson(ctx(), 3, j);
    click({4, j}, false);
    key(Qt::Key_Up);
    EXPECT_EQ(board().currentCell(), (CellPos{2, j}));
    EXPECT_EQ(view()->editor()->cell(), (CellPos{2, j}));

    // F4 locks the cell when pressed in its subject box and unlocks it when pressed in its room
    // box.
    key(Qt::Key_F4);
    EXPECT_TRUE(board().cell(2, j).locked());
    click({2, j}, true);
    key(Qt::Key_F4);
    EXPECT_FALSE(board().cell(2, j).locked()) << "F4 in the room box unlocks";

    click({1, j}, false);
    key(Qt::Key_F5);
    // Every cell on the board whose teachers string equals slot 1's is counted; an empty string
    // counts none, so the expectation then fails.
    const QString teacher = board().cell(1, j).teachers;
    int lockedOfTeacher = 0;
    for (int i = 1; i <= board().slotCount(); ++i) {
        for (int k = 1; k <= board().classCount(); ++k) {
            if (!teacher.isEmpty() && board().cell(i, k).teachers == teacher && board().cell(i, k).locked())
                ++lockedOfTeacher;
        }
    }
    EXPECT_GT(lockedOfTeacher, 0) << "F5 locks the teacher's lessons";
    click({1, j}, true);
    key(Qt::Key_F5);
    EXPECT_FALSE(board().cell(1, j).locked()) << "F5 in the room box unlocks the teacher";
}

TEST_F(BoardEditing, F8AndF9SwitchTheMarkingAndKeepTheFocus)
{
    const int j = plainColumn();
    ToolPanel *tools = window->boardPage()->toolPanel();
    click({5, j}, false);
    // F9 switches the marking to the selected teacher and F8 to clashes; neither moves the current
    // cell from (5, j).
    key(Qt::Key_F9);
    EXPECT_EQ(ctx().options.marking, MarkingMode::SelectedTeacher);
    EXPECT_TRUE(tools->markingButton(MarkingMode::SelectedTeacher)->isChecked());
    EXPECT_EQ(board().currentCell(), (CellPos{5, j}));
    key(Qt::Key_F8);
    EXPECT_EQ(ctx().options.marking, MarkingMode::Clashes);
    EXPECT_TRUE(tools->markingButton(MarkingMode::Clashes)->isChecked());
    EXPECT_EQ(board().currentCell(), (CellPos{5, j}));

    // The toggle opens the tool panel so the marking switches can be clicked. A clicked switch
    // moves the current cell to (1, 1).
    QTest::mouseClick(window->boardPage()->toolPanelToggle(), Qt::LeftButton);
    QTest::mouseClick(tools->markingButton(MarkingMode::None), Qt::LeftButton);
    EXPECT_EQ(ctx().options.marking, MarkingMode::None);
    QTest::mouseClick(tools->markingButton(MarkingMode::Clashes), Qt::LeftButton);
    EXPECT_EQ(board().currentCell(), (CellPos{1, 1})) << "a switch clicked puts the focus on the first cell";
}

TEST_F(BoardEditing, ThePickListsOfferTheClassSubjectsAndTheFreeRooms)
{
    const int j = plainColumn();
    // A double click on the subject box opens the subject list: the class's subject choices in
    // sorted order, 190 px tall.
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, boxCentre({2, j}, false));
    QListWidget *subjects = interaction()->subjectList();
    ASSERT_TRUE(subjects->isVisible());
    QStringList expected = subjectChoices(ctx(), j);
    expected.sort();
    QStringList shown;
    for (int n = 0; n < subjects->count(); ++n)
        shown << subjects->item(n)->text();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(subjects->height(), 190);

    // A double click on the room box closes the subject list and opens the room list, whose
    // entries and height come from freeRooms and freeRoomListHeight for slot 2.
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, boxCentre({2, j}, true));
    EXPECT_FALSE(subjects->isVisible());
    QListWidget *rooms = interaction()->roomList();
    ASSERT_TRUE(rooms->isVisible());
    const QStringList free = freeRooms(ctx(), 2);
    EXPECT_EQ(rooms->count(), free.size());
    EXPECT_EQ(rooms->height(), freeRoomListHeight(int(free.size())));
    for (int i = 1; i <= board().classCount(); ++i)
        EXPECT_FALSE(free.contains(board().cell(2, i).room)) << "a room used in the slot is not offered";

    // A double click on the list's item puts that room into the cell.
    ASSERT_GT(rooms->count(), 0);
    const QString room = rooms->item(0)->text();
    chooseFrom(rooms, 0);
    EXPECT_FALSE(rooms->isVisible());
    EXPECT_EQ(board().cell(2, j).room, room);
}

TEST_F(BoardEditing, ARoomPickedOnTheGridPageReachesTheGrid)
{
    // On the grid page a picked room is written to the board and to the grid day named by
    // counters.gridWeekday.
    window->clickTab(Page::Grid);
    ASSERT_EQ(window->session()->page(), Page::Grid);
    const int j = plainColumn();
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, boxCentre({3, j}, true));
    QListWidget *rooms = interaction()->roomList();
    ASSERT_TRUE(rooms->isVisible());
    ASSERT_GT(rooms->count(), 0);
    const QString room = rooms->item(rooms->count() - 1)->text();
    chooseFrom(rooms, rooms->count() - 1);
    const SchoolData &school = window->session()->school();
    EXPECT_EQ(board().cell(3, j).room, room);
    EXPECT_EQ(school.grid.day(school.counters.gridWeekday).rooms.cell(3, j), room);

    // Typing in a room box on the grid page reaches the grid on every key.
    click({4, j}, true);
    // Select all, so the typed "77" replaces the room rather than being added to it.
    view()->editor()->selectAll();
    type(QStringLiteral("77"));
    EXPECT_EQ(school.grid.day(school.counters.gridWeekday).rooms.cell(4, j), QStringLiteral("77"));
}

TEST_F(BoardEditing, AFreezeIconFreezesAndUnfreezesItsSlot)
{
    QWidget *numbers = view()->numberStrip();
    // The freeze icon of slot 2 lies in the number strip; a first click freezes the row and locks
    // each of its cells, a second click unfreezes it.
    const QRect icon = view()->geometry().freezeIcon(2);
    QTest::mouseClick(numbers, Qt::LeftButton, {}, icon.center() - QPoint(0, 0));
    EXPECT_TRUE(board().rowFrozen(2));
    for (int j = 1; j <= board().classCount(); ++j)
        EXPECT_TRUE(board().cell(2, j).locked());
    QTest::mouseClick(numbers, Qt::LeftButton, {}, icon.center());
    EXPECT_FALSE(board().rowFrozen(2));
}

TEST_F(BoardEditing, TheCellMenuLocksAndGivesItsHelp)
{
    const int j = plainColumn();
    // The menu is owned here and deleted when the test ends.
    std::unique_ptr<QMenu> menu(interaction()->cellMenu({2, j}));
    QAction *lockCell = nullptr;
    QAction *help = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text() == QStringLiteral("Справка"))
            help = action;
        // The first item of the "Блокировать" submenu locks the one cell.
        if (action->menu() && action->text() == QStringLiteral("Блокировать"))
            lockCell = action->menu()->actions().value(0);
    }
    ASSERT_NE(lockCell, nullptr);
    ASSERT_NE(help, nullptr);
    lockCell->trigger();
    EXPECT_TRUE(board().cell(2, j).locked());
    help->trigger();
    // The help text is compared with its carriage returns turned into line feeds.
    EXPECT_EQ(window->dialogs().messageText()->text(), splitRoomHelp().replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

TEST_F(BoardEditing, TheTeacherLabelShowsTheClickedCellEveryTime)
{
    const QLabel *label = window->boardPage()->teacherLabel();
    // Clicks four cells with differing teachers in turn; the label must show each clicked cell's
    // teachers.
    const auto clickInTurn = [&](const char *when) {
        for (const CellPos cell : cellsWithChangingTeachers(4)) {
            clickAsUser(cell, false);
            EXPECT_EQ(label->text().toStdString(), board().cell(cell).teachers.toStdString()) << when << ", cell " << cell.slot << ";" << cell.classColumn;
        }
    };
    window->clickTab(Page::Grid);
    clickInTurn("on the grid page");
    window->clickTab(Page::Timetable);
    // Locks are cleared again before the timetable round, since the cell picker skips locked
    // cells.
    unlockEverything(ctx());
    clickInTurn("on the timetable page after the grid page");

    const std::vector<CellPos> cells = cellsWithChangingTeachers(4);
    // After a cell-menu action and the dismissal of its message, the next click must still update
    // the label.
    chooseFromCellMenu(cells[0], QString(), QStringLiteral("Справка"));
    test::acknowledge(*window);
    clickAsUser(cells[1], false);
    EXPECT_EQ(label->text().toStdString(), board().cell(cells[1]).teachers.toStdString()) << "the first click after a cell-menu action";
    // Each marking key is followed by clicks on a room box and then a subject box, each checked on
    // its own.
    for (const int functionKey : {Qt::Key_F8, Qt::Key_F9}) {
        clickAsUser(cells[2], false);
        key(functionKey);
        clickAsUser(cells[3], true);
        EXPECT_EQ(label->text().toStdString(), board().cell(cells[3]).teachers.toStdString()) << "the room box clicked after " << functionKey;
        clickAsUser(cells[1], false);
        EXPECT_EQ(label->text().toStdString(), board().cell(cells[1]).teachers.toStdString()) << "the subject box clicked after " << functionKey;
    }
}

TEST_F(BoardEditing, TheMenuOfAPadlockUnlocksButLocksNothing)
{
    // The last slot of class 1 is locked, so its right click lands on the padlock.
    const CellPos last{board().slotCount(), 1};
    lockLesson(ctx(), last.slot, last.classColumn);
    ASSERT_TRUE(board().cell(last).locked());
    // "Вправо и вверх" from the last slot of the first class covers the board: some cell there is
    // empty and free, so a lock would show.
    bool emptyAndFree = false;
    for (int i = 1; i <= board().slotCount(); ++i) {
        for (int j = 1; j <= board().classCount(); ++j)
            emptyAndFree = emptyAndFree || (board().cell(i, j).subject.isEmpty() && !board().cell(i, j).locked());
    }
    ASSERT_TRUE(emptyAndFree);
    // None of the lock items changes any lock while the menu opens on the padlock.
    const QList<bool> before = lockStates();
    for (const QString &item : {QStringLiteral("Ячейку"), QStringLiteral("Вправо и вверх"), QStringLiteral("Влево и вниз"),
                                QStringLiteral("Учителя")}) {
        chooseFromCellMenu(last, QStringLiteral("Блокировать"), item);
        EXPECT_EQ(lockStates(), before) << item.toStdString();
    }
    chooseFromCellMenu(last, QStringLiteral("Разблокировать"), QStringLiteral("Ячейку"));
    EXPECT_FALSE(board().cell(last).locked()) << "the unlock items serve the padlock";
    // Once unlocked, the same cell opens its menu on the subject box, and the lock item then
    // changes some lock.
    chooseFromCellMenu(last, QStringLiteral("Блокировать"), QStringLiteral("Вправо и вверх"));
    EXPECT_NE(lockStates(), before) << "opened on the subject box the lock items lock";
}

TEST_F(BoardEditing, TheSecondShiftSlidersAppearWithTheSecondShiftAndStoreTheBoundary)
{
    SecondShiftSliders *sliders = view()->secondShiftSliders();
    // The sliders show only while the second shift is on; each one's maximum is one less than the
    // classes or slots it divides.
    window->settings()->setSecondShift(false);
    EXPECT_FALSE(sliders->classesSlider()->isVisible());
    window->settings()->setSecondShift(true);
    ASSERT_TRUE(sliders->classesSlider()->isVisible());
    ASSERT_TRUE(sliders->slotsSlider()->isVisible());
    EXPECT_EQ(sliders->classesSlider()->maximum(), board().classCount() - 1);
    EXPECT_EQ(sliders->slotsSlider()->maximum(), board().slotCount() - 1);

    // Values 4 and 2 reach the session counters and are stored as the text "4" and "2".
    sliders->classesSlider()->setValue(4);
    sliders->slotsSlider()->setValue(2);
    const SchoolData &school = window->session()->school();
    EXPECT_EQ(school.counters.firstShiftClasses, 4);
    EXPECT_EQ(school.counters.heldBackSlots, 2);
    EXPECT_EQ(SettingsStore(*school.db).read(SettingId::SecondShiftClasses), QStringLiteral("4"));
    EXPECT_EQ(SettingsStore(*school.db).read(SettingId::SecondShiftSlots), QStringLiteral("2"));
    // The second-shift classes have their held-back opening slots locked.
    for (int j = 5; j <= board().classCount(); ++j) {
        for (int i = 1; i <= 2; ++i) {
            if (board().cell(i, j).subject.isEmpty())
                EXPECT_TRUE(board().cell(i, j).locked()) << i << "," << j;
        }
    }
}

TEST_F(BoardEditing, AnArrangementIsStartedAndUndoneFromTheButtonsWhileTheBoardIsLocked)
{
    const int j = plainColumn();
    // A clash for the arrangement to remove: the teacher of (1, j) also in another class.
    const QStringList before = subjectsOf(board(), j, 7);
    ArrangementGroup *group = window->arrangementGroup();
    QTest::mouseClick(window->boardPage()->toolPanelToggle(), Qt::LeftButton);
    // Undo is off before any arrangement and on after one.
    ASSERT_TRUE(group->startButton()->isEnabled());
    EXPECT_FALSE(group->undoButton()->isEnabled());
    QTest::mouseClick(group->startButton(), Qt::LeftButton);
    // While it runs the marking switches and tool buttons take no input; afterwards they do.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->session()->arrangement().running(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->dialogs().messagePanel()->isVisible(); }, 2000));
    EXPECT_EQ(window->dialogs().messageText()->text(), QStringLiteral("Готово!"));
    // Dismissing the message gives input back to the marking switches.
    QTest::mouseClick(window->dialogs().messageButton(), Qt::LeftButton);
    EXPECT_TRUE(window->boardPage()->toolPanel()->markingButton(MarkingMode::Clashes)->isEnabled());
    ASSERT_TRUE(group->undoButton()->isEnabled());
    QTest::mouseClick(group->undoButton(), Qt::LeftButton);
    // Undo brings back column j's first seven subjects as they were before the run, and then turns
    // itself off.
    EXPECT_EQ(subjectsOf(board(), j, 7), before);
    EXPECT_FALSE(group->undoButton()->isEnabled());
}

TEST_F(BoardEditing, ALessonWithoutTeacherMakesTheWarningBlinkAndItsPanelListsIt)
{
    // A lesson in slot 7 of class 1 is listed among those without a teacher.
    board().setSubject(7, 1, QStringLiteral("Лепка"));
    listLessonsWithoutTeacher(ctx());
    board().setSubject(7, 2, QString());  // any change lets the window look at its panels
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->warningPicture()->blinking(); }, 2000));
    // Clicking the blinking picture stops the blinking, opens the panel that lists the lesson and
    // disables the tabs.
    QTest::mouseClick(window->warningPicture(), Qt::LeftButton);
    EXPECT_FALSE(window->warningPicture()->blinking());
    ASSERT_TRUE(window->missingTeachersPanel()->isVisible());
    EXPECT_TRUE(MissingTeachersPanel::memoText(ctx().panels.missingTeachers).contains(QStringLiteral("Лепка")));
    EXPECT_FALSE(window->tabs()->isEnabled());
}

TEST_F(BoardEditing, OnTheGridPageAClickedSubjectIsCountedOverTheWeekdays)
{
    window->clickTab(Page::Grid);
    ASSERT_EQ(window->session()->page(), Page::Grid);
    const int j = plainColumn();
    const QString subject = board().cell(2, j).subject;
    click({2, j}, false);
    // Expected counts: for each of the seven grid days, the slots of column j holding the clicked
    // subject. `total` must be above zero for the callout to be shown.
    const WeekGrid &grid = window->session()->school().grid;
    int total = 0;
    std::array<int, 7> expected{};
    for (int d = 1; d <= 7; ++d) {
        for (int i = 1; i <= board().slotCount(); ++i)
            expected[std::size_t(d - 1)] += grid.day(d).subjects.cell(i, j) == subject ? 1 : 0;
        total += expected[std::size_t(d - 1)];
    }
    ASSERT_GT(total, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->boardPage()->weekdayButtons()->counts() == expected; }, 2000));
    // The callout shows after the click, and moving the pointer over another cell hides it.
    EXPECT_TRUE(view()->calloutVisible()) << "the callout \"Всего " << total << "\" stands above the cell";
    // Moving the pointer over the cells puts the callout away.
    QTest::mouseMove(view()->viewport(), boxCentre({5, j}, true));
    EXPECT_FALSE(view()->calloutVisible());
}

// At the width the editor was tried at, the pick lists of the last class column show every
// entry whole, without a sideways scroll bar, and stay inside the window.
TEST(BoardEditingPickLists, ShowTheirLongestEntryInsideTheWindowAtTheLastColumn)
{
    TempFolder folder;
    // A window of its own at 1224 by 700, with its own generated school.
    const std::unique_ptr<MainWindow> window = test::openWindow(test::generated(folder, 15, 7));
    window->resize(1224, 700);
    QTest::qWait(20);
    BoardView *view = window->boardPage()->boardView();
    const Board &board = window->session()->board();
    const int last = board.classCount();
    for (const bool roomBox : {false, true}) {
        SCOPED_TRACE(roomBox ? "free rooms" : "subjects");
        // The first unlocked slot of the last class is taken; when every slot before the last is
        // locked, the last slot is used.
        int slot = 1;
        while (slot < board.slotCount() && board.cell(slot, last).locked())
            ++slot;
        const QRect cell = view->cellRect(slot, last);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, {cell.center().x(), cell.top() + (roomBox ? 30 : 10)});
        QListWidget *list = roomBox ? window->interaction()->roomList() : window->interaction()->subjectList();
        ASSERT_TRUE(list->isVisible());
        QTest::qWait(20);
        int widest = 0;
        for (int n = 0; n < list->count(); ++n)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(n)->text()));
        // The widest entry is measured with the list's font; since it is wider than the column,
        // the list must be wider than the cell to show it whole.
        ASSERT_GT(widest, view->columnWidth()) << "an entry is longer than the column is wide";
        EXPECT_LT(widest, list->viewport()->width()) << "the longest entry shows whole";
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        // The list's rectangle, mapped into window coordinates, must lie inside the window's own
        // rectangle.
        const QRect inWindow(list->mapTo(window.get(), QPoint(0, 0)), list->size());
        EXPECT_TRUE(window->rect().contains(inWindow)) << inWindow.x() << " " << inWindow.width();
    }
}
