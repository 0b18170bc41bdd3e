/*
 * Tests the teacher's weekly view: teacherWeek picks from a WeekGrid the lessons whose class and
 * subject appear in the teacher's load row, formatting each as "Subject ( class )".
 * markUnavailableSlots then overwrites cells with the unavailable mark for a lesson being moved,
 * moveTitle words the move question, and copiedTeacherWeek renders the week as HTML and
 * tab-separated text. The grid and load table built here are shared by the first two tests.
 */
#include "output/TeacherWeek.h"

#include <gtest/gtest.h>

#include <array>
#include <tuple>

namespace timetable::test {
namespace {

const QStringList kHeaders{"5А", "6Б"};
constexpr int kSlots = 3;

// Петрова teaches algebra in both classes and geometry in 5А; Иванов physics in both. A second
// load row of Иванов, with chemistry, is not his: a teacher's load is the first row of the name.
ReferenceData school()
{
    ReferenceData reference;
    // Columns after the third hold one \r-terminated subject list per class header, in kHeaders
    // order.
    reference.loadTable.appendRow({"1", "Петрова А.Б.", "", "Алгебра\rГеометрия\r", "Алгебра\r"});
    reference.loadTable.appendRow({"2", "Иванов В.Г.", "", "Физика\r", "Физика\r"});
    reference.loadTable.appendRow({"3", "Иванов В.Г.", "", "Химия\r", "Химия\r"});
    return reference;
}

// Lessons as (weekday, slot, class column, subject).
using Lesson = std::tuple<int, int, int, const char *>;

// Rows run through slot kSlots + 1 and columns through the last header, so the slot-4 lesson fits
// in the grid yet lies past kSlots and must not appear in any teacher's week.
WeekGrid grid()
{
    WeekGrid grid;
    grid.resizeAll(kSlots + 2, int(kHeaders.size()) + 1);
    const Lesson lessons[] = {
        {1, 1, 1, "Алгебра"}, {1, 1, 2, "Алгебра"},        // two classes at one time
        {1, 2, 1, "Физика"},  {1, 2, 2, "Геометрия"},      // geometry is Петрова's in 5А only
        {1, 3, 1, "Химия"},                                // in Иванов's second row
        {1, 4, 1, "Алгебра"},                              // past the lesson slots
        {2, 1, 1, "Музыка"},  {2, 2, 1, "Русский язык"}, {2, 2, 2, "Физика"},
        {3, 1, 2, "Физика"},
        {7, 3, 1, "Геометрия"},
    };
    for (const auto &[weekday, slot, column, subject] : lessons)
        grid.day(weekday).subjects.setCell(slot, column, QString::fromUtf8(subject));
    return grid;
}

// Cells as (weekday, slot, text); every other cell of the week is empty.
using Cell = std::tuple<int, int, QString>;

// Weekday and slot are 1-based, so (1, 1, text) fills week[0][0]; every unlisted cell stays an
// empty string.
std::array<QStringList, 7> weekOf(const QList<Cell> &cells)
{
    std::array<QStringList, 7> week;
    week.fill(QStringList(kSlots));
    for (const auto &[weekday, slot, text] : cells)
        week[std::size_t(weekday - 1)][slot - 1] = text;
    return week;
}

void expectCells(const TeacherWeek &week, const QList<Cell> &cells)
{
    const std::array<QStringList, 7> expected = weekOf(cells);
    for (int weekday = 1; weekday <= 7; ++weekday)
        EXPECT_EQ(week.cells[std::size_t(weekday - 1)], expected[std::size_t(weekday - 1)]) << "weekday " << weekday;
}

// Two lessons in one slot share a cell, joined by \r.
const QString kTwoAlgebras = QStringLiteral("Алгебра ( 5А )\rАлгебра ( 6Б )");

TEST(TeacherWeek, ListsTheLessonsOfTheTeachersOwnLoad)
{
    const struct {
        QString teacher;
        QList<Cell> cells;
        // For Петрова the maximum is 2, from the Monday slot-1 cell holding both algebra lessons.
        int mostEntries;
    } cases[] = {
        {QStringLiteral("Петрова А.Б."), {{1, 1, kTwoAlgebras}, {7, 3, "Геометрия ( 5А )"}}, 2},
        {QStringLiteral("Иванов В.Г."), {{1, 2, "Физика ( 5А )"}, {2, 2, "Физика ( 6Б )"}, {3, 1, "Физика ( 6Б )"}}, 1},
        // A name without a load row takes the first row's load.
        {QStringLiteral("Сидоров Д.Е."), {{1, 1, kTwoAlgebras}, {7, 3, "Геометрия ( 5А )"}}, 2},
    };
    const WeekGrid lessons = grid();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.teacher.toStdString());
        const TeacherWeek week = teacherWeek(lessons, school(), kHeaders, kSlots, c.teacher);
        EXPECT_EQ(week.teacher, c.teacher);
        EXPECT_EQ(week.lessonSlots, kSlots);
        expectCells(week, c.cells);
        EXPECT_EQ(week.mostEntries(), c.mostEntries);
    }
}

// The mark goes on every slot of the shown weekday and on slots where the chosen class has a
// lesson but the teacher does not; where both have lessons, or only the teacher does, the
// teacher's cell is kept.
TEST(TeacherWeek, MovingMarksTheShownWeekdayAndWhereOnlyTheClassIsBusy)
{
    const QString x = kUnavailable;
    // Asserting the mark's text lets the cases below compare literal cells.
    ASSERT_EQ(x, QStringLiteral("✕"));
    const struct {
        int shownWeekday;
        int classColumn;
        QList<Cell> cells;
    } cases[] = {
        {1, 1, {{1, 1, x}, {1, 2, x}, {1, 3, x},                       // the shown weekday, lessons or not
                {2, 1, x}, {2, 2, "Физика ( 6Б )"},                     // both busy: kept
                {3, 1, "Физика ( 6Б )"},                                // the class free: kept
                {7, 3, x}}},
        {3, 2, {{1, 1, x}, {1, 2, "Физика ( 5А )"},
                {2, 2, "Физика ( 6Б )"},
                {3, 1, x}, {3, 2, x}, {3, 3, x}}},
    };
    const WeekGrid lessons = grid();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.classColumn);
        TeacherWeek week = teacherWeek(lessons, school(), kHeaders, kSlots, QStringLiteral("Иванов В.Г."));
        markUnavailableSlots(week, lessons, c.shownWeekday, c.classColumn);
        expectCells(week, c.cells);
    }
}

TEST(TeacherWeek, TheMoveTitleNamesTheSubjectInCapitals)
{
    // Only the subject is upper-cased; the class name keeps its case, as "10б" shows.
    EXPECT_EQ(moveTitle(QStringLiteral("Алгебра"), QStringLiteral("5А")),
              QStringLiteral("На какой день перенести АЛГЕБРА для 5А класса ?"));
    EXPECT_EQ(moveTitle(QStringLiteral("Русский язык"), QStringLiteral("10б")),
              QStringLiteral("На какой день перенести РУССКИЙ ЯЗЫК для 10б класса ?"));
}

TEST(TeacherWeek, CopiesAsATableOfLessonsAndWeekdays)
{
    TeacherWeek week;
    week.teacher = QStringLiteral("Петрова <ст.>");
    week.lessonSlots = 2;
    week.cells.fill(QStringList(2));
    week.cells[0][0] = kTwoAlgebras;
    week.cells[6][1] = QStringLiteral("Физика <углубл.> ( 5А )");

    const CopiedTable copied = copiedTeacherWeek(week);
    // Angle brackets in the teacher and cell text are escaped, and the \r between two lessons
    // becomes <br>.
    EXPECT_EQ(copied.html,
              QStringLiteral("<b>Учитель Петрова &lt;ст.&gt;<br><table border=\"1\" style=\"border-collapse: collapse;\"></b><br>"
                             "<tr><td><b>№</b></td><td><b>Понедельник</b></td><td><b>Вторник</b></td><td><b>Среда</b></td>"
                             "<td><b>Четверг</b></td><td><b>Пятница</b></td><td><b>Суббота</b></td><td><b>Воскресенье</b></td></tr>"
                             "<tr><td><b>1</b></td><td>Алгебра ( 5А )<br>Алгебра ( 6Б )</td>"
                             "<td></td><td></td><td></td><td></td><td></td><td></td></tr>"
                             "<tr><td><b>2</b></td><td></td><td></td><td></td><td></td><td></td><td></td>"
                             "<td>Физика &lt;углубл.&gt; ( 5А )</td></tr>"
                             "</table>"));
    // In plain text the same \r becomes a space, rows end with \r\n, and the last row has no line
    // ending.
    EXPECT_EQ(copied.plainText,
              QStringLiteral("Учитель Петрова <ст.>\r\n"
                             "№\tПонедельник\tВторник\tСреда\tЧетверг\tПятница\tСуббота\tВоскресенье\r\n"
                             "1\tАлгебра ( 5А ) Алгебра ( 6Б )\t\t\t\t\t\t\r\n"
                             "2\t\t\t\t\t\t\tФизика <углубл.> ( 5А )"));
}

}  // namespace
}  // namespace timetable::test
