/*
 * Tests the reports reached from the board window. The hours report counts a period of saved days
 * on the timetable page, or the week grid at once on the grid page. The teacher's-week panel opens
 * from a grid cell's menu and either shows a teacher's week or moves the cell's lesson to a free
 * slot on another weekday. The Reports fixture opens a window on a freshly generated school in its
 * own temporary folder for each test. Tests compare what the widgets show with the same counting
 * functions called directly on the school data. While a report or panel is open the tab strip is
 * disabled, and tests check it is enabled again on close.
 */
#include "WindowDriver.h"

#include "GeneratedSchool.h"
#include "TestFiles.h"

#include "model/DateText.h"
#include "output/HoursReport.h"
#include "output/TeacherWeek.h"
#include "ui/board/BoardInteraction.h"
#include "ui/board/BoardView.h"
#include "ui/pages/BoardPage.h"
#include "ui/pages/TabStrip.h"
#include "ui/pages/ToolPanel.h"
#include "ui/panels/HoursReportWindow.h"
#include "ui/panels/TeacherWeekPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace timetable::test {
namespace {

// This is the unsaved-changes question that leaving the timetable page asks; openGridPage()
// answers it yes.
const QString kLeavePage = QStringLiteral("Все несохраненные изменения будут удалены.\r\nПродолжить?");

class Reports : public ::testing::Test {
protected:
    void SetUp() override
    {
        generated(folder);
        window = openWindow(folder.path());
    }
    SchoolData &school() { return window->session()->school(); }
    Board &board() { return window->session()->board(); }
    HoursReportWindow *report() { return window->hoursReportWindow(); }
    TeacherWeekPanel *week() { return window->teacherWeekPanel(); }

    void openGridPage()
    {
        // The Answerer stays alive during the tab click so that it can answer the question the
        // click raises.
        Answerer leave(*window, kLeavePage, true);
        QTest::mouseClick(window->tabs()->button(Page::Grid), Qt::LeftButton);
        ASSERT_TRUE(window->tabs()->isActive(Page::Grid));
    }

    // The table as texts, row by row.
    static QList<QStringList> shown(const QTableWidget *table)
    {
        QList<QStringList> rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < table->columnCount(); ++c)
                row << (table->item(r, c) ? table->item(r, c)->text() : QString());
            rows << row;
        }
        return rows;
    }
    // The rows are sorted by subject and the header row is dropped, so the result matches the
    // table body the window shows.
    static QList<QStringList> expected(HoursTable table)
    {
        table.sortBySubject();
        QList<QStringList> rows = table.rows();
        rows.removeFirst();
        return rows;
    }

    void chooseFromMenu(CellPos cell, const QString &caption)
    {
        // The test takes ownership of the returned menu, and the unique_ptr deletes it when the
        // function returns.
        std::unique_ptr<QMenu> menu(window->interaction()->cellMenu(cell));
        for (QAction *action : menu->actions()) {
            if (action->text() == caption) {
                // The first action whose text matches exactly is triggered. If none matches, the
                // test records a failure.
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << caption.toStdString();
    }

    // A cell of the shown grid weekday with a lesson of one teacher.
    std::optional<CellPos> lessonOfOneTeacher()
    {
        // Board slots and class columns both count from 1.
        for (int i = 1; i <= board().slotCount(); ++i) {
            for (int j = 1; j <= board().classCount(); ++j) {
                const BoardCell &c = board().cell(i, j);
                if (!c.subject.isEmpty() && !c.teachers.isEmpty() && !c.teachers.contains(QLatin1Char(',')))
                    return CellPos{i, j};
            }
        }
        return std::nullopt;
    }

    TempFolder folder;
    std::unique_ptr<MainWindow> window;
};

TEST_F(Reports, ThePeriodIsCountedFromTheSavedDaysAndCopied)
{
    clickTool(*window, ToolPicture::HoursReport);
    ASSERT_TRUE(report()->isVisible());
    EXPECT_EQ(report()->windowTitle(), QStringLiteral("Выполнение программы"));
    EXPECT_EQ(report()->height(), HoursReportWindow::kHeight);
    EXPECT_TRUE(report()->periodPanel()->isVisible());
    EXPECT_FALSE(window->tabs()->isEnabled());

    const QDate monday = generatedMonday();
    // The end date is set before the start date so that the end falls before the start.
    report()->toDate()->setDate(monday.addDays(4));
    report()->fromDate()->setDate(monday.addDays(6));
    EXPECT_FALSE(report()->runButton()->isEnabled()) << "the end before the start";
    report()->fromDate()->setDate(monday);
    ASSERT_TRUE(report()->runButton()->isEnabled());
    QTest::mouseClick(report()->runButton(), Qt::LeftButton);
    report()->waitForCount();

    // The same Monday-to-Friday period, monday to monday + 4, is counted directly from the saved
    // files to give the expected table.
    HoursTable counted(reportClassHeaders(school().reference, school().settings.classNameCapitals));
    countPeriod(counted, folder.path(), monday, monday.addDays(4), school().reference, school().counters.lessonSlots,
                school().settings.classNameCapitals);
    EXPECT_FALSE(counted.rowCount() == 0);
    EXPECT_EQ(shown(report()->table()), expected(counted));
    EXPECT_EQ(report()->table()->horizontalHeaderItem(0)->text(), QStringLiteral("Предмет"));
    EXPECT_GE(report()->table()->columnWidth(0), 100);
    // The subject column is at least 100 pixels wide, and each class column is 40.
    EXPECT_EQ(report()->table()->columnWidth(1), 40);
    EXPECT_FALSE(report()->runButton()->isEnabled()) << "a second run waits for a date";
    EXPECT_FALSE(report()->progressBar()->isVisible());
    EXPECT_TRUE(report()->dateLabel()->text().isEmpty());

    QTest::mouseClick(report()->copyButton(), Qt::LeftButton);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // The copied HTML starts with a bold heading that carries the start date. The plain-text copy
    // separates cells with tabs.
    EXPECT_TRUE(copied->html().startsWith(QStringLiteral("<b>Выполнение программы в период с ") + dateText(monday)));
    EXPECT_TRUE(copied->text().contains(QLatin1Char('\t')));

    report()->close();
    EXPECT_TRUE(window->tabs()->isEnabled());
}

TEST(HoursReportOfALargeSchool, ShowsEverySubjectWholeStaysOnTheScreenScrollsAndTakesTypedDates)
{
    TempFolder folder;
    // 60 classes make the table wider than the screen can show at once.
    generated(folder, 60);
    std::unique_ptr<MainWindow> window = openWindow(folder.path());
    HoursReportWindow *report = window->hoursReportWindow();
    const SchoolData &school = window->session()->school();
    clickTool(*window, ToolPicture::HoursReport);
    ASSERT_TRUE(report->isVisible());
    // The report is made active so that the simulated key presses reach its date field.
    QApplication::setActiveWindow(report);

    // The end date typed into its day field after a click between the day's two digits, as
    // into the board's date fields: the click selects the day, the digits replace it.
    const QDate monday = generatedMonday();
    QDateEdit *to = report->toDate();
    auto *text = to->findChild<QLineEdit *>();
    ASSERT_NE(text, nullptr);
    // Where a click puts the cursor after the day's first digit.
    QList<int> afterFirstDigit;
    // Every x across the line edit is tried, keeping those where a click puts the cursor at
    // position 1, just after the day's first digit. The middle one is used to stay clear of the
    // edges.
    for (int x = 0; x < text->width(); ++x) {
        if (text->cursorPositionAt(QPoint(x, text->height() / 2)) == 1)
            afterFirstDigit << x;
    }
    ASSERT_FALSE(afterFirstDigit.isEmpty());
    const QPoint betweenDayDigits(afterFirstDigit[afterFirstDigit.size() / 2], text->height() / 2);
    QTest::mouseClick(text, Qt::LeftButton, {}, betweenDayDigits);
    QApplication::processEvents();
    EXPECT_EQ(to->currentSection(), QDateTimeEdit::DaySection);
    // Two digits replace the selected day.
    QTest::keyClicks(to, monday.addDays(4).toString(QStringLiteral("dd")));
    QTest::keyClick(to, Qt::Key_Return);
    EXPECT_EQ(to->date(), monday.addDays(4));
    ASSERT_TRUE(report->runButton()->isEnabled());
    QTest::mouseClick(report->runButton(), Qt::LeftButton);
    report->waitForCount();
    QApplication::processEvents();

    HoursTable counted(reportClassHeaders(school.reference, school.settings.classNameCapitals));
    countPeriod(counted, folder.path(), monday, monday.addDays(4), school.reference, school.counters.lessonSlots,
                school.settings.classNameCapitals);
    QTableWidget *table = report->table();
    ASSERT_EQ(table->rowCount(), counted.rowCount());
    ASSERT_GT(table->rowCount(), 0);
    // Each side of an item's text is inset by the style's focus-frame margin plus one pixel; the
    // subject column must fit the text plus both insets.
    const int textMargins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    for (int r = 0; r < table->rowCount(); ++r) {
        const QString subject = table->item(r, 0)->text();
        EXPECT_GE(table->columnWidth(0), table->fontMetrics().horizontalAdvance(subject) + textMargins) << subject.toStdString();
    }
    // The window is wholly on its screen; the 60 classes scroll sideways in it.
    EXPECT_TRUE(report->screen()->availableGeometry().contains(report->frameGeometry())) << report->frameGeometry().width();
    EXPECT_GT(table->horizontalScrollBar()->maximum(), 0);
    report->close();
}

TEST_F(Reports, ClosingTheWindowStopsALongCount)
{
    const QDate monday = generatedMonday();
    const QString day = QDir(folder.path()).filePath(dayFileName(monday));
    // Monday's file is copied to every day from 7 to 399 days after it, so the period has hundreds
    // of files and the count takes a while.
    for (int d = 7; d < 400; ++d)
        QFile::copy(day, QDir(folder.path()).filePath(dayFileName(monday.addDays(d))));
    clickTool(*window, ToolPicture::HoursReport);
    report()->toDate()->setDate(monday.addDays(400));
    QTest::mouseClick(report()->runButton(), Qt::LeftButton);
    // The count may still be running or may already show rows, depending on speed; either is
    // accepted.
    EXPECT_TRUE(report()->counting() || report()->table()->rowCount() > 0);
    report()->close();
    // Closing the window must leave no count running.
    EXPECT_FALSE(report()->counting());
    EXPECT_TRUE(window->tabs()->isEnabled());
}

TEST_F(Reports, OnTheGridPageTheWeekIsCountedAtOnce)
{
    openGridPage();
    clickTool(*window, ToolPicture::HoursReport);
    ASSERT_TRUE(report()->isVisible());
    EXPECT_EQ(report()->windowTitle(), QStringLiteral("Соответствие часов учебному плану"));
    EXPECT_FALSE(report()->periodPanel()->isVisible());
    HoursTable counted(reportClassHeaders(school().reference, school().settings.classNameCapitals));
    // The week grid is counted directly, with no period, to give the expected table.
    countWeekGrid(counted, school().grid, school().counters.lessonSlots);
    EXPECT_FALSE(counted.rowCount() == 0);
    EXPECT_EQ(shown(report()->table()), expected(counted));
    report()->close();
}

TEST_F(Reports, TheCellMenuOfTheGridPageShowsTheTeachersWeekAndCopiesIt)
{
    openGridPage();
    const std::optional<CellPos> cell = lessonOfOneTeacher();
    ASSERT_TRUE(cell.has_value());
    const QString teacher = board().cell(*cell).teachers;
    chooseFromMenu(*cell, QStringLiteral("Расписание учителя"));
    ASSERT_TRUE(week()->isVisible());
    EXPECT_EQ(week()->title()->text(), QStringLiteral("Расписание уроков на неделю"));
    EXPECT_EQ(week()->teacherLabel()->text(), QStringLiteral("Учитель ") + teacher);
    EXPECT_TRUE(week()->copyButton()->isVisible());
    EXPECT_FALSE(week()->moveButton()->isVisible());
    QStringList headers;
    for (int j = 1; j <= board().classCount(); ++j)
        headers << board().header(j);
    // The expected week is built from the grid and the board's class headers for the chosen
    // teacher.
    const TeacherWeek expectedWeek = teacherWeek(school().grid, school().reference, headers, school().counters.lessonSlots, teacher);
    const QList<QStringList> table = shown(week()->table());
    ASSERT_EQ(table.size(), school().counters.lessonSlots);
    for (int slot = 1; slot <= school().counters.lessonSlots; ++slot) {
        EXPECT_EQ(table.at(slot - 1).at(0), QString::number(slot));
        for (int weekday = 1; weekday <= 7; ++weekday)
            EXPECT_EQ(table.at(slot - 1).at(weekday), QString(expectedWeek.cell(weekday, slot)).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
    // The column of the grid's shown weekday, at the cell's slot, must include the cell's subject.
    EXPECT_TRUE(table.at(cell->slot - 1).at(school().counters.gridWeekday).contains(board().cell(*cell).subject));
    QTest::mouseClick(week()->copyButton(), Qt::LeftButton);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->html().startsWith(QStringLiteral("<b>Учитель ")));
    EXPECT_FALSE(window->tabs()->isEnabled());
    week()->closePanel();
    EXPECT_TRUE(window->tabs()->isEnabled());
}

TEST_F(Reports, MovingALessonPutsItOnTheChosenWeekdayAndShowsThatWeekday)
{
    openGridPage();
    const std::optional<CellPos> cell = lessonOfOneTeacher();
    ASSERT_TRUE(cell.has_value());
    const int shownWeekday = school().counters.gridWeekday;
    const QString subject = board().cell(*cell).subject;
    const QString room = board().cell(*cell).room;
    chooseFromMenu(*cell, QStringLiteral("Перенести"));
    ASSERT_TRUE(week()->isVisible());
    EXPECT_EQ(week()->title()->text(), moveTitle(subject, board().header(cell->classColumn)));
    EXPECT_TRUE(week()->moveButton()->isVisible());
    QTableWidget *table = week()->table();
    for (int r = 0; r < table->rowCount(); ++r)
        EXPECT_EQ(table->item(r, shownWeekday)->text(), kUnavailable);

    // Pressing move with no slot chosen shows a message instead of moving.
    QTest::mouseClick(week()->moveButton(), Qt::LeftButton);
    EXPECT_EQ(messageShown(*window), QStringLiteral("Выберите свободный урок"));
    acknowledge(*window);

    // A free slot of another weekday, and one that is marked.
    std::optional<QPair<int, int>> free;
    std::optional<QPair<int, int>> marked;
    // The search finds the first empty slot on another weekday and the first marked slot anywhere.
    for (int weekday = 1; weekday <= 7; ++weekday) {
        for (int r = 0; r < table->rowCount(); ++r) {
            const QString text = table->item(r, weekday)->text();
            if (text.isEmpty() && !free && weekday != shownWeekday)
                free = {weekday, r};
            if (text == kUnavailable && !marked)
                marked = {weekday, r};
        }
    }
    ASSERT_TRUE(free && marked);
    // setCurrentCell takes the row first, so the pair's second entry (the row) comes before its
    // first (the weekday column).
    table->setCurrentCell(marked->second, marked->first);
    QTest::mouseClick(week()->moveButton(), Qt::LeftButton);
    EXPECT_EQ(messageShown(*window), QStringLiteral("Вы же видите, что тут занято"));
    acknowledge(*window);

    table->setCurrentCell(free->second, free->first);
    QTest::mouseClick(week()->moveButton(), Qt::LeftButton);
    EXPECT_FALSE(week()->isVisible());
    EXPECT_TRUE(window->tabs()->isEnabled());
    // Table rows count from 0 and slots from 1, so row r is slot r + 1.
    const int targetSlot = free->second + 1;
    EXPECT_EQ(school().grid.day(free->first).subjects.cell(targetSlot, cell->classColumn), subject);
    EXPECT_EQ(school().grid.day(free->first).rooms.cell(targetSlot, cell->classColumn), room);
    EXPECT_TRUE(school().grid.day(shownWeekday).subjects.cell(cell->slot, cell->classColumn).isEmpty());
    // After the move, the grid page switches to the target weekday and the board shows the moved
    // lesson.
    EXPECT_EQ(school().counters.gridWeekday, free->first);
    EXPECT_EQ(board().cell(targetSlot, cell->classColumn).subject, subject);
}

// The callout of the weekday counts belongs to the clicked cell: the teacher's week takes it
// away, whether it is closed or moves the lesson and shows another weekday.
TEST_F(Reports, TheCalloutOfTheWeekdayCountsGoesWithTheTeachersWeek)
{
    openGridPage();
    const std::optional<CellPos> cell = lessonOfOneTeacher();
    ASSERT_TRUE(cell.has_value());
    BoardView *view = window->boardPage()->boardView();
    const QRect box = view->cellRect(cell->slot, cell->classColumn);
    const std::function<void()> closeWeek = [this] { week()->closePanel(); };
    // This moves the lesson to the first empty slot on a weekday other than the one shown, which
    // switches the board to that weekday.
    const std::function<void()> moveToAnotherWeekday = [this] {
        QTableWidget *table = week()->table();
        for (int weekday = 1; weekday <= 7; ++weekday) {
            for (int r = 0; r < table->rowCount(); ++r) {
                if (table->item(r, weekday)->text().isEmpty() && weekday != school().counters.gridWeekday) {
                    const int shown = school().counters.gridWeekday;
                    table->setCurrentCell(r, weekday);
                    QTest::mouseClick(week()->moveButton(), Qt::LeftButton);
                    EXPECT_NE(school().counters.gridWeekday, shown);
                    return;
                }
            }
        }
        ADD_FAILURE() << "no free slot on another weekday";
    };
    const struct {
        QString item;
        std::function<void()> leave;
    } ways[] = {{QStringLiteral("Расписание учителя"), closeWeek}, {QStringLiteral("Перенести"), moveToAnotherWeekday}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.item.toStdString());
        // A click at the cell's centre, 10 pixels below its top edge, opens the callout of weekday
        // counts.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(box.center().x(), box.top() + 10));
        ASSERT_TRUE(view->calloutVisible());
        chooseFromMenu(*cell, way.item);
        ASSERT_TRUE(week()->isVisible());
        way.leave();
        EXPECT_FALSE(week()->isVisible());
        // The callout may hide later than the panel, so the test polls for up to 2 s.
        EXPECT_TRUE(QTest::qWaitFor([view] { return !view->calloutVisible(); }, 2000));
    }
}

TEST_F(Reports, ACellWithoutTeacherIsToldAndOneOfTwoTeachersIsChosen)
{
    openGridPage();
    // With no subject the menu item reports that no subject is given. With a subject but no
    // teacher it reports that the load has no teacher for it.
    board().setSubject(1, 1, QString());
    board().setTeachers(1, 1, QString());
    chooseFromMenu({1, 1}, QStringLiteral("Расписание учителя"));
    EXPECT_EQ(messageShown(*window), QStringLiteral("Шутите?\nПредмет не указан."));
    acknowledge(*window);
    board().setSubject(1, 1, QStringLiteral("Физика"));
    chooseFromMenu({1, 1}, QStringLiteral("Расписание учителя"));
    EXPECT_EQ(messageShown(*window), QStringLiteral("По данному предмету в данном классе\nне указан учитель в нагрузке"));
    acknowledge(*window);
    EXPECT_FALSE(week()->isVisible());

    const QString first = school().reference.teacherName(0);
    const QString second = school().reference.teacherName(1);
    // Two teachers joined with ", " open a choice panel with one radio button for each, the first
    // checked.
    board().setTeachers(1, 1, first + QStringLiteral(", ") + second);
    chooseFromMenu({1, 1}, QStringLiteral("Расписание учителя"));
    TeacherChoicePanel *choice = window->teacherChoicePanel();
    ASSERT_TRUE(choice->isVisible());
    EXPECT_EQ(choice->firstButton()->text(), first);
    EXPECT_EQ(choice->secondButton()->text(), second);
    EXPECT_TRUE(choice->firstButton()->isChecked());
    // The second teacher's radio button is clicked near its left edge at mid-height before
    // continuing.
    QTest::mouseClick(choice->secondButton(), Qt::LeftButton, {}, QPoint(8, choice->secondButton()->height() / 2));
    QTest::mouseClick(choice->continueButton(), Qt::LeftButton);
    EXPECT_FALSE(choice->isVisible());
    ASSERT_TRUE(week()->isVisible());
    EXPECT_EQ(week()->teacherLabel()->text(), QStringLiteral("Учитель ") + second);
}

TEST_F(Reports, TheTimetablePageMenuHasNoTeacherItems)
{
    // The window opens on the timetable page, and that page's cell menu has neither teacher item.
    std::unique_ptr<QMenu> menu(window->interaction()->cellMenu({1, 1}));
    for (QAction *action : menu->actions()) {
        EXPECT_NE(action->text(), QStringLiteral("Расписание учителя"));
        EXPECT_NE(action->text(), QStringLiteral("Перенести"));
    }
}

}  // namespace
}  // namespace timetable::test
