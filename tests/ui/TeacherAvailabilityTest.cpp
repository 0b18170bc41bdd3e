// "Свободные дни и уроки…" on the load page, and the grid page's marking of a lesson given in
// a teacher's free time, through the real window.

#include "LoadPageDriver.h"

#include "ui/board/BoardInteraction.h"
#include "ui/board/BoardView.h"
#include "ui/board/WeekdayButtons.h"
#include "ui/common/CloseCross.h"
#include "ui/pages/BoardPage.h"
#include "ui/pages/NameList.h"
#include "ui/pages/TabStrip.h"
#include "ui/panels/PanelDialogs.h"
#include "ui/panels/TeacherAvailabilityPanel.h"

#include "GeneratedSchool.h"
#include "TestFiles.h"
#include "WindowDriver.h"

#include "analysis/BoardSession.h"
#include "analysis/CellEditing.h"
#include "analysis/Locks.h"
#include "analysis/TeacherClashes.h"
#include "analysis/UnavailableLessons.h"
#include "storage/TeacherAvailabilityStore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace timetable;
using timetable::test::LoadPageDriver;
using timetable::test::TempFolder;

namespace {

using Slots = QList<TeacherAvailability::Slot>;

// The teacher whose free time the first fixture edits and whose stored slots stored() reads.
const QString kIvanova = QStringLiteral("Иванова А.П.");

// The window on an empty program folder with two teachers and a class; the grid is empty.
class AvailabilityPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = test::openEditorWindow(folder.path(), QDate(2025, 10, 6));
        ASSERT_NE(window->session(), nullptr);
        driver = std::make_unique<LoadPageDriver>(*window);
        driver->addTeacher(kIvanova);
        driver->addTeacher(QStringLiteral("Петров И.И."));
        driver->addClass(QStringLiteral("5"), QStringLiteral("а"));
        // Stops the test if any driver step above recorded a failure, since those helpers report
        // through gtest rather than by returning.
        ASSERT_FALSE(HasFailure());
    }

    TeacherAvailabilityPanel *panel() const { return driver->page()->availabilityPanel(); }
    SchoolData &school() const { return driver->school(); }

    // Right-clicks the teacher and chooses the menu item, as the user does.
    void openFor(const QString &teacher)
    {
        // The teacher is selected first so the menu that opens acts on this teacher.
        driver->selectTeacher(teacher);
        NameList *list = driver->page()->teacherList();
        const QPoint at = list->visualItemRect(list->item(int(driver->teacherNames().indexOf(teacher)), 0)).center();
        // The context-menu signal is emitted directly with the row's centre instead of sending a
        // real right-click.
        QMetaObject::invokeMethod(list, "customContextMenuRequested", Q_ARG(QPoint, at));
        QMenu *menu = driver->page()->teacherMenu();
        // The menu appears asynchronously; the wait gives it up to 2 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
        QAction *item = driver->teacherAction(QStringLiteral("Свободные дни и уроки…"));
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        // The chosen item opens the panel asynchronously, so the test waits again for up to 2
        // seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel()->isVisible(); }, 2000));
    }

    void clickBox(int weekday, int slot)
    {
        // box returns null outside the panel's grid, for example slot lessonSlots + 1, and the
        // ASSERT names the pair that was asked for.
        QCheckBox *box = panel()->box(weekday, slot);
        ASSERT_NE(box, nullptr) << weekday << ";" << slot;
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    }

    // The ticked boxes as (weekday, slot), by weekday and then slot.
    Slots ticked() const
    {
        // Weekdays 1 to 7 and slots 1 to lessonSlots are scanned; weekdays without boxes give null
        // and are skipped. The order, weekday then slot, matches the literal lists the tests
        // compare with.
        Slots slots;
        for (int d = 1; d <= 7; ++d) {
            for (int i = 1; i <= school().counters.lessonSlots; ++i) {
                if (const QCheckBox *box = panel()->box(d, i); box && box->isChecked())
                    slots.append({d, i});
            }
        }
        return slots;
    }

    Slots stored() const
    {
        // The slots are read from the database rather than the panel, so a test can tell what is
        // saved from what is shown.
        const Result<TeacherAvailability> read = loadTeacherAvailability(*school().db);
        EXPECT_TRUE(read.ok()) << read.message().toStdString();
        // A failed read records a nonfatal failure above and yields an empty list.
        return read ? read->unavailableSlots(kIvanova) : Slots();
    }

    TempFolder folder;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<LoadPageDriver> driver;
};

}  // namespace

TEST_F(AvailabilityPanel, TicksBoxesAndWholeWeekdaysAndSavesThem)
{
    openFor(kIvanova);
    // The number of lesson slots a day, which bounds both the boxes and the weekday-wide
    // expectations.
    const int slots = school().counters.lessonSlots;
    EXPECT_EQ(panel()->title()->text(), kIvanova);
    EXPECT_EQ(panel()->explanation()->text(), QStringLiteral("Галочка — учитель в это время свободен и уроков не получает."));
    // While the panel is open, the rest of the window is not usable.
    EXPECT_FALSE(driver->windowUsable());
    // An empty grid: Monday to Friday.
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(panel()->weekdayButton(d) != nullptr, d <= 5) << d;
    EXPECT_EQ(panel()->weekdayButton(1)->text(), QStringLiteral("Понедельник"));
    // The last slot of Friday has a box, but one past the last slot of Monday does not.
    EXPECT_NE(panel()->box(5, slots), nullptr);
    EXPECT_EQ(panel()->box(1, slots + 1), nullptr);
    EXPECT_TRUE(ticked().isEmpty());
    // The whole panel must lie inside the window.
    EXPECT_TRUE(window->rect().contains(QRect(panel()->mapTo(window.get(), QPoint(0, 0)), panel()->size())));

    clickBox(1, 2);
    // Space ticks the focused box; the arrows move between the boxes.
    panel()->box(2, 3)->setFocus();
    // Space ticks (2,3), Right moves the focus to (3,3), Down moves it to (3,4), and Space ticks
    // that. Together with the click on (1,2) this gives the three pairs checked below.
    QTest::keyClick(panel()->box(2, 3), Qt::Key_Space);
    QTest::keyClick(panel()->box(2, 3), Qt::Key_Right);
    ASSERT_EQ(QApplication::focusWidget(), panel()->box(3, 3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), panel()->box(3, 4));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(ticked(), (Slots{{1, 2}, {2, 3}, {3, 4}}));

    // A weekday partly ticked becomes wholly ticked; wholly ticked, wholly unticked.
    QTest::mouseClick(panel()->weekdayButton(3), Qt::LeftButton);
    Slots expected{{1, 2}, {2, 3}};
    for (int i = 1; i <= slots; ++i)
        expected.append({3, i});
    EXPECT_EQ(ticked(), expected);
    // Weekday 5 starts empty: the first click ticks it wholly and the second unticks it, leaving
    // the boxes as they were.
    QTest::mouseClick(panel()->weekdayButton(5), Qt::LeftButton);
    QTest::mouseClick(panel()->weekdayButton(5), Qt::LeftButton);
    EXPECT_EQ(ticked(), expected);
    // A third click ticks weekday 5 wholly again, adding slots 1 to lessonSlots of day 5.
    QTest::mouseClick(panel()->weekdayButton(5), Qt::LeftButton);
    for (int i = 1; i <= slots; ++i)
        expected.append({5, i});
    EXPECT_EQ(ticked(), expected);
    EXPECT_TRUE(stored().isEmpty()) << "nothing is written before the save";

    // Saving closes the panel, writes the ticks to the database and updates the school's in-memory
    // reference, as the next checks show.
    QTest::mouseClick(panel()->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(driver->windowUsable());
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(school().reference.availability.unavailableSlots(kIvanova), expected);
    EXPECT_TRUE(school().reference.availability.unavailableSlots(QStringLiteral("Петров И.И.")).isEmpty());

    // Opened again, the boxes show what was saved; another teacher's are empty.
    openFor(kIvanova);
    EXPECT_EQ(ticked(), expected);
    // The panel is closed by its cross before the next openFor, which needs the teacher list
    // reachable again.
    QTest::mouseClick(panel()->closeCross(), Qt::LeftButton);
    openFor(QStringLiteral("Петров И.И."));
    EXPECT_EQ(panel()->title()->text(), QStringLiteral("Петров И.И."));
    EXPECT_TRUE(ticked().isEmpty());
}

TEST_F(AvailabilityPanel, EscapeAndTheCrossCloseWithoutWriting)
{
    openFor(kIvanova);
    // The first save stores just (2,1), and the loop below must leave exactly that.
    clickBox(2, 1);
    QTest::mouseClick(panel()->saveButton(), Qt::LeftButton);
    ASSERT_EQ(stored(), (Slots{{2, 1}}));

    for (const bool byEscape : {true, false}) {
        openFor(kIvanova);
        // Clicking (2,1) unticks the saved slot and (4,2) ticks a new one, so both kinds of change
        // must be thrown away.
        clickBox(2, 1);
        clickBox(4, 2);
        if (byEscape)
            QTest::keyClick(panel()->box(4, 2), Qt::Key_Escape);
        else
            QTest::mouseClick(panel()->closeCross(), Qt::LeftButton);
        EXPECT_FALSE(panel()->isVisible()) << byEscape;
        EXPECT_TRUE(driver->windowUsable()) << byEscape;
        // Both the database and the in-memory reference still hold only (2,1) after either way of
        // closing.
        EXPECT_EQ(stored(), (Slots{{2, 1}})) << byEscape;
        EXPECT_EQ(school().reference.availability.unavailableSlots(kIvanova), (Slots{{2, 1}})) << byEscape;
    }
}

namespace {

// A lesson of the generated Monday and a slot its teacher has no lesson in, the neighbouring
// slot of the same class not the teacher's either.
struct FreeSlotCase {
    // The single teacher of the chosen cell, as written in the cell's teachers text.
    QString teacher;
    QString subject;
    // The class column of the chosen lesson; the lesson is typed into freeSlot of this column.
    int classColumn = 0;
    int freeSlot = 0;
    // +1 for every slot but the last, where it is -1.
    int step = 0;  // to the neighbouring slot
};

// True if the teacher appears among the teachers of any class's cell in this slot.
bool teaches(const Board &board, int slot, const QString &teacher)
{
    for (int j = 1; j <= board.classCount(); ++j) {
        if (teacherNames(board.cell(slot, j).teachers).contains(teacher))
            return true;
    }
    return false;
}

// Searches slot by slot, then class by class, and returns the first fitting lesson and free slot.
std::optional<FreeSlotCase> freeSlotCase(const Board &board)
{
    for (int i = 1; i <= board.slotCount(); ++i) {
        for (int j = 1; j <= board.classCount(); ++j) {
            const BoardCell &c = board.cell(i, j);
            // Empty cells, cells without a teacher and cells naming several teachers (a comma in
            // the text) are skipped.
            if (c.subject.isEmpty() || c.teachers.isEmpty() || c.teachers.contains(QLatin1Char(',')))
                continue;
            for (int k = 1; k <= board.slotCount(); ++k) {
                // The neighbour is the next slot, or the previous one for the last slot; with 7
                // slots, k = 7 gives step -1 and neighbour 6.
                const int step = k < board.slotCount() ? 1 : -1;
                // Slot k and its neighbour both differ from the lesson's slot, and the teacher has
                // no lesson anywhere in k. The neighbour cell of the same class must hold a
                // subject, and its teachers must not include the teacher.
                if (k != i && k + step != i && !teaches(board, k, c.teachers)
                    && !teacherNames(board.cell(k + step, j).teachers).contains(c.teachers)
                    && !board.cell(k + step, j).subject.isEmpty())
                    return FreeSlotCase{c.teachers, c.subject, j, k, step};
            }
        }
    }
    // No fitting lesson exists; SetUp asserts on this.
    return std::nullopt;
}

// A generated school of eight classes and seven slots whose teacher of a Monday lesson cannot
// teach in a slot of Monday, open on its Monday, every question answered "Да".
class UnavailableMarking : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = test::generated(folder);
        ASSERT_FALSE(HasFailure());
        {
            Result<SchoolData> school = loadSchool(path);
            ASSERT_TRUE(school.ok()) << school.message().toStdString();
            SilentDialog dialog;
            BoardSession session(*school, dialog);
            // The case is looked for on the Monday board, matching weekday 1 in setAvailable
            // below.
            session.showWeekday(1);
            const std::optional<FreeSlotCase> found = freeSlotCase(session.board());
            ASSERT_TRUE(found) << "no lesson whose teacher has a free slot on the generated Monday";
            lesson = *found;
            TeacherAvailability availability;
            // Only the found slot of Monday is taken away from the teacher.
            availability.setAvailable(lesson.teacher, 1, lesson.freeSlot, false);
            // The availability is written to the database before the window loads the folder, so
            // the window starts with it.
            ASSERT_TRUE(saveTeacherAvailability(*school->db, lesson.teacher, availability).ok());
        }
        window = test::openEditorWindow(path, test::generatedMonday());
        ASSERT_NE(window->session(), nullptr);
        // Every 5 ms the timer clicks Yes on any waiting question, so steps that ask questions can
        // run to the end.
        QObject::connect(&answerYes, &QTimer::timeout, [this] {
            if (window->dialogs().questionWaiting())
                window->dialogs().yesButton()->click();
        });
        answerYes.start(5);
        // Unlocking lets the test type into and drag lessons on the board.
        unlockEverything(window->session()->context());
    }

    Board &board() { return window->session()->board(); }

    // The cells carrying the unavailable-teacher mark, listed by slot and then by class.
    QList<CellPos> marked()
    {
        QList<CellPos> cells;
        for (int i = 1; i <= board().slotCount(); ++i) {
            for (int j = 1; j <= board().classCount(); ++j) {
                if (board().cell(i, j).teacherUnavailable)
                    cells.append({i, j});
            }
        }
        return cells;
    }

    void chooseWeekday(int weekday)
    {
        WeekdayButtons *buttons = window->boardPage()->weekdayButtons();
        // The weekday is chosen by a click at the centre of its button, and the school's grid
        // weekday must then follow.
        QTest::mouseClick(buttons, Qt::LeftButton, {}, buttons->buttonRect(weekday).center());
        ASSERT_EQ(window->session()->school().counters.gridWeekday, weekday);
    }

    TempFolder folder;
    FreeSlotCase lesson;
    std::unique_ptr<MainWindow> window;
    QTimer answerYes;
};

}  // namespace

TEST_F(UnavailableMarking, ALessonTypedIntoTheTeachersFreeSlotIsMarkedUntilMovedAway)
{
    window->clickTab(Page::Grid);
    ASSERT_EQ(window->session()->page(), Page::Grid);
    chooseWeekday(1);
    EXPECT_TRUE(marked().isEmpty());

    const CellPos typed{lesson.freeSlot, lesson.classColumn};
    // The free slot's cell is cleared before the lesson's subject is typed into it.
    test::clearCell(*window, typed);
    test::typeInCell(*window, typed, lesson.subject);
    ASSERT_EQ(board().cell(typed).subject, lesson.subject);
    // Typing the subject alone filled in the lesson's teacher, which is what makes the cell a
    // lesson in her free time.
    ASSERT_EQ(board().cell(typed).teachers, lesson.teacher);
    // Only the typed cell is marked.
    EXPECT_EQ(marked(), QList<CellPos>{typed});

    // Another weekday has no slot taken away; back on Monday the lesson is marked again.
    chooseWeekday(2);
    EXPECT_TRUE(marked().isEmpty());
    chooseWeekday(1);
    EXPECT_EQ(marked(), QList<CellPos>{typed});

    // The cell menu's help explains the marking on the grid page.
    std::unique_ptr<QMenu> menu(window->interaction()->cellMenu(typed));
    for (QAction *action : menu->actions()) {
        if (action->text() == QStringLiteral("Справка"))
            action->trigger();
    }
    // The expected text is the split-room help and the unavailable-lesson help joined by two "\r"
    // characters, with every "\r" turned into "\n".
    EXPECT_EQ(window->dialogs().messageText()->text(),
              QString(splitRoomHelp() + QStringLiteral("\r\r") + unavailableLessonHelp()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // Dismisses the help message before the board is used again.
    test::acknowledge(*window);

    // The weekday shown again locked the school's automatically locked subjects.
    unlockEverything(window->session()->context());
    // Dragging by step moves the lesson to the neighbour slot, which is not taken from its
    // teacher, so no cell stays marked.
    test::dragLesson(*window, typed, lesson.step);
    ASSERT_EQ(board().cell(typed.slot + lesson.step, typed.classColumn).subject, lesson.subject);
    EXPECT_TRUE(marked().isEmpty());

    // A date's timetable is not marked, even with the lesson back in the free slot.
    test::dragLesson(*window, {typed.slot + lesson.step, typed.classColumn}, -lesson.step);
    ASSERT_EQ(marked(), QList<CellPos>{typed});
    window->clickTab(Page::Timetable);
    ASSERT_EQ(window->session()->page(), Page::Timetable);
    test::clearCell(*window, typed);
    test::typeInCell(*window, typed, lesson.subject);
    // On the Timetable page the same typing into the free slot leaves no mark.
    EXPECT_TRUE(marked().isEmpty());
}
