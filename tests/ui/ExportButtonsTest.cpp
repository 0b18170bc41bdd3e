/*
 * Drives the Word and Excel export tools on a window over a generated school, with the URLs the
 * window opens collected in opened. On the board page each export first asks a day-export
 * question. Yes writes the document under raspisanie, named by the Monday's date text, then opens
 * it; no writes nothing. On the grid page the Word tool writes the grid to setka without asking. A
 * failed write is told with its path and opens nothing.
 */
#include "WindowDriver.h"

#include "GeneratedSchool.h"
#include "OfficeFiles.h"
#include "TestFiles.h"

#include "app/DocumentExport.h"
#include "model/DateText.h"
#include "ui/common/WaitPicture.h"
#include "ui/pages/TabStrip.h"
#include "ui/pages/ToolPanel.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

struct ExportWindow {
    TempFolder folder;
    OpenedUrls opened;
    std::unique_ptr<MainWindow> window;
    // Whether the window was usable again when the document was opened.
    bool enabledWhenOpened = false;

    ExportWindow()
    {
        generated(folder);
        // Passing opened makes the window report each document and folder it opens there, where
        // the tests count them.
        window = openWindow(folder.path(), &opened);
    }
    QString dayPath(const QString &extension) const
    {
        // The day document lives in raspisanie and is named with the generated Monday's date text
        // plus the extension.
        return QDir(folder.path()).filePath(QStringLiteral("raspisanie/") + dateText(generatedMonday()) + extension);
    }
    QString gridPath(const QString &extension) const
    {
        return QDir(folder.path()).filePath(QStringLiteral("setka/Сетка") + extension);
    }
    void exportWith(ToolPicture button, std::optional<bool> answer)
    {
        std::optional<Answerer> answerer;
        // The day-export question is expected only when an answer is given, and its text depends
        // on the format: the Excel button means Excel, and any other button means Word. nullopt
        // expects no question, as on the grid page.
        if (answer)
            answerer.emplace(*window, dayExportQuestion(generatedMonday(), button == ToolPicture::Excel
                                                                               ? DocumentFormat::Excel
                                                                               : DocumentFormat::Word),
                             *answer);
        clickTool(*window, button);
        if (answerer) {
            EXPECT_TRUE(answerer->answered());
        }
    }
};

TEST(ExportButtons, TheExcelButtonAsksThenWritesTheBoardAsItIsAndOpensTheFile)
{
    ExportWindow w;
    Board &board = w.window->session()->board();
    board.setSubject(1, 1, QStringLiteral("Астрономия"));  // shown, not saved
    board.setRoom(1, 1, QStringLiteral("42"));
    w.exportWith(ToolPicture::Excel, true);
    const QString path = w.dayPath(QStringLiteral(".xlsx"));
    ASSERT_EQ(w.opened.documents.size(), 1);
    EXPECT_EQ(w.opened.documents.first().toLocalFile(), path);
    EXPECT_EQ(packageProblem(path), QString());
    const std::optional<OfficeTable> sheet = readFirstSheet(path);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->name, QStringLiteral("Понедельник ") + dateText(generatedMonday()));
    // Row 2 holds the class headers from column 2, and the first slot's cell follows at row 3 as
    // subject, CRLF, room.
    EXPECT_EQ(sheet->text(2, 2), board.header(1));
    EXPECT_EQ(sheet->text(3, 2), QStringLiteral("Астрономия\r\n42"));
    EXPECT_TRUE(w.window->tabs()->isEnabled());
    // After the export the tabs are enabled again and the wait picture is hidden.
    EXPECT_FALSE(w.window->findChild<WaitPicture *>()->isVisible());
    EXPECT_TRUE(messageShown(*w.window).isEmpty());
}

TEST(ExportButtons, DecliningTheQuestionWritesAndOpensNothing)
{
    ExportWindow w;
    w.exportWith(ToolPicture::Word, false);
    EXPECT_FALSE(QFileInfo::exists(w.dayPath(QStringLiteral(".docx"))));
    EXPECT_TRUE(w.opened.documents.isEmpty());
}

TEST(ExportButtons, OnTheGridPageTheWordButtonWritesTheGridWithoutAQuestion)
{
    ExportWindow w;
    {
        Answerer leave(*w.window, QStringLiteral("Все несохраненные изменения будут удалены.\r\nПродолжить?"), true);
        QTest::mouseClick(w.window->tabs()->button(Page::Grid), Qt::LeftButton);
    }
    ASSERT_TRUE(w.window->tabs()->isActive(Page::Grid));
    w.exportWith(ToolPicture::Word, std::nullopt);
    const QString path = w.gridPath(QStringLiteral(".docx"));
    ASSERT_EQ(w.opened.documents.size(), 1);
    EXPECT_EQ(w.opened.documents.first().toLocalFile(), path);
    const std::optional<OfficeDocument> document = readDocument(path);
    ASSERT_TRUE(document.has_value());
    ASSERT_FALSE(document->tables.isEmpty());
    // The grid table's first column holds the day: a heading cell, then Monday's name below it.
    EXPECT_EQ(document->tables.first().text(1, 1), QStringLiteral("День"));
    EXPECT_EQ(document->tables.first().text(2, 1), QStringLiteral("Понедельник"));
}

TEST(ExportButtons, AFailedSaveIsToldWithTheFileAndOpensNothing)
{
    ExportWindow w;
    const QString path = w.dayPath(QStringLiteral(".xlsx"));
    // A folder made at the file's path makes the write fail. The message must name that path with
    // native separators, and the folder stays.
    ASSERT_TRUE(QDir().mkpath(path));  // a folder where the file should go
    w.exportWith(ToolPicture::Excel, true);
    EXPECT_TRUE(w.opened.documents.isEmpty());
    const QString message = messageShown(*w.window);
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
    acknowledge(*w.window);
    EXPECT_TRUE(w.window->tabs()->isEnabled());
    EXPECT_FALSE(w.window->findChild<WaitPicture *>()->isVisible());
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(ExportButtons, BothButtonsAreEnabledOnBothBoardPagesWithTheirHints)
{
    ExportWindow w;
    EXPECT_TRUE(tool(*w.window, ToolPicture::Word)->isEnabled());
    EXPECT_TRUE(tool(*w.window, ToolPicture::Excel)->isEnabled());
    // The hints differ by page: on the board page the Excel hint starts with saving the timetable,
    // and on the grid page the Word hint starts with saving the grid.
    EXPECT_TRUE(tool(*w.window, ToolPicture::Excel)->toolTip().startsWith(QStringLiteral("Сохранить расписание")));
    {
        Answerer leave(*w.window, QStringLiteral("Все несохраненные изменения будут удалены.\r\nПродолжить?"), true);
        QTest::mouseClick(w.window->tabs()->button(Page::Grid), Qt::LeftButton);
    }
    ASSERT_TRUE(w.window->tabs()->isActive(Page::Grid));
    EXPECT_TRUE(tool(*w.window, ToolPicture::Word)->isEnabled());
    EXPECT_TRUE(tool(*w.window, ToolPicture::Excel)->isEnabled());
    EXPECT_TRUE(tool(*w.window, ToolPicture::Word)->toolTip().startsWith(QStringLiteral("Сохранить сетку")));
}

}  // namespace
}  // namespace timetable::test
