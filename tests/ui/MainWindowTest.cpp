/*
 * Tests the main window end to end on temporary folders, most of them filled with the generated
 * school, using real clicks on tabs, tools and pickers. Scoped Answerer objects answer the
 * window's questions; each is created before the click that raises its question and checked
 * afterwards with answered(). Messages are read with messageShown and closed with acknowledge.
 * Several tests change and save or close one window, then open a second window on the same folder
 * to check what was written.
 */
#include "ui/pages/BoardPage.h"
#include "ui/board/BoardView.h"
#include "ui/pages/LoadPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/common/CloseCross.h"
#include "ui/pages/DatePicker.h"
#include "ui/pages/MainWindow.h"
#include "ui/panels/PanelDialogs.h"
#include "ui/pages/TabStrip.h"
#include "ui/panels/TeacherCountsPanel.h"
#include "ui/pages/ToolPanel.h"
#include "ui/board/WeekdayButtons.h"

#include "GeneratedSchool.h"
#include "TestFiles.h"
#include "WindowDriver.h"

#include "analysis/TeacherClashes.h"
#include "app/SessionSettings.h"
#include "model/DateText.h"
#include "model/TextRules.h"
#include "storage/DayFile.h"
#include "storage/SettingsStore.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::generated;
using timetable::test::TempFolder;
using namespace timetable::test;

namespace {

// The generated school's Monday; the opening tests compare the board, the weekday label and the
// tooltips against its day file.
const QDate kMonday = test::generatedMonday();

// Kept with the program's "\r\n" line breaks. The closing test compares the label with
// shownQuestion of such a text, not with the raw string.
const QString kLeavePage = QStringLiteral("Все несохраненные изменения будут удалены.\r\nПродолжить?");
const QString kClose = QStringLiteral("Несохраненные данные будут удалены.\r\nЗакрыть программу?");

}  // namespace

// With no school in the folder, only the Load and Settings tabs are enabled, the load page is
// current, the board holds no classes and no message waits.
TEST(MainWindow, AnEmptyFolderOpensWithOnlyTheLoadAndSettingsTabs)
{
    TempFolder folder;
    auto window = openWindow(folder.path());
    // The title ends with the last path component of the folder, after a fixed program caption.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Редактор расписания 1.5.8 (60703) — ") + QFileInfo(folder.path()).fileName());
    EXPECT_FALSE(window->tabs()->button(Page::Timetable)->isEnabled());
    EXPECT_FALSE(window->tabs()->button(Page::Grid)->isEnabled());
    EXPECT_TRUE(window->tabs()->button(Page::Load)->isEnabled());
    EXPECT_TRUE(window->tabs()->isActive(Page::Load));
    EXPECT_EQ(window->pages()->currentWidget(), static_cast<QWidget *>(window->loadPage()));
    EXPECT_EQ(window->session()->board().classCount(), 0);
    EXPECT_FALSE(window->boardPage()->isVisible());
    EXPECT_TRUE(messageShown(*window).isEmpty());
}

TEST(MainWindow, TheSchoolOpensOnTodaysTimetableWithItsDateAndHints)
{
    TempFolder folder;
    auto window = openWindow(generated(folder));
    EditorSession &session = *window->session();
    EXPECT_TRUE(window->tabs()->isActive(Page::Timetable));
    // The active and inactive tab fills are compared as whole ARGB values.
    EXPECT_EQ(window->tabs()->button(Page::Timetable)->fill(), 0xFF0061B0u);
    EXPECT_EQ(window->tabs()->button(Page::Load)->fill(), 0xFFE0E0E0u);
    EXPECT_TRUE(window->boardPage()->isVisible());
    // The sizes 7 and 8 match the loops below, which compare every slot and class column of the
    // board with the file read from disk.
    const Result<DayFileBuffer> file = readDayFile(folder.file(dayFileName(kMonday)), 7, 8);
    ASSERT_TRUE(file.ok());
    for (int i = 1; i <= 7; ++i) {
        for (int j = 1; j <= 8; ++j)
            EXPECT_EQ(session.board().cell(i, j).subject, file->subject(i, j));
    }
    EXPECT_EQ(window->boardPage()->weekdayLabel()->text(), QStringLiteral("Понедельник"));
    EXPECT_EQ(tool(*window, ToolPicture::Save)->toolTip(), QStringLiteral("Сохранить расписание на \n07.09.2026"));
    EXPECT_EQ(tool(*window, ToolPicture::LoadFromGrid)->toolTip(),
              QStringLiteral("Загрузить расписание на \nпонедельник\nиз сетки"));
    EXPECT_TRUE(tool(*window, ToolPicture::Word)->isEnabled());
    EXPECT_TRUE(tool(*window, ToolPicture::HoursReport)->isEnabled());
    EXPECT_TRUE(tool(*window, ToolPicture::Publish)->isEnabled());
    EXPECT_TRUE(tool(*window, ToolPicture::Withdraw)->isEnabled());
    EXPECT_FALSE(window->boardPage()->toolPanel()->isVisible());
    EXPECT_EQ(window->boardPage()->toolPanelToggle()->text(), QStringLiteral("▽ Панель инструментов"));
    EXPECT_TRUE(window->boardPage()->boardView()->memoVisible());
    EXPECT_EQ(session.board().currentCell(), (CellPos{1, 1}));
    const BoardCell &first = session.board().cell(1, 1);
    // The teacher label is expected to show the cell's teachers only while its subject is visible,
    // and nothing otherwise.
    const QString teacherShown = first.subjectVisible ? first.teachers : QString();
    // The label may be set after the window shows, so the test waits up to two seconds before the
    // final check.
    QTest::qWaitFor([&] { return window->boardPage()->teacherLabel()->text() == teacherShown; }, 2000);
    EXPECT_EQ(window->boardPage()->teacherLabel()->text(), teacherShown);
}

TEST(MainWindow, ClashesOfTheDayFileAreColouredOnTheBoard)
{
    TempFolder folder;
    generated(folder);
    // Stays zero until the search finds a second cell; the reopened window then compares that
    // cell's fill with the fill of cell (1, 1).
    CellPos second{};
    {
        // Give the teacher of cell (1, 1) a second lesson in slot 1, in another class he teaches.
        auto window = openWindow(folder.path());
        EditorSession &session = *window->session();
        Board &board = session.board();
        const QString teacher = teacherNames(board.cell(1, 1).teachers).value(0);
        ASSERT_FALSE(teacher.isEmpty());
        const ReferenceData &reference = session.school().reference;
        for (int row = 0; row < reference.teacherCount() && second.classColumn == 0; ++row) {
            if (reference.teacherName(row) != teacher)
                continue;
            // The board's class column is one higher than the load column: a non-empty entry in
            // load column 2 goes to board column 3. Both loops stop at the first such entry.
            for (int k = 1; k < reference.classCount() && second.classColumn == 0; ++k) {
                const QStringList subjects = splitLoadEntry(reference.loadEntry(row, k));
                if (!subjects.isEmpty()) {
                    board.setSubject(1, k + 1, subjects.first());
                    second = {1, k + 1};
                }
            }
        }
        ASSERT_NE(second.classColumn, 0);
        Answerer yes(*window, QStringLiteral("Сохранить расписание на понедельник?"), true);
        clickTool(*window, ToolPicture::Save);
        EXPECT_EQ(messageShown(*window), QStringLiteral("Расписание на понедельник успешно сохранено"));
        acknowledge(*window);
        // Answering yes to the close question lets the window close before the block ends and the
        // window is destroyed.
        Answerer close(*window, kClose, true);
        window->close();
    }
    auto window = openWindow(folder.path());
    const Board &board = window->session()->board();
    // After reopening, the two cells of the double-booked teacher must share a fill that is not
    // plain white.
    EXPECT_NE(board.cell(1, 1).fill, Argb(0xFFFFFFFF));
    EXPECT_EQ(board.cell(1, 1).fill, board.cell(second.slot, second.classColumn).fill);
}

// A second window on a folder that is already open shows a fatal message. Acknowledging it emits
// programEnds once and hides that window without a close question, while the first window stays.
TEST(MainWindow, ASecondCopyShowsItsFatalMessageAndEndsWhenAcknowledged)
{
    TempFolder folder;
    auto first = openWindow(generated(folder));
    auto second = openWindow(folder.path());
    EXPECT_TRUE(messageShown(*first).isEmpty());
    EXPECT_EQ(messageShown(*second), QStringLiteral("Программа уже запущена"));
    EXPECT_EQ(second->dialogs().messageButton()->text(), QStringLiteral("Какая жаль"));
    EXPECT_TRUE(second->dialogs().errorPicture()->isVisible());
    QSignalSpy ends(second.get(), &MainWindow::programEnds);
    acknowledge(*second);
    EXPECT_EQ(ends.count(), 1);
    EXPECT_FALSE(second->isVisible()) << "no close question: the program ends at once";
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(second->session(), nullptr) << "the second copy loads nothing";
}

TEST(MainWindow, LeavingABoardPageAsksAndOnlyYesSwitches)
{
    struct Case {
        Page from;
        Page to;
        bool asks;
    };
    // Only leaving the timetable or the grid asks; moving between load and settings, or clicking
    // the current tab, happens without a question.
    const Case cases[] = {
        {Page::Timetable, Page::Load, true},     {Page::Timetable, Page::Settings, true},
        {Page::Timetable, Page::Grid, true},     {Page::Grid, Page::Timetable, true},
        {Page::Grid, Page::Load, true},          {Page::Load, Page::Settings, false},
        {Page::Settings, Page::Timetable, false}, {Page::Timetable, Page::Timetable, false},
    };
    TempFolder folder;
    auto window = openWindow(generated(folder));
    for (const Case &c : cases) {
        // Each case runs with both answers, so the window is first brought back to the case's
        // start page.
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(c.from) << " -> " << int(c.to) << " answer " << yes);
            if (window->session()->page() != c.from) {
                // Reaching the start page may itself ask; this Answerer lives only inside the
                // block, so it cannot take the case's question.
                Answerer any(*window, kLeavePage, true);
                window->clickTab(c.from);
            }
            ASSERT_EQ(window->session()->page(), c.from);
            Answerer answer(*window, kLeavePage, yes);
            QTest::mouseClick(window->tabs()->button(c.to), Qt::LeftButton);
            EXPECT_EQ(answer.answered(), c.asks);
            // Example: Grid to Load answered "no" stays on Grid. Load to Settings never asks, so
            // it reaches Settings with either answer, and answered() is false.
            const Page expected = c.asks && !yes ? c.from : c.to;
            EXPECT_EQ(window->session()->page(), expected);
            EXPECT_TRUE(window->tabs()->isActive(expected));
            EXPECT_TRUE(window->tabs()->isEnabled()) << "the window takes input again";
        }
    }
}

// The grid page shows weekday buttons in place of a date picker and memo, and has no
// load-from-grid tool; an unsaved cell edit survives declining to leave.
TEST(MainWindow, DecliningToLeaveTheGridKeepsItsUnsavedCells)
{
    TempFolder folder;
    auto window = openWindow(generated(folder));
    {
        Answerer yes(*window, kLeavePage, true);
        QTest::mouseClick(window->tabs()->button(Page::Grid), Qt::LeftButton);
    }
    ASSERT_EQ(window->session()->page(), Page::Grid);
    EXPECT_TRUE(window->boardPage()->weekdayButtons()->isVisible());
    EXPECT_FALSE(window->boardPage()->boardDatePicker()->isVisible());
    EXPECT_FALSE(window->boardPage()->boardView()->memoVisible());
    EXPECT_FALSE(tool(*window, ToolPicture::LoadFromGrid)->isVisible());
    EXPECT_EQ(tool(*window, ToolPicture::Save)->toolTip(), QStringLiteral("Сохранить сетку"));
    window->session()->board().setSubject(2, 2, QStringLiteral("Черчение"));
    Answerer no(*window, kLeavePage, false);
    QTest::mouseClick(window->tabs()->button(Page::Load), Qt::LeftButton);
    EXPECT_TRUE(no.answered());
    EXPECT_EQ(window->session()->page(), Page::Grid);
    EXPECT_EQ(window->session()->board().cell(2, 2).subject, QStringLiteral("Черчение"));
}

TEST(MainWindow, AWeekdayButtonOfTheGridPageShowsThatWeekday)
{
    TempFolder folder;
    auto window = openWindow(generated(folder));
    {
        Answerer yes(*window, kLeavePage, true);
        window->clickTab(Page::Grid);
    }
    WeekdayButtons *weekdays = window->boardPage()->weekdayButtons();
    EXPECT_EQ(weekdays->selected(), 1);
    // Clicks inside the third button's rect of the single WeekdayButtons widget. The choice is
    // stored in the school's counters, and the board shows that weekday's grid.
    QTest::mouseClick(weekdays, Qt::LeftButton, {}, weekdays->buttonRect(3).center());
    EXPECT_EQ(weekdays->selected(), 3);
    const SchoolData &school = window->session()->school();
    EXPECT_EQ(school.counters.gridWeekday, 3);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(window->session()->board().cell(i, 1).subject, school.grid.day(3).subjects.cell(i, 1));
}

TEST(MainWindow, SavingWritesTheDayFileOfTheBoardsDate)
{
    TempFolder folder;
    auto window = openWindow(generated(folder));
    const QDate tuesday = kMonday.addDays(1);
    // Emitting editingFinished after setDate is what moves the board's date here; the weekday
    // label follows it.
    window->boardPage()->boardDatePicker()->setDate(tuesday);
    Q_EMIT window->boardPage()->boardDatePicker()->editingFinished();
    EXPECT_EQ(window->session()->boardDate(), tuesday);
    EXPECT_EQ(window->boardPage()->weekdayLabel()->text(), QStringLiteral("Вторник"));
    window->session()->board().setSubject(3, 2, QStringLiteral("Астрономия"));
    const QString file = folder.file(dayFileName(tuesday));
    {
        Answerer no(*window, QStringLiteral("Сохранить расписание на вторник?"), false);
        clickTool(*window, ToolPicture::Save);
        EXPECT_TRUE(no.answered());
    }
    // Read after the declined save, so the inequality below shows that only the "yes" answer wrote
    // the file.
    const QByteArray before = test::readBytes(file);
    {
        Answerer yes(*window, QStringLiteral("Сохранить расписание на вторник?"), true);
        clickTool(*window, ToolPicture::Save);
    }
    EXPECT_EQ(messageShown(*window), QStringLiteral("Расписание на вторник успешно сохранено"));
    acknowledge(*window);
    EXPECT_NE(test::readBytes(file), before);
    const Result<DayFileBuffer> saved = readDayFile(file, 7, 8);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved->subject(3, 2), QStringLiteral("Астрономия"));
    EXPECT_EQ(saved->subject(1, 1), window->session()->board().cell(1, 1).subject);
}

TEST(MainWindow, EditingAnotherDateLoadsItAndMovesTheBoardsDate)
{
    TempFolder folder;
    auto window = openWindow(generated(folder));
    const QDate wednesday = kMonday.addDays(2);
    const Result<DayFileBuffer> file = readDayFile(folder.file(dayFileName(wednesday)), 7, 8);
    ASSERT_TRUE(file.ok());
    // The edit date picker loads another date. After the leave question, the board date, its
    // picker, the weekday label and the Save tooltip all move, and slot 2 matches that day's file.
    DatePicker *picker = window->boardPage()->editDatePicker();
    picker->setDate(wednesday);
    {
        Answerer yes(*window, kLeavePage, true);
        Q_EMIT picker->editingFinished();
        EXPECT_TRUE(yes.answered());
    }
    EXPECT_EQ(window->session()->boardDate(), wednesday);
    EXPECT_EQ(window->boardPage()->boardDatePicker()->date(), wednesday);
    EXPECT_EQ(window->boardPage()->weekdayLabel()->text(), QStringLiteral("Среда"));
    EXPECT_EQ(tool(*window, ToolPicture::Save)->toolTip(), QStringLiteral("Сохранить расписание на \n09.09.2026"));
    for (int j = 1; j <= 8; ++j)
        EXPECT_EQ(window->session()->board().cell(2, j).subject, file->subject(2, j));

    // A date without a timetable: the board is emptied and says so; the date still moves.
    const QDate later(2027, 1, 4);
    picker->setDate(later);
    {
        Answerer yes(*window, kLeavePage, true);
        Q_EMIT picker->editingFinished();
    }
    EXPECT_EQ(messageShown(*window), QStringLiteral("А расписания на 04.01.2027 не существует"));
    acknowledge(*window);
    EXPECT_EQ(window->session()->boardDate(), later);
    EXPECT_TRUE(window->session()->board().cell(1, 1).subject.isEmpty());
}

// Runs in fresh folders for both values of the option. Cell (1, 1) gets no subject and room 999,
// so with the option off even that room must be gone after loading, and with it on every room must
// equal the grid's.
TEST(MainWindow, LoadingFromTheGridTakesTheRoomsOnlyWhenTheOptionSaysSo)
{
    for (const bool rooms : {false, true}) {
        SCOPED_TRACE(rooms);
        TempFolder folder;
        auto window = openWindow(generated(folder));
        window->settings()->setRoomsFromGrid(rooms);
        Board &board = window->session()->board();
        board.setSubject(1, 1, QString());
        board.setRoom(1, 1, QStringLiteral("999"));
        Answerer yes(*window,
                     QStringLiteral("Загрузить расписание на понедельник из сетки?\r\nНесохраненные данные будут удалены."),
                     true);
        clickTool(*window, ToolPicture::LoadFromGrid);
        // If the question was not the expected one, the failure shows the text that was actually
        // asked.
        ASSERT_TRUE(yes.answered()) << window->dialogs().questionText()->text().toStdString();
        const WeekGrid &grid = window->session()->school().grid;
        int roomsShown = 0;
        for (int i = 1; i <= 7; ++i) {
            for (int j = 1; j <= 8; ++j) {
                EXPECT_EQ(board.cell(i, j).subject, grid.day(1).subjects.cell(i, j));
                if (rooms)
                    EXPECT_EQ(board.cell(i, j).room, grid.day(1).rooms.cell(i, j));
                roomsShown += board.cell(i, j).room.isEmpty() ? 0 : 1;
            }
        }
        if (rooms)
            EXPECT_GT(roomsShown, 0);
        else
            EXPECT_EQ(roomsShown, 0);
    }
}

TEST(MainWindow, ClosingWhileAQuestionWaitsAsksTheCloseQuestionSeparately)
{
    TempFolder folder;
    auto window = openWindow(generated(folder));
    const QString subject = window->session()->board().cell(1, 1).subject;
    ASSERT_FALSE(subject.isEmpty());
    const QString clearQuestion = QStringLiteral("Несохраненные данные будут удалены.\r\nОчистить?");
    bool closedAccepted = true;
    // While the clear question waits, the window is closed; "Нет" to closing must leave the
    // clear question waiting, which "Нет" then declines too.
    QTimer closeSoon;
    closeSoon.setSingleShot(true);
    // window->close() returns false when the close question is declined, and closedAccepted
    // records that.
    QObject::connect(&closeSoon, &QTimer::timeout, [&] { closedAccepted = window->close(); });
    std::unique_ptr<Answerer> closeAnswer;
    std::unique_ptr<Answerer> clearAnswer;
    // Polls every 5 ms while clickTool waits on the clear question. The assertions after clickTool
    // rely on it returning only once both questions are answered.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        PanelDialogs &dialogs = window->dialogs();
        // The close answerer is made once, when the clear question is on screen. The close starts
        // 10 ms later, so the close question comes on top of the waiting one.
        if (!closeAnswer && dialogs.questionWaiting() && dialogs.questionText()->text() == shownQuestion(clearQuestion)) {
            closeAnswer = std::make_unique<Answerer>(*window, kClose, false);
            closeSoon.start(10);
        }
        // The clear answerer is made only after the close question is answered, so its "Нет" goes
        // to the clear question that is still waiting.
        if (closeAnswer && closeAnswer->answered() && !clearAnswer)
            clearAnswer = std::make_unique<Answerer>(*window, clearQuestion, false);
    });
    watch.start(5);
    clickTool(*window, ToolPicture::Clear);
    ASSERT_TRUE(closeAnswer && closeAnswer->answered());
    ASSERT_TRUE(clearAnswer && clearAnswer->answered());
    EXPECT_FALSE(closedAccepted);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->session()->board().cell(1, 1).subject, subject) << "the clear question was declined";
}

// Opening the tool panel makes the window 151 taller unless the keep-size option is on; closing it
// restores the starting height either way.
TEST(MainWindow, TheToolPanelTogglesTheWindowHeightUnlessTheOptionKeepsIt)
{
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        TempFolder folder;
        auto window = openWindow(generated(folder));
        window->settings()->setKeepWindowSize(keep);
        const int height = window->height();
        QTest::mouseClick(window->boardPage()->toolPanelToggle(), Qt::LeftButton);
        EXPECT_TRUE(window->boardPage()->toolPanel()->isVisible());
        EXPECT_EQ(window->boardPage()->toolPanelToggle()->text(), QStringLiteral("△ Панель инструментов"));
        EXPECT_EQ(window->height(), keep ? height : height + 151);
        QTest::mouseClick(window->boardPage()->toolPanelToggle(), Qt::LeftButton);
        EXPECT_FALSE(window->boardPage()->toolPanel()->isVisible());
        EXPECT_EQ(window->boardPage()->toolPanelToggle()->text(), QStringLiteral("▽ Панель инструментов"));
        EXPECT_EQ(window->height(), height);
    }
}

// OpenedUrls records what the window's folder opener receives. While the teacher counts panel is
// open, the tabs and tools are disabled; its close cross enables them again, and the folder tool
// then opens the "raspisanie" subfolder once.
TEST(MainWindow, TheTeacherCountsOpenTheirPanelAndTheFolderButtonTheDocumentFolder)
{
    TempFolder folder;
    OpenedUrls opened;
    auto window = openWindow(generated(folder), &opened);
    clickTool(*window, ToolPicture::TeacherCounts);
    EXPECT_TRUE(window->teacherCountsPanel()->isVisible());
    EXPECT_FALSE(window->tabs()->isEnabled());
    EXPECT_FALSE(tool(*window, ToolPicture::OpenFolder)->isEnabled()) << "the window takes no click while the panel is open";
    QTest::mouseClick(window->teacherCountsPanel()->findChild<CloseCross *>(), Qt::LeftButton);
    EXPECT_FALSE(window->teacherCountsPanel()->isVisible());
    EXPECT_TRUE(window->tabs()->isEnabled());
    clickTool(*window, ToolPicture::OpenFolder);
    ASSERT_EQ(opened.folders.size(), 1);
    EXPECT_EQ(opened.folders.first().toLocalFile(), QDir(folder.path()).filePath(QStringLiteral("raspisanie")));
}

// Reaching Settings from the timetable asks to leave, but returning does not. The six slots show
// on the board at once and, together with keep-size, are read back by a second window on the same
// folder.
TEST(MainWindow, ASettingChangedOnThePageSurvivesARestartAndSlotsFollowOnTheBoard)
{
    TempFolder folder;
    generated(folder);
    {
        auto window = openWindow(folder.path());
        {
            Answerer yes(*window, kLeavePage, true);
            QTest::mouseClick(window->tabs()->button(Page::Settings), Qt::LeftButton);
        }
        ASSERT_TRUE(window->settingsPage()->isVisible());
        window->settings()->setLessonSlots(6);
        window->settings()->setKeepWindowSize(true);
        QTest::mouseClick(window->tabs()->button(Page::Timetable), Qt::LeftButton);
        EXPECT_EQ(window->session()->board().slotCount(), 6);
        Answerer close(*window, kClose, true);
        window->close();
    }
    auto window = openWindow(folder.path());
    EXPECT_EQ(window->session()->board().slotCount(), 6);
    EXPECT_TRUE(window->session()->school().settings.keepWindowSize);
}

// The folder opener reports failure at once. The error looks like a fatal one, with the error
// picture and the same button, but acknowledging it emits no fatalAcknowledged and leaves the
// window shown and usable.
TEST(MainWindow, AFolderThatCannotBeOpenedIsSorryAndTheWindowGoesOn)
{
    TempFolder folder;
    MainWindow::Options options;
    options.programFolder = generated(folder);
    options.today = kMonday;
    options.seed = 11;
    options.openFolder = [](const QUrl &, const std::function<void()> &failed) { failed(); };
    MainWindow window(options);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy ended(&window.dialogs(), &PanelDialogs::fatalAcknowledged);

    clickTool(window, ToolPicture::OpenFolder);
    EXPECT_TRUE(messageShown(window).startsWith(QStringLiteral("Не удалось открыть папку"))) << messageShown(window).toStdString();
    EXPECT_TRUE(window.dialogs().errorPicture()->isVisible());
    EXPECT_EQ(window.dialogs().messageButton()->text(), QStringLiteral("Какая жаль"));
    acknowledge(window);
    EXPECT_EQ(ended.count(), 0) << "acknowledging an error never ends the program";
    EXPECT_TRUE(messageShown(window).isEmpty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.tabs()->isEnabled());
}
