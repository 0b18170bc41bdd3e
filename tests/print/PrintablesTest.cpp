/*
 * Checks the printable tables built from the day export, the lesson grid and the weekly class,
 * room and teacher views by flattening each table to lines of text and comparing those lines with
 * expected lists. `shown` turns one PrintTable into that text form, and `shownTables` does the
 * same for every table of a PrintDocument in order. Each parameterised suite feeds sample data
 * (sampleDay, sampleGrid, sampleWeek) through the matching builder and also checks the document's
 * name, largest point size and tables per page. `changedDay` and `clearSlot` derive the day's edge
 * cases from the sample before it is printed.
 */
#include "ExportSamples.h"

#include "print/Printables.h"

#include <gtest/gtest.h>

#include <functional>

namespace timetable::test {
namespace {

// Every day case expects this sample title as the first line of each table.
const QString T = kSampleTitle;
// This is the last line that `shown` gives for the sample day's notes: the "notes: " prefix and
// the notes joined with "/".
const QString kMemo = QStringLiteral("notes: Дежурный: 5А/Линейка");

// A table as text: its title, its subtitle, the head row, a line per row ("[...]" a band, "#"
// before a shaded cell, a cell's lines joined by "/", empty cells at the end of a row left out)
// and its notes. Every row but a band must have a cell per column.
QStringList shown(const PrintTable &table)
{
    // The subtitle line is kept even when empty, so the head row always sits third. The corner
    // head leads the column heads; for example "№" with 5А, 5Б and 9А gives "№ | 5А | 5Б | 9А".
    QStringList lines{table.title, table.subtitle, (QStringList{table.cornerHead} + table.columnHeads).join(" | ")};
    for (const PrintRow &row : table.rows) {
        // A band row stands for a whole heading line, such as a shift or weekday, so it must carry
        // no cells. The band text is streamed into the failure so it names the row.
        if (row.isBand()) {
            EXPECT_TRUE(row.cells.empty()) << row.band.toStdString();
            lines << QStringLiteral("[") + row.band + QStringLiteral("]");
            continue;
        }
        // A short or long row would shift every later cell under the wrong head, so each non-band
        // row is checked against the column count.
        EXPECT_EQ(row.cells.size(), std::size_t(table.columnHeads.size())) << row.head.toStdString();
        // The row head comes first, so the trimming below can never remove it.
        QStringList cells{row.head};
        for (const PrintCell &cell : row.cells)
            cells << (cell.shaded ? QStringLiteral("#") : QString()) + cell.lines.join(QStringLiteral("/"));
        // Only trailing empty cells are dropped, so a blank cell before a filled one keeps its
        // place. For example, "2", "", "", "Физ" stays "2 |  |  | Физ", while a row of a head and
        // three empty cells shrinks to just "2". A shaded empty cell reads "#", so it is not
        // trimmed.
        while (cells.size() > 1 && cells.last().isEmpty())
            cells.removeLast();
        lines << cells.join(QStringLiteral(" | "));
    }
    // The notes line is added only when the table has notes, so a table without a memo ends at its
    // last row.
    if (!table.notes.isEmpty())
        lines << QStringLiteral("notes: ") + table.notes.join(QStringLiteral("/"));
    return lines;
}

// Gives one text list per table, in the document's order, so a case can expect several tables such
// as the two shifts.
QList<QStringList> shownTables(const PrintDocument &document)
{
    QList<QStringList> tables;
    for (const PrintTable &table : document.tables)
        tables << shown(table);
    return tables;
}

// ---- the day ----

struct DayCase {
    // The description printed for the case by PrintTo.
    const char *what;
    ClassLayout layout;
    bool secondShift;
    // When both shifts are present, this chooses between one shared table and a table per shift.
    bool oneTable;
    // The expected text of every table, in the form `shown` produces.
    QList<QStringList> tables;
};

// Without this overload gtest would print the case as raw bytes; with it, a failing instance is
// named by its description.
void PrintTo(const DayCase &c, std::ostream *out)
{
    *out << c.what;
}

class PrintedDay : public ::testing::TestWithParam<DayCase> {};

TEST_P(PrintedDay, LaysOutTheTablesAsTheExportsDo)
{
    const DayCase &c = GetParam();
    // The day builder takes the whole sample export, so the layout and shift options travel inside
    // the data rather than as separate arguments.
    const PrintDocument document = dayPrintDocument(sampleDay(c.layout, c.secondShift, c.oneTable));
    EXPECT_EQ(document.name, QStringLiteral("Расписание дня"));
    // Every day document is expected at 10 points, with as many tables on a page as fit.
    EXPECT_EQ(document.largestPointSize, 10);
    EXPECT_EQ(document.tablesPerPage, kTablesAsFit);
    EXPECT_EQ(shownTables(document), c.tables);
}

// Row layout, both shifts in one table: 9А gets its own "№" column numbered from 1, and its
// lessons from slots 2 and 3 move up to rows 1 and 2. Row 3 then has only trailing empty cells,
// which leaves "3 | А3/31 | Б3/32 | 3". In the column layout the shifts become band rows instead.
INSTANTIATE_TEST_SUITE_P(
    Print, PrintedDay,
    ::testing::Values(
        DayCase{"row layout, one shift", ClassLayout::InRow, false, true,
                {{T, "", "№ | 5А | 5Б | 9А", "1 | А1/11 | Б1/12 | В1/13", "2 | А2/21 | Б2/22 | В2/23",
                  "3 | А3/31 | Б3/32 | В3/33", kMemo}}},
        DayCase{"row layout, both shifts in one table: the second shift numbered again, its lessons held back",
                ClassLayout::InRow, true, true,
                {{T, "", "№ | 5А | 5Б | № | 9А", "1 | А1/11 | Б1/12 | 1 | В2/23", "2 | А2/21 | Б2/22 | 2 | В3/33",
                  "3 | А3/31 | Б3/32 | 3", kMemo}}},
        DayCase{"row layout, two tables: the memo under the second", ClassLayout::InRow, true, false,
                {{T, "Первая смена", "№ | 5А | 5Б", "1 | А1/11 | Б1/12", "2 | А2/21 | Б2/22", "3 | А3/31 | Б3/32"},
                 {T, "Вторая смена", "№ | 9А", "1 | В2/23", "2 | В3/33", kMemo}}},
        DayCase{"column layout, one shift: classes down, lessons across", ClassLayout::InColumn, false, true,
                {{T, "", "№ | 1 | 2 | 3", "5А | А1/11 | А2/21 | А3/31", "5Б | Б1/12 | Б2/22 | Б3/32",
                  "9А | В1/13 | В2/23 | В3/33", kMemo}}},
        DayCase{"column layout, both shifts in one table: each shift under its band", ClassLayout::InColumn, true, true,
                {{T, "", "№ | 1 | 2 | 3", "[Первая смена]", "5А | А1/11 | А2/21 | А3/31", "5Б | Б1/12 | Б2/22 | Б3/32",
                  "[Вторая смена]", "9А | В2/23 | В3/33", kMemo}}},
        DayCase{"column layout, two tables", ClassLayout::InColumn, true, false,
                {{T, "Первая смена", "№ | 1 | 2 | 3", "5А | А1/11 | А2/21 | А3/31", "5Б | Б1/12 | Б2/22 | Б3/32"},
                 {T, "Вторая смена", "№ | 1 | 2", "9А | В2/23 | В3/33", kMemo}}}));

// The one-shift day with four lesson rows after `change`.
DayExportData changedDay(ClassLayout layout, const std::function<void(DayExportData &)> &change)
{
    DayExportData day = sampleDay(layout, false, true);
    // Raising the first shift's maximum to 4 brings the sample's fourth slot into the table. The
    // unchanged case then shows a fourth row, "4 | А4/41 | Б4/42", whose third cell is trimmed as
    // empty.
    day.firstShiftMaximum = 4;
    change(day);
    return day;
}

// Slots count from 1, so slot 1 is index 0. The slot's subject and room lists are replaced so that
// slot holds no lesson for any class.
void clearSlot(DayExportData &day, int slot)
{
    day.subjects[slot - 1] = QStringList(day.classes());
    day.rooms[slot - 1] = QStringList(day.classes());
}

struct CutCase {
    const char *what;
    ClassLayout layout;
    // Run on the four-slot day before printing, to build each edge case.
    std::function<void(DayExportData &)> change;
    QStringList table;
};

void PrintTo(const CutCase &c, std::ostream *out)
{
    *out << c.what;
}

class PrintedDayEdges : public ::testing::TestWithParam<CutCase> {};

TEST_P(PrintedDayEdges, LeaveOutWhatHoldsNoLesson)
{
    const CutCase &c = GetParam();
    const PrintDocument document = dayPrintDocument(changedDay(c.layout, c.change));
    // ASSERT stops the case before `front()` could be read from an empty table list.
    ASSERT_EQ(document.tables.size(), 1u);
    EXPECT_EQ(shown(document.tables.front()), c.table);
}

INSTANTIATE_TEST_SUITE_P(
    Print, PrintedDayEdges,
    ::testing::Values(
        CutCase{"every row of the export has a lesson", ClassLayout::InRow, [](DayExportData &) {},
                {T, "", "№ | 5А | 5Б | 9А", "1 | А1/11 | Б1/12 | В1/13", "2 | А2/21 | Б2/22 | В2/23",
                 "3 | А3/31 | Б3/32 | В3/33", "4 | А4/41 | Б4/42", kMemo}},
        CutCase{"the empty last rows go", ClassLayout::InRow,
                [](DayExportData &day) {
                    // With the last two slots empty, their rows go entirely, rather than showing
                    // as bare numbers.
                    clearSlot(day, 3);
                    clearSlot(day, 4);
                },
                {T, "", "№ | 5А | 5Б | 9А", "1 | А1/11 | Б1/12 | В1/13", "2 | А2/21 | Б2/22 | В2/23", kMemo}},
        CutCase{"an empty row between lessons stays", ClassLayout::InRow,
                [](DayExportData &day) {
                    // Slot 2 sits between lessons, so its row stays as the bare head "2", while
                    // the trailing slot 4 is dropped.
                    clearSlot(day, 2);
                    clearSlot(day, 4);
                },
                {T, "", "№ | 5А | 5Б | 9А", "1 | А1/11 | Б1/12 | В1/13", "2", "3 | А3/31 | Б3/32 | В3/33", kMemo}},
        CutCase{"a room without a subject is kept", ClassLayout::InRow,
                [](DayExportData &day) {
                    clearSlot(day, 3);
                    clearSlot(day, 4);
                    // Index [2][1] is slot 3 of the second class. A room alone keeps row 3: the
                    // first class's cell shows empty and the third class's cell is trimmed.
                    day.rooms[2][1] = QStringLiteral("32");
                },
                {T, "", "№ | 5А | 5Б | 9А", "1 | А1/11 | Б1/12 | В1/13", "2 | А2/21 | Б2/22 | В2/23", "3 |  | 32",
                 kMemo}},
        CutCase{"the column layout leaves out the empty last columns", ClassLayout::InColumn,
                [](DayExportData &day) {
                    clearSlot(day, 3);
                    clearSlot(day, 4);
                },
                {T, "", "№ | 1 | 2", "5А | А1/11 | А2/21", "5Б | Б1/12 | Б2/22", "9А | В1/13 | В2/23", kMemo}},
        CutCase{"an empty day keeps its heads and its memo", ClassLayout::InRow,
                [](DayExportData &day) {
                    // Clearing all four slots leaves no lesson rows, yet the head row and memo are
                    // still expected.
                    for (int slot = 1; slot <= 4; ++slot)
                        clearSlot(day, slot);
                },
                {T, "", "№ | 5А | 5Б | 9А", kMemo}},
        CutCase{"a second shift without classes prints no table of its own", ClassLayout::InRow,
                [](DayExportData &day) {
                    // Separate shift tables are asked for, but all three classes are counted in
                    // the first shift. Only one table is expected, with an empty subtitle.
                    day.options.secondShift = true;
                    day.options.oneTable = false;
                    day.boundary.firstShiftClasses = 3;
                    day.firstShiftMaximum = 3;
                },
                {T, "", "№ | 5А | 5Б | 9А", "1 | А1/11 | Б1/12 | В1/13", "2 | А2/21 | Б2/22 | В2/23",
                 "3 | А3/31 | Б3/32 | В3/33", kMemo}},
        CutCase{"a day without classes is one table of its title, head and memo", ClassLayout::InRow,
                [](DayExportData &day) {
                    // The classes and every slot's lists are emptied, so the head row is just the
                    // corner "№".
                    day.classHeaders.clear();
                    for (int slot = 1; slot <= 4; ++slot) {
                        day.subjects[slot - 1].clear();
                        day.rooms[slot - 1].clear();
                    }
                },
                {T, "", "№", kMemo}},
        CutCase{"no memo, no notes", ClassLayout::InRow,
                [](DayExportData &day) {
                    // With the memo gone, the notes line disappears. Slot 4 is cleared so the
                    // table ends at row 3.
                    day.memo.clear();
                    clearSlot(day, 4);
                },
                {T, "", "№ | 5А | 5Б | 9А", "1 | А1/11 | Б1/12 | В1/13", "2 | А2/21 | Б2/22 | В2/23",
                 "3 | А3/31 | Б3/32 | В3/33"}}));

// ---- the grid ----

struct GridCase {
    const char *what;
    ClassLayout layout;
    bool secondShift;
    bool oneTable;
    // Whether each lesson's room is printed under its subject, as "Ал/11" in the rooms case.
    bool rooms;
    QList<QStringList> tables;
};

void PrintTo(const GridCase &c, std::ostream *out)
{
    *out << c.what;
}

class PrintedGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(PrintedGrid, HasAWeekdayBandAndItsLessonsForEveryWeekdayWithLessons)
{
    const GridCase &c = GetParam();
    // The grid builder gets a fourth flag for rooms; the day builder has none.
    const PrintDocument document = gridPrintDocument(sampleGrid(c.layout, c.secondShift, c.oneTable, c.rooms));
    EXPECT_EQ(document.name, QStringLiteral("Сетка"));
    // The grid uses the same 10-point size and table packing as the day.
    EXPECT_EQ(document.largestPointSize, 10);
    EXPECT_EQ(document.tablesPerPage, kTablesAsFit);
    EXPECT_EQ(shownTables(document), c.tables);
}

// Only weekdays that have lessons get a band; here that is Monday and Wednesday. The 9А lessons on
// Wednesday keep two empty cells before them, because only trailing cells are trimmed.
const QStringList kWholeGrid{"Сетка",        "",    "№ | 5А | 5Б | 9А", "[Понедельник]", "1 | Ал | Гео", "2 | Би | Ист",
                             "3 | Хи",       "[Среда]", "1 | Муз",   "2 |  |  | Физ", "3 |  |  | Лит"};

// The column layout and the one-table two-shift case both expect the whole grid unchanged. With
// two tables, the second shift's rows are renumbered from 1, so the whole grid's "2 |  |  | Физ"
// becomes "1 | Физ".
INSTANTIATE_TEST_SUITE_P(
    Print, PrintedGrid,
    ::testing::Values(
        GridCase{"one table without rooms", ClassLayout::InRow, false, true, false, {kWholeGrid}},
        GridCase{"rooms under the subjects", ClassLayout::InRow, false, true, true,
                 {{"Сетка", "", "№ | 5А | 5Б | 9А", "[Понедельник]", "1 | Ал/11 | Гео", "2 | Би | Ист", "3 | Хи",
                   "[Среда]", "1 | Муз", "2 |  |  | Физ", "3 |  |  | Лит"}}},
        GridCase{"the column layout still prints the classes across", ClassLayout::InColumn, false, true, false,
                 {kWholeGrid}},
        GridCase{"both shifts in one table", ClassLayout::InRow, true, true, false, {kWholeGrid}},
        GridCase{"two tables: the second shift's lessons counted from its first", ClassLayout::InRow, true, false,
                 false,
                 {{"Сетка", "Первая смена", "№ | 5А | 5Б", "[Понедельник]", "1 | Ал | Гео", "2 | Би | Ист", "3 | Хи",
                   "[Среда]", "1 | Муз"},
                  {"Сетка", "Вторая смена", "№ | 9А", "[Среда]", "1 | Физ", "2 | Лит"}}}));

// Asking for two tables while all three classes are in the first shift falls back to the single
// whole-grid table, whose subtitle is empty.
TEST(PrintedGrid, ASecondShiftWithoutClassesPrintsNoTableOfItsOwn)
{
    GridExportData grid = sampleGrid(ClassLayout::InRow, true, false);
    grid.boundary.firstShiftClasses = 3;
    EXPECT_EQ(shownTables(gridPrintDocument(grid)), QList<QStringList>{kWholeGrid});
}

// ---- the weeks ----

const QString kPeriod = QStringLiteral("Неделя с 02.09.2024 по 08.09.2024");

// Monday and Wednesday of two classes in a day of six slots, the last lesson in slot 3.
WeekOfLessons sampleWeek()
{
    WeekOfLessons week;
    // These weekday numbers become the column heads "Понедельник" and "Среда" in the expected
    // tables.
    week.weekdays = {1, 3};
    week.slots = 6;
    week.classNames = {QStringLiteral("5А"), QStringLiteral("5Б")};
    // As the expected tables bear out, each lesson reads as weekday, slot, class number from 1,
    // subject, room and teacher. For example, {3, 3, 2, "Физика", ...} is 5Б on Wednesday in slot
    // 3.
    week.lessons = {
        {1, 1, 1, QStringLiteral("Алгебра"), QStringLiteral("12"), QStringLiteral("Иванов")},
        {3, 3, 2, QStringLiteral("Физика"), QStringLiteral("14"), QStringLiteral("Иванов")},
        {1, 2, 2, QStringLiteral("Химия"), QString(), QStringLiteral("Петров")},
    };
    return week;
}

TEST(PrintedWeeks, ATeachersWeekIsAPageOfItsOwnWithFreeSlotsShadedUpToItsLastLesson)
{
    TeacherAvailability availability;
    // The arguments are weekday then slot, so this marks Wednesday slot 2. That slot falls inside
    // the teacher's lessons and shows as the shaded "#" in row 2.
    availability.setAvailable(QStringLiteral("Иванов"), 3, 2, false);  // inside the lessons: shown
    // Wednesday slot 5 comes after this teacher's last lesson in slot 3. The table stops at row 3,
    // so this mark never appears.
    availability.setAvailable(QStringLiteral("Иванов"), 3, 5, false);  // after the last lesson: left out
    availability.setAvailable(QStringLiteral("Петров"), 1, 1, false);
    // The period becomes every teacher table's subtitle.
    const PrintDocument document = teachersPrintDocument(teacherWeekTables(sampleWeek(), availability), kPeriod);
    EXPECT_EQ(document.name, QStringLiteral("Расписание учителей"));
    // Each teacher table gets a page of its own, at a larger 14-point size than the day and grid.
    // A lesson without a room, such as "5Б/Химия", simply leaves the room line out.
    EXPECT_EQ(document.tablesPerPage, 1);
    EXPECT_EQ(document.largestPointSize, 14);
    EXPECT_EQ(shownTables(document),
              (QList<QStringList>{{"Иванов", kPeriod, "Урок | Понедельник | Среда", "1 | 5А/Алгебра/12", "2 |  | #",
                                   "3 |  | 5Б/Физика/14"},
                                  {"Петров", kPeriod, "Урок | Понедельник | Среда", "1 | #", "2 | 5Б/Химия"}}));
}

struct WeekCase {
    const char *what;
    // The document and table builders are held as functions, so classes and rooms share one test
    // body.
    std::function<PrintDocument(const std::vector<WeekTable> &, const QString &)> document;
    std::function<std::vector<WeekTable>(const WeekOfLessons &)> tables;
    QString name;
    int tablesPerPage;
    QList<QStringList> shownTables;
};

void PrintTo(const WeekCase &c, std::ostream *out)
{
    *out << c.what;
}

class PrintedWeekTables : public ::testing::TestWithParam<WeekCase> {};

TEST_P(PrintedWeekTables, HaveTheWeekdaysAcrossAndTheSlotsDown)
{
    const WeekCase &c = GetParam();
    // An empty period gives each table an empty subtitle line.
    const PrintDocument document = c.document(c.tables(sampleWeek()), QString());
    EXPECT_EQ(document.name, c.name);
    EXPECT_EQ(document.tablesPerPage, c.tablesPerPage);
    EXPECT_EQ(document.largestPointSize, 14);
    EXPECT_EQ(shownTables(document), c.shownTables);
}

// Both views put two tables on a page. The 12 and 14 room tables appear, but the lesson with no
// room adds no room table. 5Б's table keeps row 1 as a bare "1" because its lessons start later.
INSTANTIATE_TEST_SUITE_P(
    Print, PrintedWeekTables,
    ::testing::Values(
        WeekCase{"classes, the grid's week without a period", classesPrintDocument, classWeekTables,
                 "Расписание классов", 2,
                 {{"5А", "", "Урок | Понедельник | Среда", "1 | Алгебра/12/Иванов"},
                  {"5Б", "", "Урок | Понедельник | Среда", "1", "2 | Химия/Петров", "3 |  | Физика/14/Иванов"}}},
        WeekCase{"rooms", roomsPrintDocument, roomWeekTables, "Занятость кабинетов", 2,
                 {{"Кабинет 12", "", "Урок | Понедельник | Среда", "1 | 5А/Алгебра/Иванов"},
                  {"Кабинет 14", "", "Урок | Понедельник | Среда", "1", "2", "3 |  | 5Б/Физика/Иванов"}}}));

}  // namespace
}  // namespace timetable::test
