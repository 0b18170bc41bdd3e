/*
 * Tests of printing: which kinds each page offers, the week data printWeeks gathers, and the
 * tables printDocument builds for a kind and its ticked owners. PrintSession opens a generated
 * school on its Monday. Its weeks() is computed afresh on every call, so it follows the current
 * page and board date, and document() feeds that result into printDocument. Failures are Result
 * messages that say why nothing would be printed.
 */
#include "app/EditorSession.h"
#include "app/PrintJob.h"

#include "GeneratedSchool.h"
#include "ScriptedDialog.h"
#include "TestFiles.h"

#include "model/DateText.h"
#include "model/NameTables.h"
#include "storage/DayFile.h"

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::generated;
using timetable::test::ScriptedDialog;
using timetable::test::TempFolder;

namespace {

const QDate kMonday = test::generatedMonday();

// A generated school open on the timetable page of its Monday.
struct PrintSession {
    TempFolder folder;
    ScriptedDialog dialog;
    // Holds the session taken out of the Result returned by open.
    std::unique_ptr<EditorSession> session;

    PrintSession()
    {
        auto opened = EditorSession::open(generated(folder), dialog, kMonday);
        EXPECT_TRUE(opened.ok()) << opened.message().toStdString();
        session = std::move(*opened);
    }
    // Recomputed on every call, so a change of page or board date made before it is seen.
    PrintWeeks weeks() { return printWeeks(session->context(), session->school()); }
    // No owners by default, which suits the kinds that need none, such as Day and Grid.
    Result<PrintDocument> document(PrintKind kind, const QStringList &owners = {})
    {
        return printDocument(session->context(), session->school(), weeks(), {kind, owners});
    }
};

// One title per table in document order, used to check which owners were printed and in what
// order.
QStringList titlesOf(const PrintDocument &document)
{
    QStringList titles;
    for (const PrintTable &table : document.tables)
        titles << table.title;
    return titles;
}

// Every line of every cell of the document.
QStringList cellLines(const PrintDocument &document)
{
    QStringList lines;
    for (const PrintTable &table : document.tables) {
        for (const PrintRow &row : table.rows) {
            for (const PrintCell &cell : row.cells)
                lines << cell.lines;
        }
    }
    return lines;
}

}  // namespace

// Day is offered only on the timetable page. Grid is offered on both pages, and the three week
// kinds follow in the same order on both.
TEST(PrintJob, TheTimetablePageOffersTheDayAndTheGridPageDoesNot)
{
    const QList<PrintKind> weeks{PrintKind::Classes, PrintKind::Teachers, PrintKind::Rooms};
    EXPECT_EQ(printKinds(Page::Timetable), QList<PrintKind>({PrintKind::Day, PrintKind::Grid}) + weeks);
    EXPECT_EQ(printKinds(Page::Grid), QList<PrintKind>({PrintKind::Grid}) + weeks);
}

// The Day print takes the board from memory: an unsaved edit is printed, the title carries kMonday
// in words, and the first two column heads are the board's first two class headers.
TEST(PrintJob, TheDayIsTheBoardAsItIsWithItsDateInTheTitle)
{
    PrintSession p;
    p.session->board().setSubject(1, 1, QStringLiteral("Астрономия"));  // shown, not saved
    const Result<PrintDocument> day = p.document(PrintKind::Day);
    ASSERT_TRUE(day.ok()) << day.message().toStdString();
    ASSERT_FALSE(day->tables.empty());
    EXPECT_TRUE(day->tables.front().title.contains(dateInWords(kMonday))) << day->tables.front().title.toStdString();
    EXPECT_TRUE(cellLines(*day).contains(QStringLiteral("Астрономия")));
    EXPECT_EQ(day->tables.front().columnHeads.mid(0, 2),
              QStringList({p.session->board().header(1), p.session->board().header(2)}));
}

// Tuesday's file is replaced by text that is not a timetable, and the board is set to Thursday.
// The printed week still runs Monday to Sunday, 07.09.2026 to 13.09.2026, and lists Tuesday as
// refused. Each class gets one table, whose columns have Monday and Wednesday but no Tuesday.
TEST(PrintJob, TheSavedWeekOfTheShownDateTellsItsPeriodAndTheDayItCouldNotRead)
{
    PrintSession p;
    const QDate tuesday = kMonday.addDays(1);
    test::writeBytes(p.folder.file(dayFileName(tuesday)), QByteArray("not a timetable\r\n"));
    p.session->setBoardDate(kMonday.addDays(3));  // any day of the week shows the same week
    const PrintWeeks weeks = p.weeks();
    EXPECT_FALSE(weeks.fromGrid);
    EXPECT_EQ(weeks.period, QStringLiteral("Неделя с 07.09.2026 по 13.09.2026"));
    EXPECT_EQ(weeks.refused, QList<QDate>{tuesday});
    const Result<PrintDocument> classes = p.document(PrintKind::Classes, weeks.classes);
    ASSERT_TRUE(classes.ok()) << classes.message().toStdString();
    ASSERT_EQ(int(classes->tables.size()), p.session->board().classCount());
    const PrintTable &first = classes->tables.front();
    EXPECT_EQ(first.subtitle, weeks.period);
    EXPECT_TRUE(first.columnHeads.contains(gridWeekdayName(1)));
    EXPECT_FALSE(first.columnHeads.contains(gridWeekdayName(2))) << "the unreadable Tuesday has no lessons";
    EXPECT_TRUE(first.columnHeads.contains(gridWeekdayName(3)));
}

// For each week kind, ticking every owner prints one table per owner, titled by owner in the
// week's order. Ticking owners 2 and 0 in reverse with an unknown name in between prints just
// owners 0 and 2. The teacher list is sorted by localeAwareCompare.
TEST(PrintJob, OnlyTheTickedOwnersArePrintedInTheWeeksOrder)
{
    PrintSession p;
    const PrintWeeks weeks = p.weeks();
    struct Case {
        PrintKind kind;
        QString name;
    };
    for (const Case &c : {Case{PrintKind::Classes, QStringLiteral("Расписание классов")},
                          Case{PrintKind::Teachers, QStringLiteral("Расписание учителей")},
                          Case{PrintKind::Rooms, QStringLiteral("Занятость кабинетов")}}) {
        SCOPED_TRACE(c.name.toStdString());
        // At least three owners are needed for the reordered pick below.
        const QStringList owners = weeks.owners(c.kind);
        ASSERT_GE(owners.size(), 3);
        const Result<PrintDocument> every = p.document(c.kind, owners);
        ASSERT_TRUE(every.ok()) << every.message().toStdString();
        EXPECT_EQ(every->name, c.name);
        EXPECT_EQ(titlesOf(*every), owners);
        // Ticked in another order, and one the week does not have: the week's order, known owners only.
        const Result<PrintDocument> two = p.document(c.kind, {owners.at(2), QStringLiteral("Никто"), owners.at(0)});
        ASSERT_TRUE(two.ok());
        EXPECT_EQ(titlesOf(*two), QStringList({owners.at(0), owners.at(2)}));
    }
    const QStringList teachers = weeks.teachers;
    EXPECT_TRUE(std::is_sorted(teachers.begin(), teachers.end(),
                               [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; }));
}

// On the grid page the weeks come from the grid, so there is no period and no subtitle. An unsaved
// board edit on weekday 2 still appears in both the class week and the grid print.
TEST(PrintJob, TheGridPageTakesItsWeeksAndItsGridFromTheGridWithTheShownWeekdayAsOnTheBoard)
{
    PrintSession p;
    p.session->switchPage(Page::Grid);
    p.session->chooseWeekday(2);
    p.session->board().setSubject(1, 1, QStringLiteral("Астрономия"));  // not saved into the grid
    const PrintWeeks weeks = p.weeks();
    EXPECT_TRUE(weeks.fromGrid);
    EXPECT_TRUE(weeks.period.isEmpty());
    const Result<PrintDocument> firstClass = p.document(PrintKind::Classes, {weeks.classes.first()});
    ASSERT_TRUE(firstClass.ok());
    EXPECT_TRUE(cellLines(*firstClass).join('\n').contains(QStringLiteral("Астрономия")));
    EXPECT_TRUE(firstClass->tables.front().subtitle.isEmpty());
    const Result<PrintDocument> grid = p.document(PrintKind::Grid);
    ASSERT_TRUE(grid.ok()) << grid.message().toStdString();
    EXPECT_TRUE(cellLines(*grid).join('\n').contains(QStringLiteral("Астрономия")));
}

// Every case runs on a fresh PrintSession, so one preparation never leaks into the next. A false
// tickAll passes an empty owner list.
TEST(PrintJob, NothingToPrintIsToldInsteadOfAnEmptyDocument)
{
    struct Case {
        const char *what;
        std::function<void(EditorSession &)> prepare;
        PrintKind kind;
        bool tickAll;
        QString message;
    };
    // Clears every weekday of the grid over lessonSlots slots and the board's class count.
    const auto emptyGrid = [](EditorSession &s) {
        for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
            for (int i = 1; i <= s.school().counters.lessonSlots; ++i) {
                for (int j = 1; j <= s.board().classCount(); ++j)
                    s.school().grid.day(weekday).subjects.setCell(i, j, QString());
            }
        }
    };
    const auto emptyBoard = [](EditorSession &s) {
        for (int i = 1; i <= s.board().slotCount(); ++i) {
            for (int j = 1; j <= s.board().classCount(); ++j)
                s.board().setSubject(i, j, QString());
        }
    };
    // On the grid page the board's edits count in the weeks, as the grid-page test shows, so that
    // case clears the board as well as the grid. The week 14 days on, 21.09.2026 to 27.09.2026,
    // has no saved day.
    const std::vector<Case> cases{
        {"an empty grid", emptyGrid, PrintKind::Grid, true, QStringLiteral("Печатать нечего: в сетке нет ни одного урока.")},
        {"the empty grid's weeks",
         [&](EditorSession &s) {
             s.switchPage(Page::Grid);
             emptyGrid(s);
             emptyBoard(s);
         },
         PrintKind::Teachers, true, QStringLiteral("Печатать нечего: в сетке нет ни одного урока.")},
        {"a week without a saved day", [](EditorSession &s) { s.setBoardDate(kMonday.addDays(14)); },
         PrintKind::Classes, true,
         QStringLiteral("Печатать нечего: в расписаниях, сохраненных на неделю с 21.09.2026 по 27.09.2026, нет ни одного урока.")},
        {"no class ticked", [](EditorSession &) {}, PrintKind::Classes, false,
         QStringLiteral("Печатать нечего: не отмечен ни один класс.")},
        {"no teacher ticked", [](EditorSession &) {}, PrintKind::Teachers, false,
         QStringLiteral("Печатать нечего: не отмечен ни один учитель.")},
        {"no room ticked", [](EditorSession &) {}, PrintKind::Rooms, false,
         QStringLiteral("Печатать нечего: не отмечен ни один кабинет.")},
        {"an empty board", emptyBoard, PrintKind::Day, true,
         QStringLiteral("Печатать нечего: на доске нет ни одного урока.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PrintSession p;
        c.prepare(*p.session);
        const PrintWeeks weeks = p.weeks();
        const Result<PrintDocument> document =
            printDocument(p.session->context(), p.session->school(), weeks,
                          {c.kind, c.tickAll ? weeks.owners(c.kind) : QStringList()});
        EXPECT_FALSE(document.ok());
        EXPECT_EQ(document.message().toStdString(), c.message.toStdString());
    }
}
