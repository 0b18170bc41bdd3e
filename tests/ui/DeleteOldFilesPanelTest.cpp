/*
 * Checks the panel that deletes files dated before a chosen day. It is built against a host
 * window, a temporary folder and a scripted dialog that records what would be told. Opening shows
 * the panel centred with the given day chosen and asks the host to disable the rest of the window.
 * Continue starts a deletion that runs while the event loop turns, and deleting() is true
 * meanwhile. Its end tells the result, hides the panel and enables the host again.
 */
#include "ui/panels/DeleteOldFilesPanel.h"

#include "DatedFiles.h"
#include "HostWindow.h"
#include "MouseDrag.h"
#include "ScriptedDialog.h"
#include "TestFiles.h"
#include "ui/common/CloseCross.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

class DeleteOldFilesPanelTest : public ::testing::Test {
protected:
    std::unique_ptr<DeleteOldFilesPanel> makePanel()
    {
        // The host's enabler records each enable call in host.enabledCalls, in order.
        return std::make_unique<DeleteOldFilesPanel>(&host.window, folder.path(), dialog, host.enabler());
    }

    TempFolder folder;
    HostWindow host;
    ScriptedDialog dialog;
};

}  // namespace

TEST_F(DeleteOldFilesPanelTest, OpensInFrontWithTodayChosen)
{
    auto panel = makePanel();
    EXPECT_FALSE(panel->isVisible());
    panel->open(QDate(2024, 9, 1));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->calendar()->selectedDate(), QDate(2024, 9, 1));
    const QWidget &window = host.window;
    // Centred in the host window: half the spare width and half the spare height, with integer
    // division.
    EXPECT_EQ(panel->pos(), QPoint((window.width() - panel->width()) / 2, (window.height() - panel->height()) / 2));
    EXPECT_EQ(host.enabledCalls, QList<bool>{false});
    EXPECT_EQ(panel->continueButton()->text(), QStringLiteral("Продолжить"));
    EXPECT_TRUE(panel->continueButton()->isEnabled());
    EXPECT_FALSE(panel->busyIndicator()->isVisible());
    EXPECT_TRUE(panel->rect().contains(panel->calendar()->geometry())) << "the calendar fits the panel";
    EXPECT_TRUE(panel->rect().contains(panel->closeCross()->geometry()));
}

TEST_F(DeleteOldFilesPanelTest, DeletesWhatIsDatedBeforeTodayWhenTheDateIsLeft)
{
    makeFiles(folder, filesAroundSeptemberFirst());
    auto panel = makePanel();
    panel->open(QDate(2024, 9, 1));
    QTest::mouseClick(panel->continueButton(), Qt::LeftButton);

    // Running: the indicator turns and the button waits.
    EXPECT_TRUE(panel->deleting());
    EXPECT_TRUE(panel->busyIndicator()->isVisible());
    // A progress bar with maximum 0 shows Qt's busy state, which is how the turning indicator is
    // checked; a nonzero maximum afterwards means it stands still.
    EXPECT_EQ(panel->busyIndicator()->maximum(), 0);
    EXPECT_FALSE(panel->continueButton()->isEnabled());

    // Deletion ends later, so the test waits up to 10 seconds for deleting() to turn false.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->deleting(); }, 10000));
    // expectFiles checks the same list that makeFiles created, with each file's flag saying
    // whether it should remain.
    expectFiles(folder, filesAroundSeptemberFirst());
    EXPECT_EQ(dialog.told(), QStringList{QStringLiteral("Готово")});
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->busyIndicator()->isVisible());
    EXPECT_NE(panel->busyIndicator()->maximum(), 0) << "the indicator stands still";
    EXPECT_TRUE(panel->continueButton()->isEnabled());
    EXPECT_EQ(host.enabledCalls, (QList<bool>{false, true}));
}

TEST_F(DeleteOldFilesPanelTest, TheDateChosenInTheCalendarIsTheLimit)
{
    // With the calendar moved to the day of the second file, the earlier file in each folder goes,
    // and the limit day itself and later are kept.
    const QList<FileExpectation> files{
        {QStringLiteral("r_data/29.08.2024.ini"), false},
        {QStringLiteral("r_data/30.08.2024.ini"), true},
        {QStringLiteral("r_data/31.08.2024.ini"), true},
        {QStringLiteral("raspisanie/29.08.2024.xlsx"), false},
        {QStringLiteral("raspisanie/31.08.2024.docx"), true},
    };
    makeFiles(folder, files);
    auto panel = makePanel();
    panel->open(QDate(2024, 9, 10));
    panel->calendar()->setSelectedDate(QDate(2024, 8, 30));
    QTest::mouseClick(panel->continueButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->deleting(); }, 10000));
    expectFiles(folder, files);
}

TEST_F(DeleteOldFilesPanelTest, TheCrossClosesWithoutDeleting)
{
    makeFiles(folder, filesAroundSeptemberFirst());
    auto panel = makePanel();
    panel->open(QDate(2024, 9, 1));
    QTest::mouseClick(panel->closeCross(), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(host.enabledCalls, (QList<bool>{false, true}));
    // Running pending events gives any queued deletion its chance before the file is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("r_data/31.08.2024.ini"))));
    EXPECT_TRUE(dialog.told().isEmpty());
}

TEST_F(DeleteOldFilesPanelTest, StaysWhereItOpened)
{
    auto panel = makePanel();
    panel->open(QDate(2024, 9, 1));
    const QPoint opened = panel->pos();
    // Dragging by 40, 20 must leave the panel where it opened.
    dragBy(panel.get(), QPoint(40, 20));
    EXPECT_EQ(panel->pos(), opened);
}

TEST_F(DeleteOldFilesPanelTest, APanelClosedWhileDeletingLetsTheDeletionEnd)
{
    makeFiles(folder, filesAroundSeptemberFirst());
    auto panel = makePanel();
    panel->open(QDate(2024, 9, 1));
    QTest::mouseClick(panel->continueButton(), Qt::LeftButton);
    ASSERT_TRUE(panel->deleting());
    // The panel is destroyed mid-deletion. After the events run, the files still end as expected,
    // and nothing is told because the panel is gone.
    panel.reset();
    QCoreApplication::processEvents();
    expectFiles(folder, filesAroundSeptemberFirst());
    EXPECT_TRUE(dialog.told().isEmpty()) << "nobody is left to say it is done";
}

TEST_F(DeleteOldFilesPanelTest, AFileInPlaceOfTheDayFolderIsReportedNotDone)
{
    // A plain file named r_data where the day folder should be makes the deletion fail; exactly
    // one error is told, naming that folder.
    writeBytes(folder.file(QStringLiteral("r_data")), "not a folder");
    auto panel = makePanel();
    panel->open(QDate(2024, 9, 1));
    QTest::mouseClick(panel->continueButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->deleting(); }, 10000));
    ASSERT_EQ(dialog.told().size(), 1);
    EXPECT_TRUE(dialog.told().first().contains(QStringLiteral("«r_data»"))) << dialog.told().first().toStdString();
    EXPECT_EQ(dialog.said.last().kind, MessageKind::Error);
    EXPECT_FALSE(panel->isVisible());
}
