/*
 * Drives the memo box under the board in a window on a generated school. Typing into it sets the
 * board's memo line by line, and saving the day writes that memo into the day file. Overlong lines
 * are cut with a message. The box also follows memos set on the board, panels that disable the
 * board, and the switch to the grid page.
 */
#include "WindowDriver.h"

#include "GeneratedSchool.h"
#include "TestFiles.h"

#include "model/DateText.h"
#include "model/NameTables.h"
#include "model/TextRules.h"
#include "storage/DayFile.h"
#include "ui/board/BoardView.h"
#include "ui/pages/BoardPage.h"
#include "ui/pages/TabStrip.h"
#include "ui/pages/ToolPanel.h"
#include "ui/common/CloseCross.h"
#include "ui/panels/TeacherCountsPanel.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

TEST(DayMemo, TypedLinesBecomeTheMemoThatTheDayFileSaves)
{
    TempFolder folder;
    generated(folder);
    auto window = openWindow(folder.path());
    Board &board = window->session()->board();
    QPlainTextEdit *memo = window->boardPage()->boardView()->memoEditor();
    ASSERT_TRUE(memo->isVisible());
    EXPECT_EQ(memo->toPlainText(), board.memo().join(QLatin1Char('\n')));

    // Selecting all first makes the typing replace whatever memo the generated day already had, so
    // only the two typed lines remain.
    memo->selectAll();
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("Duty 5A"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("Assembly 8:15"));
    EXPECT_EQ(board.memo(), (QStringList{QStringLiteral("Duty 5A"), QStringLiteral("Assembly 8:15")}));

    const QDate monday = generatedMonday();
    {
        // The save asks a question built from the weekday in the accusative; the Answerer says yes
        // during the click, and the message after saving is then acknowledged.
        Answerer yes(*window, QStringLiteral("Сохранить расписание на ") + weekdayAccusative(monday) + QStringLiteral("?"), true);
        clickTool(*window, ToolPicture::Save);
    }
    acknowledge(*window);
    // The saved file is read back with the board's own slot and class counts, and its parsed memo
    // line must give the same lines.
    const Result<DayFileBuffer> saved = readDayFile(QDir(folder.path()).filePath(dayFileName(monday)),
                                                    board.slotCount(), board.classCount());
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(memoLinesFromFileLine(saved->memoLine()), board.memo());
}

// A memo line longer than a memo line may be (a paste by mistake) is cut, and the user is told.
TEST(DayMemo, ALinePastedLongerThanAMemoLineMayBeIsCutWithAMessage)
{
    TempFolder folder;
    generated(folder);
    auto window = openWindow(folder.path());
    Board &board = window->session()->board();
    QPlainTextEdit *memo = window->boardPage()->boardView()->memoEditor();
    memo->selectAll();
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("Duty 5A"));
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_TRUE(messageShown(*window).isEmpty());

    // 100000 characters inserted at once are kept only up to kLongestMemoLine, in both the board's
    // memo and the box's text.
    memo->insertPlainText(QString(100000, QLatin1Char('x')));
    const QStringList expected{QStringLiteral("Duty 5A"), QString(kLongestMemoLine, QLatin1Char('x'))};
    EXPECT_EQ(board.memo(), expected);
    EXPECT_EQ(memo->toPlainText(), expected.join(QLatin1Char('\n')));
    EXPECT_EQ(messageShown(*window),
              QStringLiteral("Строка заметки может содержать не больше %1 символов. Лишнее отрезано.").arg(kLongestMemoLine));
    acknowledge(*window);

    // Typing goes on at the end of the memo, and a line within the limit is kept whole.
    memo->setFocus();
    // After the message the cursor is at the end of the cut line, so Return starts a new line
    // there.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("Assembly"));
    EXPECT_EQ(board.memo(), expected + QStringList{QStringLiteral("Assembly")});
    EXPECT_TRUE(messageShown(*window).isEmpty());
}

TEST(DayMemo, AMemoLoadedWithTheDayIsShownAndTheBoxFollowsTheWindowsState)
{
    TempFolder folder;
    generated(folder);
    auto window = openWindow(folder.path());
    Board &board = window->session()->board();
    QPlainTextEdit *memo = window->boardPage()->boardView()->memoEditor();
    board.setMemo({QStringLiteral("Первая"), QStringLiteral("Вторая"), QStringLiteral("Третья")});
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Первая\nВторая\nТретья"));
    // Three lines need at least 3 * 22 pixels, so the box grows with the memo.
    EXPECT_GE(memo->height(), 3 * 22);

    clickTool(*window, ToolPicture::TeacherCounts);
    EXPECT_FALSE(memo->isEnabled()) << "a panel disables the board's controls";
    QTest::mouseClick(window->teacherCountsPanel()->closeCross(), Qt::LeftButton);
    EXPECT_TRUE(memo->isEnabled());
    {
        // Leaving for the grid asks to confirm losing unsaved changes, and answering yes completes
        // the switch.
        Answerer leave(*window, QStringLiteral("Все несохраненные изменения будут удалены.\r\nПродолжить?"), true);
        QTest::mouseClick(window->tabs()->button(Page::Grid), Qt::LeftButton);
    }
    EXPECT_FALSE(memo->isVisible()) << "the grid page has no memo";
}

}  // namespace
}  // namespace timetable::test
