/*
 * Turns export data into Word document models made of tables. The day export builds one table per
 * DayTablePart through DayTableWriter, with classes laid out either across (a column per class,
 * lesson numbers down) or down (a row per class, lesson numbers across). The grid export builds
 * one table per GridTablePart, and each used weekday gets a block of rows with its name merged
 * down column 1. Both documents take their portrait flag from the options. Tables are filled only
 * through WordTable's write and merge calls, which keep anything outside the table from reaching
 * its cells.
 */
#include "WordLayout.h"

#include "model/NameTables.h"

#include <algorithm>

namespace timetable {

namespace {

// Point sizes: 11 for day table text, 8 for grid text, 14 for day titles and 12 for the upward
// weekday names.
constexpr int kDayFontSize = 11;
constexpr int kGridFontSize = 8;
constexpr int kTitleSize = 14;
constexpr int kWeekdaySize = 12;

class DayTableWriter {
public:
    // m_shiftClasses is the number of first-shift classes. It places the second shift's number
    // column or title in a BothShifts part.
    explicit DayTableWriter(const DayExportData &day) : m_day(day), m_shiftClasses(day.boundary.firstShiftClasses) {}

    WordTable make(const DayTablePart &part) const
    {
        const int classes = part.lastClass - part.firstClass + 1;
        // A part with both shifts needs one more line for the second shift: a second "№" column
        // when classes run across, a second title row when they run down.
        const int extra = part.kind == DayTableKind::BothShifts ? 1 : 0;
        const bool inRow = m_day.options.layout == ClassLayout::InRow;
        // Across: title row, header row, lesson rows and memo row, by a "№" column plus one column
        // per class. Down: title, header, one row per class and memo, by one number column plus
        // one column per lesson.
        WordTable table = inRow ? WordTable(part.lessonRows + 3, classes + 1 + extra, kDayFontSize)
                                : WordTable(classes + 3 + extra, part.lessonRows + 1, kDayFontSize);
        if (inRow)
            fillInRow(table, part);
        else
            fillInColumn(table, part);
        return table;
    }

private:
    void fillInRow(WordTable &table, const DayTablePart &part) const
    {
        const bool both = part.kind == DayTableKind::BothShifts;
        const int memoRow = part.lessonRows + 3;
        // The title row and the memo row each span the whole width.
        table.mergeAcross(1, 1, table.columns());
        table.mergeAcross(memoRow, 1, table.columns());
        table.write(1, 1, m_day.title(), true, kTitleSize);
        table.write(2, 1, QStringLiteral("№"), true);
        if (both)
            table.write(2, m_shiftClasses + 2, QStringLiteral("№"), true);
        table.write(memoRow, 1, m_day.memo, false);
        for (int i = 1; i <= part.lessonRows; ++i) {
            // Lesson numbers go into the first number column and, with both shifts, into the
            // second too.
            table.write(i + 2, 1, QString::number(i), true);
            if (both)
                table.write(i + 2, m_shiftClasses + 2, QString::number(i), true);
        }
        for (int q = part.firstClass; q <= part.lastClass; ++q) {
            // The class column is q + 1 plus whatever partOffset adds for this part and class.
            const int column = q + 1 + partOffset(m_day, part, q);
            table.write(2, column, m_day.classHeaders.value(q - 1), true);
            for (int i = 1; i <= part.lessonRows; ++i)
                table.write(i + 2, column, partLesson(m_day, part, i, q), false);
        }
    }

    void fillInColumn(WordTable &table, const DayTablePart &part) const
    {
        const bool both = part.kind == DayTableKind::BothShifts;
        // With classes down, the memo row is the table's last row.
        const int memoRow = table.rows();
        table.mergeAcross(1, 1, table.columns());
        table.mergeAcross(memoRow, 1, table.columns());
        // With both shifts, the title gets a second paragraph naming the first shift. CR LF is how
        // a cell starts a new paragraph.
        table.write(1, 1, m_day.title() + (both ? QStringLiteral("\r\nПервая смена") : QString()), true, kTitleSize);
        table.write(2, 1, QStringLiteral("№"), true);
        if (both) {
            // Rows 1 and 2 are the title and the number header, and the first shift's classes take
            // the next m_shiftClasses rows. The second shift's title row is therefore
            // m_shiftClasses + 3.
            const int secondTitle = m_shiftClasses + 3;
            table.mergeAcross(secondTitle, 1, table.columns());
            table.write(secondTitle, 1, m_day.title() + QStringLiteral("\r\nВторая смена"), true, kTitleSize);
        }
        table.write(memoRow, 1, m_day.memo, false);
        // Lesson numbers run across row 2, starting in column 2.
        for (int r = 1; r <= part.lessonRows; ++r)
            table.write(2, r + 1, QString::number(r), true);
        for (int q = part.firstClass; q <= part.lastClass; ++q) {
            // The class row is q + 2 plus whatever partOffset adds for this part and class.
            const int row = q + 2 + partOffset(m_day, part, q);
            table.write(row, 1, m_day.classHeaders.value(q - 1), true);
            for (int r = 1; r <= part.lessonRows; ++r)
                table.write(row, r + 1, partLesson(m_day, part, r, q), false);
        }
    }

    const DayExportData &m_day;
    int m_shiftClasses;
};

}  // namespace

WordDocumentModel dayDocument(const DayExportData &day)
{
    WordDocumentModel document;
    document.portrait = day.options.portrait;
    // One writer serves every part that dayTableParts returns, in that order, and each part
    // becomes one table.
    const DayTableWriter writer(day);
    for (const DayTablePart &part : dayTableParts(day))
        document.tables << writer.make(part);
    return document;
}

namespace {

void writeWeekday(WordTable &table, int weekday, int firstRow, int lastRow)
{
    // A weekday with a single row is not merged, because mergeDown ignores a run of one row.
    table.mergeDown(1, firstRow, lastRow);
    table.write(firstRow, 1, gridWeekdayName(weekday), true, kWeekdaySize);
    // Set after writing, because write changes only the text, bold and size of the cell.
    table.cell(firstRow, 1).upward = true;
}

WordTable gridTableInRow(const GridExportData &grid, const GridTablePart &place)
{
    // One header row above totalRows lesson rows, with a day column and a number column before the
    // part's classes.
    WordTable table(place.rows.totalRows + 1, place.lastClass - place.firstClass + 3, kGridFontSize);
    table.write(1, 1, QStringLiteral("День"), true);
    table.write(1, 2, QStringLiteral("№"), true);
    for (int p = place.firstClass; p <= place.lastClass; ++p)
        table.write(1, p - place.firstClass + 3, grid.classHeaders.value(p - 1), true);
    int row = 2;
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        // The number of rows this part gives the weekday. A weekday with zero rows is left out of
        // the table.
        const int lessons = place.rows.rows[std::size_t(weekday - 1)];
        if (lessons == 0)
            continue;
        writeWeekday(table, weekday, row, row + lessons - 1);
        for (int n = 1; n <= lessons; ++n) {
            // Numbers restart at 1 for every weekday, while the text is that of lesson
            // place.heldBack + n.
            table.write(row + n - 1, 2, QString::number(n), true);
            for (int p = place.firstClass; p <= place.lastClass; ++p)
                table.write(row + n - 1, p - place.firstClass + 3, grid.lessonText(weekday, place.heldBack + n, p), false);
        }
        // The next weekday's block starts right below this one.
        row += lessons;
    }
    return table;
}

WordTable gridTableInColumn(const GridExportData &grid, const GridTablePart &place)
{
    const int classes = place.lastClass - place.firstClass + 1;
    // One header row above classRows rows. The columns are day, class, and one per lesson up to
    // place.rows.most.
    WordTable table(place.rows.classRows + 1, place.rows.most + 2, kGridFontSize);
    table.write(1, 1, QStringLiteral("День"), true);
    table.write(1, 2, QStringLiteral("№"), true);
    for (int c = 3; c <= place.rows.most + 2; ++c)
        table.write(1, c, QString::number(c - 2), true);
    int row = 2;
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        // A weekday without lessons in this part gets no rows at all.
        if (!place.rows.hasLessons[std::size_t(weekday - 1)])
            continue;
        // Each used weekday takes one row per class of the part, with its name merged down over
        // all of them.
        writeWeekday(table, weekday, row, row + classes - 1);
        for (int p = place.firstClass; p <= place.lastClass; ++p) {
            const int classRow = row + p - place.firstClass;
            table.write(classRow, 2, grid.classHeaders.value(p - 1), true);
            for (int n = 1; n <= place.rows.most; ++n)
                table.write(classRow, n + 2, grid.lessonText(weekday, place.heldBack + n, p), false);
        }
        row += classes;
    }
    return table;
}

WordTable gridTable(const GridExportData &grid, const GridTablePart &place)
{
    // The grid's layout option picks the table shape for every part.
    return grid.options.layout == ClassLayout::InRow ? gridTableInRow(grid, place) : gridTableInColumn(grid, place);
}

}  // namespace

WordDocumentModel gridDocument(const GridExportData &grid)
{
    WordDocumentModel document;
    document.portrait = grid.options.portrait;
    // gridTableParts decides how many tables there are. Each part becomes one table, in order.
    for (const GridTablePart &part : gridTableParts(grid))
        document.tables << gridTable(grid, part);
    return document;
}

}  // namespace timetable
