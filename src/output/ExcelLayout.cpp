/*
 * Lays out the day and grid exports on a SheetModel by writing cells, merging and bordering
 * ranges, and setting row heights and title rows. daySheet writes one or two DayTablePart blocks
 * through DaySheetWriter. The row layout puts one class per column with lessons going down; the
 * column layout puts one class per row with lessons going across. gridSheet does the same for the
 * week, stacking the weekdays that have lessons. Rows and columns count from 1, and a second table
 * starts at the row that secondTableTop returns.
 */
#include "ExcelLayout.h"

#include "model/NameTables.h"

#include <algorithm>

namespace timetable {

namespace {

constexpr CellLook kHeading{.bold = true, .centred = true};
constexpr CellLook kLesson{.centred = true};
constexpr double kShiftTitleHeight = 30;

class DaySheetWriter {
public:
    // Holds references to the day and the sheet, so both must outlive the writer. m_extra is the
    // spacer column or row, which dayTableRows sets to 1 only for a both-shifts table.
    DaySheetWriter(const DayExportData &day, SheetModel &sheet)
        : m_day(day), m_sheet(sheet), m_shiftClasses(day.boundary.firstShiftClasses), m_extra(dayTableRows(day).extra)
    {
    }

    // A part with `top` rows above it.
    void write(const DayTablePart &part, int top)
    {
        if (m_day.options.layout == ClassLayout::InRow)
            writeInRow(part, top);
        else
            writeInColumn(part, top);
    }

private:
    void writeInRow(const DayTablePart &part, int top)
    {
        const int classes = part.lastClass - part.firstClass + 1;
        // A number column, one column per class, and the spacer for a second number column. With
        // 10 classes and 4 in the first shift, that is 10 + 1 + 1 = 12 columns, with the second №
        // at column 4 + 2 = 6 and class 5 at column 7.
        const int width = classes + m_extra + 1;
        const int titleRow = top + 1;
        const int headerRow = top + 2;
        const bool both = part.kind == DayTableKind::BothShifts;
        m_sheet.merge({titleRow, 1, titleRow, width});
        m_sheet.write(titleRow, 1, m_day.title(), {.bold = true, .centred = true, .bordered = true});
        m_sheet.write(headerRow, 1, QStringLiteral("№"), kHeading);
        if (both)
            m_sheet.write(headerRow, m_shiftClasses + 2, QStringLiteral("№"), kHeading);
        for (int j = part.firstClass; j <= part.lastClass; ++j)
            m_sheet.write(headerRow, j + partOffset(m_day, part, j) + 1, m_day.classHeaders.value(j - 1), kHeading);
        for (int n = 1; n <= part.lessonRows; ++n) {
            // Lesson n sits n rows below the heading, and partLesson shifts second-shift classes
            // past the held-back slots.
            const int row = n + headerRow;
            m_sheet.writeNumber(row, 1, n, kHeading);
            if (both)
                m_sheet.writeNumber(row, m_shiftClasses + 2, n, kHeading);
            for (int j = part.firstClass; j <= part.lastClass; ++j)
                m_sheet.write(row, j + partOffset(m_day, part, j) + 1, partLesson(m_day, part, n, j), kLesson);
        }
        // The border runs from the title row to the last lesson row across the full width.
        m_sheet.border({titleRow, 1, part.lessonRows + headerRow, width});
    }

    void writeInColumn(const DayTablePart &part, int top)
    {
        const int classes = part.lastClass - part.firstClass + 1;
        // One column for the class names plus one per lesson.
        const int width = part.lessonRows + 1;
        const int titleRow = top + 1;
        const int headerRow = top + 2;
        const bool both = part.kind == DayTableKind::BothShifts;
        const QString shift = part.kind == DayTableKind::Second ? QStringLiteral("Вторая смена") : QStringLiteral("Первая смена");
        writeShiftTitle(titleRow, width, shift, both);
        if (both)
            writeShiftTitle(top + m_shiftClasses + 3, width, QStringLiteral("Вторая смена"), true);
        m_sheet.write(headerRow, 1, QStringLiteral("№"), kHeading);
        for (int n = 1; n <= part.lessonRows; ++n)
            m_sheet.writeNumber(headerRow, n + 1, n, kHeading);
        for (int j = part.firstClass; j <= part.lastClass; ++j) {
            const int row = j + headerRow + partOffset(m_day, part, j);
            m_sheet.write(row, 1, m_day.classHeaders.value(j - 1), kHeading);
            for (int n = 1; n <= part.lessonRows; ++n)
                m_sheet.write(row, n + 1, partLesson(m_day, part, n, j), kLesson);
        }
        // Title, heading, one row per class, and the spacer row when there is one.
        m_sheet.border({titleRow, 1, classes + 2 + m_extra + top, width});
    }

    void writeShiftTitle(int row, int width, const QString &shift, bool tall)
    {
        // The title is merged across the lesson columns only, starting at column 2, and carries
        // the date and the shift name on two lines; only the titles of a both-shifts table are
        // made taller.
        m_sheet.merge({row, 2, row, width});
        m_sheet.write(row, 2, m_day.title() + QStringLiteral("\r\n") + shift,
                      {.bold = true, .centred = true, .bordered = true});
        if (tall)
            m_sheet.setRowHeight(row, kShiftTitleHeight);
    }

    const DayExportData &m_day;
    SheetModel &m_sheet;
    int m_shiftClasses;
    int m_extra;
};

// The row above the second table: three empty rows under the first table of the row layout;
// a taller first table of the column layout pushes it down to keep that gap.
int secondTableTop(int rowLayoutHeight, int columnLayoutHeight, int gap, ClassLayout layout)
{
    // With 6 lessons and 10 classes, the row layout's first table is 8 rows tall, so the second
    // starts after row 8 + 3 = 11. The column layout's first table is 12 rows tall, so there it
    // starts after row 15.
    const int top = rowLayoutHeight + gap;
    if (layout == ClassLayout::InColumn && columnLayoutHeight > top)
        return columnLayoutHeight + gap;
    return top;
}

}  // namespace

SheetModel daySheet(const DayExportData &day)
{
    SheetModel sheet(day.sheetName());
    sheet.setTitleRows(1, 2);  // the first table's title and its heading
    DaySheetWriter writer(day, sheet);
    const QList<DayTablePart> parts = dayTableParts(day);
    // dayTableParts always returns one or two parts, so first() has a part to give.
    writer.write(parts.first(), 0);
    if (parts.size() > 1) {
        const DayTablePart &first = parts.first();
        const int firstClasses = first.lastClass - first.firstClass + 1;
        writer.write(parts.last(), secondTableTop(first.lessonRows + 2, firstClasses + 2, 3, day.options.layout));
    }
    return sheet;
}

namespace {

void writeWeekdayName(SheetModel &sheet, int weekday, int firstRow, int lastRow)
{
    // Column 1 is merged over the weekday's rows and holds its name turned upward.
    sheet.merge({firstRow, 1, lastRow, 1});
    sheet.write(firstRow, 1, gridWeekdayName(weekday), {.bold = true, .upward = true});
}

void writeGridInRow(SheetModel &sheet, const GridExportData &grid, const GridTablePart &block, int top)
{
    const int headerRow = top + 1;
    for (int j = block.firstClass; j <= block.lastClass; ++j)
        sheet.write(headerRow, j - block.firstClass + 3, grid.classHeaders.value(j - 1), kHeading);
    int row = headerRow + 1;
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        // The block's row count for this weekday; a weekday with none is left out of the sheet
        // altogether.
        const int lessons = block.rows.rows[std::size_t(weekday - 1)];
        if (lessons == 0)
            continue;
        writeWeekdayName(sheet, weekday, row, row + lessons - 1);
        for (int n = 1; n <= lessons; ++n) {
            sheet.writeNumber(row + n - 1, 2, n, kHeading);
            for (int j = block.firstClass; j <= block.lastClass; ++j)
                sheet.write(row + n - 1, j - block.firstClass + 3, grid.lessonText(weekday, block.heldBack + n, j), kLesson);
        }
        row += lessons;
    }
    // The border covers the heading and every lesson row written; the extra 2 columns hold the
    // weekday name and the lesson number.
    sheet.border({headerRow, 1, block.rows.totalRows + headerRow, block.lastClass - block.firstClass + 3});
    sheet.write(headerRow, 2, QStringLiteral("№"), kHeading);
}

void writeGridInColumn(SheetModel &sheet, const GridExportData &grid, const GridTablePart &block, int top)
{
    const int headerRow = top + 1;
    const int classes = block.lastClass - block.firstClass + 1;
    // Every weekday shares the same lesson columns, as many as the weekday that needs the most
    // rows.
    for (int n = 1; n <= block.rows.most; ++n)
        sheet.writeNumber(headerRow, n + 2, n, kHeading);
    int row = headerRow + 1;
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        if (!block.rows.hasLessons[std::size_t(weekday - 1)])
            continue;
        // Each weekday takes one row per class of the block.
        writeWeekdayName(sheet, weekday, row, row + classes - 1);
        for (int j = block.firstClass; j <= block.lastClass; ++j) {
            const int classRow = row + j - block.firstClass;
            sheet.write(classRow, 2, grid.classHeaders.value(j - 1), kHeading);
            for (int n = 1; n <= block.rows.most; ++n)
                sheet.write(classRow, n + 2, grid.lessonText(weekday, block.heldBack + n, j), kLesson);
        }
        row += classes;
    }
    sheet.border({headerRow, 1, block.rows.classRows + headerRow, block.rows.most + 2});
    sheet.write(headerRow, 2, QStringLiteral("№"), kHeading);
}

// A table of the grid with `top` rows above it.
void writeGridBlock(SheetModel &sheet, const GridExportData &grid, const GridTablePart &block, int top)
{
    if (grid.options.layout == ClassLayout::InRow)
        writeGridInRow(sheet, grid, block, top);
    else
        writeGridInColumn(sheet, grid, block, top);
}

}  // namespace

SheetModel gridSheet(const GridExportData &grid)
{
    SheetModel sheet(QStringLiteral("Сетка"));
    sheet.setTitleRows(1, 1);  // the first table's heading
    const QList<GridTablePart> parts = gridTableParts(grid);
    writeGridBlock(sheet, grid, parts.first(), 0);
    if (parts.size() > 1) {
        const WeekdayRows &first = parts.first().rows;
        // The heights are totalRows + 1 for the row layout and classRows + 1 for the column
        // layout, each counting the heading row, and the gap here is 4; for example, 30 lesson
        // rows in the row layout put the second table after row 35.
        writeGridBlock(sheet, grid, parts.last(), secondTableTop(first.totalRows + 1, first.classRows + 1, 4, grid.options.layout));
    }
    return sheet;
}

}  // namespace timetable
