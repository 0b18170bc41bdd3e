/*
 * Tests the panel that lists lessons without a teacher. Each test builds the panel over a shown
 * host widget, passing a callback that records every request to enable or disable the window. It
 * then opens the panel with entries and checks its text, its placement, its button caption and how
 * a click on the button closes it. An entry is a string in which carriage returns end a class
 * header and each subject after it. The last test opens the list that listLessonsWithoutTeacher
 * builds in an editor session over a generated school.
 */
#include "ui/panels/MissingTeachersPanel.h"

#include "SchoolGenerator.h"
#include "TestFiles.h"

#include "analysis/Counts.h"
#include "app/EditorSession.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::TempFolder;

namespace {

// The panel is expected to turn these two entries into five lines joined by newlines, with no
// newline at the end.
const QStringList kEntries{QStringLiteral("5А\rФизика\rХимия\r"), QStringLiteral("6Б\rАлгебра\r")};

class MissingTeachersPanelTest : public ::testing::Test {
protected:
    // The host is sized and shown so that the centring check has real geometry; with a 1000×700
    // host, a panel of width w must sit at x = (1000 - w) / 2.
    MissingTeachersPanelTest()
    {
        host.resize(1000, 700);
        host.show();
    }

    std::unique_ptr<MissingTeachersPanel> makePanel(std::uint64_t seed = 1)
    {
        // The callback appends each bool the panel passes, so windowEnabled keeps the order of the
        // disable and enable calls. The seed goes to the panel; the caption test uses 17 and
        // expects every caption to appear within 200 openings.
        return std::make_unique<MissingTeachersPanel>(&host, [this](bool on) { windowEnabled << on; }, seed);
    }

    QWidget host;
    // The calls the panel made to enable or disable the window, oldest first.
    QList<bool> windowEnabled;
};

TEST_F(MissingTeachersPanelTest, OpensCentredWithTheLessonsAndDisablesTheWindow)
{
    auto panel = makePanel();
    panel->open(kEntries);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->title()->text(), QStringLiteral("Не указаны учителя"));
    EXPECT_EQ(panel->memo()->toPlainText(), QStringLiteral("5А\nФизика\nХимия\n6Б\nАлгебра"));
    EXPECT_TRUE(panel->memo()->isReadOnly());
    EXPECT_EQ(panel->memo()->font().pointSize(), 12);
    EXPECT_TRUE(MissingTeachersPanel::buttonCaptions().contains(panel->button()->text()));
    EXPECT_EQ(panel->pos(), QPoint((host.width() - panel->width()) / 2, (host.height() - panel->height()) / 2));
    // Opening must make exactly one call, with false.
    EXPECT_EQ(windowEnabled, QList<bool>{false});
}

TEST_F(MissingTeachersPanelTest, TheButtonClosesItAndEnablesTheWindow)
{
    auto panel = makePanel();
    panel->open(kEntries);
    QTest::mouseClick(panel->button(), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    // The click appends true after the false from opening, so the window is enabled again exactly
    // once.
    EXPECT_EQ(windowEnabled, (QList<bool>{false, true}));
}

TEST_F(MissingTeachersPanelTest, TheButtonHasOneOfFourCaptionsAndEveryOneAppears)
{
    EXPECT_EQ(MissingTeachersPanel::buttonCaptions(),
              (QStringList{QStringLiteral("Печально"), QStringLiteral("Ну и ладно"), QStringLiteral("Я все исправлю"),
                           QStringLiteral("Так надо")}));
    auto panel = makePanel(17);
    QSet<QString> seen;
    // Each pass opens the panel and closes it with a click, so the caption is chosen anew 200
    // times; all four captions must turn up.
    for (int k = 0; k < 200; ++k) {
        panel->open(kEntries);
        const QString caption = panel->button()->text();
        EXPECT_TRUE(MissingTeachersPanel::buttonCaptions().contains(caption)) << caption.toStdString();
        seen.insert(caption);
        QTest::mouseClick(panel->button(), Qt::LeftButton);
    }
    EXPECT_EQ(seen.size(), 4);
}

TEST_F(MissingTeachersPanelTest, ReopeningShowsTheNewLessonsOnly)
{
    auto panel = makePanel();
    panel->open(kEntries);
    QTest::mouseClick(panel->button(), Qt::LeftButton);
    // The second open must replace the memo text, not append to the lessons shown before.
    panel->open({QStringLiteral("7В\rИстория\r")});
    EXPECT_EQ(panel->memo()->toPlainText(), QStringLiteral("7В\nИстория"));
}

TEST_F(MissingTeachersPanelTest, StaysWhereItOpened)
{
    auto panel = makePanel();
    panel->open(kEntries);
    const QPoint opened = panel->pos();
    // A press at (5, 5), a move to (45, 25) with the left button held, and a release would drag a
    // movable widget by (40, 20); the panel must not move.
    QTest::mousePress(panel.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(45, 25), panel->mapToGlobal(QPointF(45, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel.get(), &move);
    QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, QPoint(45, 25));
    EXPECT_EQ(panel->pos(), opened);
}

// Any question fails the test, because opening a generated school must not ask anything;
// information messages are ignored.
class RecordingDialog : public UserDialog {
public:
    bool ask(const QString &question) override
    {
        ADD_FAILURE() << "unexpected question: " << question.toStdString();
        return false;
    }
    void inform(const QString &, MessageKind) override {}
};

TEST_F(MissingTeachersPanelTest, ShowsTheLessonsWithoutTeacherOfABoard)
{
    TempFolder folder;
    SchoolGeneratorOptions options;
    options.classes = 10;
    ASSERT_TRUE(generateSchool(folder.path(), options).ok());
    RecordingDialog dialog;
    Result<std::unique_ptr<EditorSession>> opened = EditorSession::open(folder.path(), dialog, options.firstDay);
    ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
    EditorSession &session = **opened;
    Board &board = session.board();
    // Both cells must hold a subject, so that clearing their teachers turns them into lessons
    // without a teacher.
    ASSERT_FALSE(board.cell(1, 2).subject.isEmpty());
    ASSERT_FALSE(board.cell(2, 2).subject.isEmpty());
    board.setTeachers(1, 2, QString());
    board.setTeachers(2, 2, QString());
    // Fills session.context().panels.missingTeachers, the list the panel opens next.
    listLessonsWithoutTeacher(session.context());

    auto panel = makePanel();
    panel->open(session.context().panels.missingTeachers);
    // The two cleared lessons form one entry: the header for index 2 followed by both subjects.
    EXPECT_EQ(panel->memo()->toPlainText(),
              QStringList({board.header(2), board.cell(1, 2).subject, board.cell(2, 2).subject}).join(QLatin1Char('\n')));
}

}  // namespace
