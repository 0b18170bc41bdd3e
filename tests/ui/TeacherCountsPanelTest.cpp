/*
 * Checks the panel that lists each teacher of a board with their number of lessons, driving it
 * through a Host that owns a board, a scripted dialog and the panel inside a test window. fill
 * builds the board from text, showCounts either fills the table and shows the panel centred or
 * tells the dialog that nothing was found, and shownRows reads the table back cell by cell for
 * comparison. The host's enabledCalls records each enable call the panel makes through the enabler
 * it is given: false when it opens, true when its cross closes it. Showing again reuses the same
 * table and centres the panel afresh.
 */
#include "ui/panels/TeacherCountsPanel.h"

#include "HostWindow.h"
#include "MouseDrag.h"
#include "ScriptedDialog.h"
#include "ui/common/CloseCross.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace timetable;

namespace {

// A board from lines of cells "subject|teacher list" separated by ";", a line per slot.
void fill(Board &board, const QStringList &lines)
{
    // The board is as wide as the widest line, so a shorter line leaves its trailing classes
    // empty; "a;b;c" and "a" make 3 classes.
    int classes = 0;
    for (const QString &line : lines)
        classes = std::max(classes, int(line.split(QLatin1Char(';')).size()));
    board.resize(int(lines.size()), classes);
    // Slots and classes are numbered from 1 on the board, hence the 1-based loops over 0-based
    // lists.
    for (int i = 1; i <= lines.size(); ++i) {
        const QStringList cells = lines[i - 1].split(QLatin1Char(';'));
        for (int j = 1; j <= cells.size(); ++j) {
            // A cell without "|" has no second part; QStringList::value then gives an empty
            // string, so the cell gets no teachers. trimmed drops the padding around names such as
            // "Сидоров               ".
            const QStringList parts = cells[j - 1].split(QLatin1Char('|'));
            board.setSubject(i, j, parts.value(0).trimmed());
            board.setTeachers(i, j, parts.value(1).trimmed());
        }
    }
}

// The panel over its window; the panel only tells, it never asks.
struct Host : test::HostWindow {
    // Shows the counts of the board made from `lines` (see fill).
    bool showBoard(const QStringList &lines)
    {
        fill(board, lines);
        // The result is what the tests assert on: true when the panel showed, false when the
        // dialog was told nothing was found.
        return panel.showCounts(board, dialog);
    }

    Board board;
    test::ScriptedDialog dialog;
    // Members are built after the HostWindow base and in declaration order, so window and
    // enabler() are ready when the panel is constructed over the window.
    TeacherCountsPanel panel{&window, enabler()};
};

QList<QStringList> shownRows(const QTableWidget *table)
{
    QList<QStringList> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columnCount(); ++c)
            row << (table->item(r, c) ? table->item(r, c)->text() : QStringLiteral("<none>"));
        rows << row;
    }
    return rows;
}

QPoint centredIn(const QWidget &host, const QWidget &panel)
{
    // Integer halves of the free space; a 800-wide host and a 301-wide panel give x = 499 / 2 =
    // 249.
    return {(host.width() - panel.width()) / 2, (host.height() - panel.height()) / 2};
}

}  // namespace

TEST(TeacherCountsPanel, ShowsEveryTeacherOfTheBoardInCodeOrderWithTheLessonCount)
{
    Host host;
    // Сидоров stands only in a cell without subject: not listed, but such cells count for
    // the others (Петров's third lesson).
    ASSERT_TRUE(host.showBoard({QStringLiteral("Алгебра|Петров ; Физика|Иванов, Петров ; Химия|абрамов"),
                                QStringLiteral("Алгебра|Петров ; |Сидоров               ; История|Иванов"),
                                QStringLiteral("Биология|Яковлев ; |Петров ;")}));

    // Петров's 4: Алгебра in slots 1 and 2, Физика shared with Иванов in slot 1, and the
    // subjectless cell of slot 3. Sorting is by code point, and Cyrillic capitals all come before
    // lowercase letters, which puts абрамов last.
    const QList<QStringList> expected{
        {QStringLiteral("Иванов"), QStringLiteral("2")},
        {QStringLiteral("Петров"), QStringLiteral("4")},
        {QStringLiteral("Яковлев"), QStringLiteral("1")},
        {QStringLiteral("абрамов"), QStringLiteral("1")},
    };
    EXPECT_EQ(shownRows(host.panel.table()), expected);
    EXPECT_TRUE(host.panel.isVisible());
    EXPECT_EQ(host.panel.pos(), centredIn(host.window, host.panel));
    // Exactly one call, false, so showing never enables the window itself.
    EXPECT_EQ(host.enabledCalls, QList<bool>{false}) << "the window is inert while the panel is open";
    EXPECT_TRUE(host.dialog.told().isEmpty());
    EXPECT_EQ(host.panel.title()->text(), QStringLiteral("Количество часов в день"));
}

TEST(TeacherCountsPanel, TheTableHasItsTwoColumnsAndCannotBeEdited)
{
    Host host;
    ASSERT_TRUE(host.showBoard({QStringLiteral("Алгебра|Петров ; Физика|Иванов")}));
    QTableWidget *table = host.panel.table();
    ASSERT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Учитель"));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Кол-во часов"));
    EXPECT_EQ(table->columnWidth(0), 170);
    EXPECT_EQ(table->columnWidth(1), 90);
    // The fixed widths 170 and 90 are what the long-list test relies on when it checks that both
    // columns fit beside the scroll bar.
    EXPECT_FALSE(table->verticalHeader()->isVisible()) << "no row numbers";

    // Row 1 is Петров's, since Иванов sorts first; column 1 is his count.
    const QRect second = table->visualRect(table->model()->index(1, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second.center());
    const QModelIndexList selected = table->selectionModel()->selectedIndexes();
    // Two selected indexes, both in row 1, mean the click selected the whole row and not just the
    // cell.
    ASSERT_EQ(selected.size(), 2) << "a click selects the whole row";
    EXPECT_EQ(selected[0].row(), 1);
    EXPECT_EQ(selected[1].row(), 1);

    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_TRUE(table->viewport()->findChildren<QLineEdit *>().isEmpty()) << "no editor opens";
    // Neither F2 nor typing "9" changes the count, so the edit triggers for the keyboard are off
    // too.
    QTest::keyClick(table, Qt::Key_F2);
    QTest::keyClicks(table, QStringLiteral("9"));
    EXPECT_EQ(shownRows(table).last(), (QStringList{QStringLiteral("Петров"), QStringLiteral("1")}));
}

TEST(TeacherCountsPanel, ALongListScrollsInsideThePanelAndANewShowingReplacesIt)
{
    Host host;
    QStringList lines;
    for (int n = 0; n < 40; ++n)
        lines << QStringLiteral("Алгебра|Учитель %1").arg(n, 2, 10, QLatin1Char('0'));
    ASSERT_TRUE(host.showBoard(lines));
    QTableWidget *table = host.panel.table();
    EXPECT_EQ(table->rowCount(), 40);
    EXPECT_TRUE(host.panel.rect().contains(table->geometry())) << "the table stays inside the panel";
    EXPECT_TRUE(table->verticalScrollBar()->isVisible());
    // 260 pixels is the sum of the two fixed column widths.
    EXPECT_GE(table->viewport()->width(), 170 + 90) << "both columns fit beside the scroll bar";
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible()) << "no sideways scrolling";

    // The panel is closed first; the next showCounts replaces the rows of the same table pointer
    // rather than appending to them.
    QTest::mouseClick(host.panel.closeCross(), Qt::LeftButton);
    Board small;
    fill(small, {QStringLiteral("Физика|Кузнецова")});
    ASSERT_TRUE(host.panel.showCounts(small, host.dialog));
    EXPECT_EQ(shownRows(table), (QList<QStringList>{{QStringLiteral("Кузнецова"), QStringLiteral("1")}}));
}

TEST(TeacherCountsPanel, ABoardWithoutTeachersOnlyTellsNothingWasFound)
{
    // Subjects with no teachers; teachers only in subjectless cells, which are never listed; and
    // an empty board of no slots at all. All three must be refused.
    const QList<QStringList> boards{
        {QStringLiteral("Алгебра| ; Физика|"), QStringLiteral("; История|")},
        {QStringLiteral("|Петров ; Физика|"), QStringLiteral("|Иванов, Петров ;")},
        {},
    };
    for (const QStringList &lines : boards) {
        Host host;
        EXPECT_FALSE(host.showBoard(lines)) << lines.join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(host.dialog.told(), QStringList{QStringLiteral("Ничего не найдено")});
        EXPECT_FALSE(host.panel.isVisible());
        // An empty list means the refused showing neither disabled nor enabled the window.
        EXPECT_TRUE(host.enabledCalls.isEmpty()) << "the window is left as it was";
    }
}

TEST(TeacherCountsPanel, TheCrossHidesThePanelAndEnablesTheWindow)
{
    Host host;
    ASSERT_TRUE(host.showBoard({QStringLiteral("Алгебра|Петров")}));
    CloseCross *cross = host.panel.closeCross();
    EXPECT_TRUE(cross->isVisible());
    EXPECT_TRUE(host.panel.rect().contains(cross->geometry()));
    QTest::mouseClick(cross, Qt::LeftButton);
    EXPECT_FALSE(host.panel.isVisible());
    // The second entry, true, comes from the cross; the first from showing.
    EXPECT_EQ(host.enabledCalls, (QList<bool>{false, true}));
}

TEST(TeacherCountsPanel, ADraggedPanelIsCentredAgainAtTheNextShowing)
{
    Host host;
    ASSERT_TRUE(host.showBoard({QStringLiteral("Алгебра|Петров")}));
    const QPoint centred = host.panel.pos();
    ASSERT_EQ(centred, centredIn(host.window, host.panel));

    // Dragged by its title: the label passes the pointer on to the panel.
    test::dragBy(host.panel.title(), QPoint(60, 30));
    // The panel moves by exactly the drag offset, so the title label passes every pointer move on.
    EXPECT_EQ(host.panel.pos(), centred + QPoint(60, 30));

    QTest::mouseClick(host.panel.closeCross(), Qt::LeftButton);
    ASSERT_TRUE(host.panel.showCounts(host.board, host.dialog));
    // The same board shown again is centred again, whatever position the drag left.
    EXPECT_EQ(host.panel.pos(), centred);
}
