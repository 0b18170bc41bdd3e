#include "ui/DeleteOldFilesPanel.h"

#include "TestFiles.h"
#include "ui/CloseCross.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFileInfo>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::TempFolder;
using timetable::test::writeBytes;
using timetable::test::writeWindows1251;

namespace {

class RecordingDialog : public UserDialog {
public:
    bool ask(const QString &question) override
    {
        ADD_FAILURE() << "unexpected question: " << question.toStdString();
        return false;
    }
    void inform(const QString &message, MessageKind) override { told << message; }

    QStringList told;
};

struct FileExpectation {
    QString path;  // relative to the program folder
    bool kept;
};

// Day files and documents around 1 September 2024.
const QList<FileExpectation> kFilesAroundSeptemberFirst{
    {QStringLiteral("r_data/31.08.2024.ini"), false},
    {QStringLiteral("r_data/15.12.2023.ini"), false},
    {QStringLiteral("r_data/01.09.2024.ini"), true},
    {QStringLiteral("r_data/02.09.2024.ini"), true},
    {QStringLiteral("r_data/notes.ini"), true},
    {QStringLiteral("raspisanie/30.08.2024.docx"), false},
    {QStringLiteral("raspisanie/30.08.2024.xlsx"), false},
    {QStringLiteral("raspisanie/01.09.2024.docx"), true},
    {QStringLiteral("raspisanie/03.09.2024.xlsx"), true},
};

class DeleteOldFilesPanelTest : public ::testing::Test {
protected:
    DeleteOldFilesPanelTest()
    {
        host.resize(1000, 700);
        host.show();
    }

    void makeFiles(const QList<FileExpectation> &files)
    {
        for (const FileExpectation &f : files) {
            if (f.path.endsWith(QStringLiteral(".ini")))
                writeWindows1251(folder.file(f.path), {QStringLiteral("ver.2.0"), QStringLiteral("6#0#"), QString()});
            else
                writeBytes(folder.file(f.path), QByteArray("PK\x03\x04", 4));
        }
    }

    void expectFiles(const QList<FileExpectation> &files)
    {
        for (const FileExpectation &f : files)
            EXPECT_EQ(QFileInfo::exists(folder.file(f.path)), f.kept) << f.path.toStdString();
    }

    std::unique_ptr<DeleteOldFilesPanel> makePanel()
    {
        return std::make_unique<DeleteOldFilesPanel>(&host, folder.path(), dialog,
                                                     [this](bool on) { windowEnabled << on; });
    }

    TempFolder folder;
    QWidget host;
    RecordingDialog dialog;
    QList<bool> windowEnabled;
};

}  // namespace

TEST_F(DeleteOldFilesPanelTest, OpensInFrontWithTodayChosen)
{
    auto panel = makePanel();
    EXPECT_FALSE(panel->isVisible());
    panel->open(QDate(2024, 9, 1));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->calendar()->selectedDate(), QDate(2024, 9, 1));
    EXPECT_EQ(panel->pos(), QPoint((1000 - panel->width()) / 2, (700 - panel->height()) / 2));
    EXPECT_EQ(windowEnabled, QList<bool>{false});
    EXPECT_EQ(panel->continueButton()->text(), QStringLiteral("Продолжить"));
    EXPECT_TRUE(panel->continueButton()->isEnabled());
    EXPECT_FALSE(panel->busyIndicator()->isVisible());
    EXPECT_TRUE(panel->rect().contains(panel->calendar()->geometry())) << "the calendar fits the panel";
    EXPECT_TRUE(panel->rect().contains(panel->closeCross()->geometry()));
}

TEST_F(DeleteOldFilesPanelTest, DeletesWhatIsDatedBeforeTodayWhenTheDateIsLeft)
{
    makeFiles(kFilesAroundSeptemberFirst);
    auto panel = makePanel();
    panel->open(QDate(2024, 9, 1));
    QTest::mouseClick(panel->continueButton(), Qt::LeftButton);

    // Running: the indicator turns and the button waits.
    EXPECT_TRUE(panel->deleting());
    EXPECT_TRUE(panel->busyIndicator()->isVisible());
    EXPECT_EQ(panel->busyIndicator()->maximum(), 0);
    EXPECT_FALSE(panel->continueButton()->isEnabled());

    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->deleting(); }, 10000));
    expectFiles(kFilesAroundSeptemberFirst);
    EXPECT_EQ(dialog.told, QStringList{QStringLiteral("Готово")});
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->busyIndicator()->isVisible());
    EXPECT_NE(panel->busyIndicator()->maximum(), 0) << "the indicator stands still";
    EXPECT_TRUE(panel->continueButton()->isEnabled());
    EXPECT_EQ(windowEnabled, (QList<bool>{false, true}));
}

TEST_F(DeleteOldFilesPanelTest, TheDateChosenInTheCalendarIsTheLimit)
{
    const QList<FileExpectation> files{
        {QStringLiteral("r_data/29.08.2024.ini"), false},
        {QStringLiteral("r_data/30.08.2024.ini"), true},
        {QStringLiteral("r_data/31.08.2024.ini"), true},
        {QStringLiteral("raspisanie/29.08.2024.xlsx"), false},
        {QStringLiteral("raspisanie/31.08.2024.docx"), true},
    };
    makeFiles(files);
    auto panel = makePanel();
    panel->open(QDate(2024, 9, 10));
    panel->calendar()->setSelectedDate(QDate(2024, 8, 30));
    QTest::mouseClick(panel->continueButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->deleting(); }, 10000));
    expectFiles(files);
}

TEST_F(DeleteOldFilesPanelTest, TheCrossClosesWithoutDeleting)
{
    makeFiles(kFilesAroundSeptemberFirst);
    auto panel = makePanel();
    panel->open(QDate(2024, 9, 1));
    QTest::mouseClick(panel->closeCross(), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(windowEnabled, (QList<bool>{false, true}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("r_data/31.08.2024.ini"))));
    EXPECT_TRUE(dialog.told.isEmpty());
}

TEST_F(DeleteOldFilesPanelTest, StaysWhereItOpened)
{
    auto panel = makePanel();
    panel->open(QDate(2024, 9, 1));
    const QPoint opened = panel->pos();
    QTest::mousePress(panel.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(45, 25), panel->mapToGlobal(QPointF(45, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel.get(), &move);
    QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, QPoint(45, 25));
    EXPECT_EQ(panel->pos(), opened);
}

TEST_F(DeleteOldFilesPanelTest, APanelClosedWhileDeletingLetsTheDeletionEnd)
{
    makeFiles(kFilesAroundSeptemberFirst);
    auto panel = makePanel();
    panel->open(QDate(2024, 9, 1));
    QTest::mouseClick(panel->continueButton(), Qt::LeftButton);
    ASSERT_TRUE(panel->deleting());
    panel.reset();
    QCoreApplication::processEvents();
    expectFiles(kFilesAroundSeptemberFirst);
    EXPECT_TRUE(dialog.told.isEmpty()) << "nobody is left to say it is done";
}
