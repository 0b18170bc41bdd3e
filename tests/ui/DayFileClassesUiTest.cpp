/*
 * Checks what the window does when the Monday day file names a class the school lacks. Rereading
 * the file asks whether to show that class's lessons under the school's class in the same place,
 * and the answer decides whether the board column fills or a message names the class. The fixture
 * generates the school, opens the window, rewrites the stored day with its third class renamed,
 * and keeps the school's name for that class, which the question must quote.
 */
#include "WindowDriver.h"

#include "GeneratedSchool.h"
#include "StoredDay.h"
#include "TestFiles.h"

#include "model/DateText.h"
#include "storage/DayFile.h"
#include "ui/pages/TabStrip.h"
#include "ui/pages/ToolPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

constexpr int kClasses = 8;
constexpr int kSlots = 7;

QStringList boardColumn(const Board &board, int boardClass)
{
    QStringList subjects;
    for (int i = 1; i <= board.slotCount(); ++i)
        subjects << board.cell(i, boardClass).subject;
    return subjects;
}

// The window on the generated school whose Monday file then names its third class "Xa"; the
// timetable tab clicked again reads the file.
class DayFileClassesUi : public ::testing::Test {
protected:
    void SetUp() override
    {
        generated(folder, kClasses, kSlots);
        window = openWindow(folder.path());
        path = folder.file(dayFileName(generatedMonday()));
        day = storedDay(path, kSlots, kClasses);
        // classNames is indexed from 0, so index 2 is the third class, which the board shows as
        // column 3.
        day.classNames[2] = QStringLiteral("Xa");
        ASSERT_TRUE(writeDayFile(path, day));
        // This is the school's name for the class the file replaced with Xa; the expected question
        // quotes it.
        third = window->session()->school().reference.className(2);
    }

    QString offer() const
    {
        return shownQuestion(QStringLiteral("В файле расписания на 07.09.2026 есть класс «Xa», которого нет в школе. "
                                            "Показать его уроки в классе «%1»?")
                                 .arg(third));
    }

    void reloadAnswering(bool yes)
    {
        Answerer answerer(*window, offer(), yes);
        // Clicking the timetable tab rereads the file, and the Answerer must meet the expected
        // question during that click.
        QTest::mouseClick(window->tabs()->button(Page::Timetable), Qt::LeftButton);
        EXPECT_TRUE(answerer.answered());
    }

    QStringList fileColumn(int fileClass) const
    {
        QStringList subjects;
        for (const QStringList &row : day.subjects)
            subjects << row.at(fileClass - 1);
        return subjects;
    }

    TempFolder folder;
    std::unique_ptr<MainWindow> window;
    QString path;
    DayFileContent day;
    QString third;
};

TEST_F(DayFileClassesUi, YesShowsTheLessonsOfTheRenamedClassUnderItsNewName)
{
    reloadAnswering(true);
    const Board &board = window->session()->board();
    EXPECT_FALSE(boardColumn(board, 3).join(QString()).isEmpty());
    EXPECT_EQ(boardColumn(board, 3), fileColumn(3));
    EXPECT_TRUE(messageShown(*window).isEmpty()) << messageShown(*window).toStdString();
}

TEST_F(DayFileClassesUi, NoTellsTheClassAndTheSaveKeepsTheReadFileBeside)
{
    const QByteArray before = readBytes(path);
    reloadAnswering(false);
    EXPECT_TRUE(boardColumn(window->session()->board(), 3).join(QString()).isEmpty());
    EXPECT_TRUE(messageShown(*window).contains(QStringLiteral("есть классы, которых нет в школе: «Xa»")))
        << messageShown(*window).toStdString();
    acknowledge(*window);

    {
        Answerer yes(*window, QStringLiteral("Сохранить расписание на понедельник?"), true);
        clickTool(*window, ToolPicture::Save);
        EXPECT_TRUE(yes.answered());
    }
    EXPECT_EQ(messageShown(*window), QStringLiteral("Расписание на понедельник успешно сохранено"));
    acknowledge(*window);
    // Saving after the offer was declined keeps the bytes read earlier in a copy beside the file,
    // named with .old- and today's date text.
    EXPECT_EQ(readBytes(path + QStringLiteral(".old-") + dateText(QDate::currentDate())), before);
}

}  // namespace
}  // namespace timetable::test
