#include "ExcelLayout.h"

#include "model/NameTables.h"

#include <algorithm>

namespace timetable {

namespace {

constexpr CellLook kHeading{.bold = true, .centred = true};
constexpr CellLook kLesson{.centred = true};
constexpr double kShiftTitleHeight = 30;

// Which table of the day a block is: the only one (or the first of two), both shifts in one,
// or the second of two.
enum class DayBlock { Only, BothShifts, Second };

struct DayBlockPlace {
    int firstClass = 1;
    int lastClass = 0;
    int lessonRows = 0;
    int top = 0;  // the rows above the block
    DayBlock kind = DayBlock::Only;
};

class DaySheetWriter {
public:
    DaySheetWriter(const DayExportData &day, SheetModel &sheet)
        : m_day(day), m_sheet(sheet), m_shiftClasses(day.boundary.firstShiftClasses),
          m_heldBack(day.boundary.heldBackSlots), m_extra(dayTableRows(day).extra)
    {
    }

    void write(const DayBlockPlace &block)
    {
        if (m_day.options.layout == ClassLayout::InRow)
            writeInRow(block);
        else
            writeInColumn(block);
    }

private:
    bool secondShiftClass(const DayBlockPlace &block, int classColumn) const
    {
        return block.kind == DayBlock::Second || (block.kind == DayBlock::BothShifts && classColumn > m_shiftClasses);
    }
    int lessonShift(const DayBlockPlace &block, int classColumn) const
    {
        return secondShiftClass(block, classColumn) ? m_heldBack : 0;
    }
    // Lesson n of a class, empty beyond the board's slots.
    QString lesson(const DayBlockPlace &block, int n, int classColumn) const
    {
        return m_day.lessonText(n + lessonShift(block, classColumn), classColumn);
    }
    // Where a class stands, across (row layout) or down (column layout), from the block's start.
    int classOffset(const DayBlockPlace &block, int classColumn) const
    {
        if (block.kind == DayBlock::Second)
            return -m_shiftClasses;
        return block.kind == DayBlock::BothShifts && classColumn > m_shiftClasses ? m_extra : 0;
    }

    void writeInRow(const DayBlockPlace &block)
    {
        const int classes = block.lastClass - block.firstClass + 1;
        const int width = classes + m_extra + 1;
        const int titleRow = block.top + 1;
        const int headerRow = block.top + 2;
        m_sheet.merge({titleRow, 1, titleRow, width});
        m_sheet.write(titleRow, 1, m_day.title(), {.bold = true, .centred = true, .bordered = true});
        m_sheet.write(headerRow, 1, QStringLiteral("№"), kHeading);
        if (block.kind == DayBlock::BothShifts)
            m_sheet.write(headerRow, m_shiftClasses + 2, QStringLiteral("№"), kHeading);
        for (int j = block.firstClass; j <= block.lastClass; ++j)
            m_sheet.write(headerRow, j + classOffset(block, j) + 1, m_day.classHeaders.value(j - 1), kHeading);
        for (int n = 1; n <= block.lessonRows; ++n) {
            const int row = n + headerRow;
            m_sheet.writeNumber(row, 1, n, kHeading);
            if (block.kind == DayBlock::BothShifts)
                m_sheet.writeNumber(row, m_shiftClasses + 2, n, kHeading);
            for (int j = block.firstClass; j <= block.lastClass; ++j)
                m_sheet.write(row, j + classOffset(block, j) + 1, lesson(block, n, j), kLesson);
        }
        m_sheet.border({titleRow, 1, block.lessonRows + headerRow, width});
    }

    void writeInColumn(const DayBlockPlace &block)
    {
        const int classes = block.lastClass - block.firstClass + 1;
        const int width = block.lessonRows + 1;
        const int titleRow = block.top + 1;
        const int headerRow = block.top + 2;
        const QString shift = block.kind == DayBlock::Second ? QStringLiteral("Вторая смена") : QStringLiteral("Первая смена");
        writeShiftTitle(titleRow, width, shift, block.kind == DayBlock::BothShifts);
        if (block.kind == DayBlock::BothShifts)
            writeShiftTitle(block.top + m_shiftClasses + 3, width, QStringLiteral("Вторая смена"), true);
        m_sheet.write(headerRow, 1, QStringLiteral("№"), kHeading);
        for (int n = 1; n <= block.lessonRows; ++n)
            m_sheet.writeNumber(headerRow, n + 1, n, kHeading);
        for (int j = block.firstClass; j <= block.lastClass; ++j) {
            const int row = j + headerRow + classOffset(block, j);
            m_sheet.write(row, 1, m_day.classHeaders.value(j - 1), kHeading);
            for (int n = 1; n <= block.lessonRows; ++n)
                m_sheet.write(row, n + 1, lesson(block, n, j), kLesson);
        }
        m_sheet.border({titleRow, 1, classes + 2 + m_extra + block.top, width});
    }

    void writeShiftTitle(int row, int width, const QString &shift, bool tall)
    {
        m_sheet.merge({row, 2, row, width});
        m_sheet.write(row, 2, m_day.title() + QStringLiteral("\r\n") + shift,
                      {.bold = true, .centred = true, .bordered = true});
        if (tall)
            m_sheet.setRowHeight(row, kShiftTitleHeight);
    }

    const DayExportData &m_day;
    SheetModel &m_sheet;
    int m_shiftClasses;
    int m_heldBack;
    int m_extra;
};

// The row above the second table: three empty rows under the first table of the row layout;
// a taller first table of the column layout pushes it down to keep that gap.
int secondTableTop(int rowLayoutHeight, int columnLayoutHeight, int gap, ClassLayout layout)
{
    const int top = rowLayoutHeight + gap;
    if (layout == ClassLayout::InColumn && columnLayoutHeight > top)
        return columnLayoutHeight + gap;
    return top;
}

}  // namespace

SheetModel daySheet(const DayExportData &day)
{
    SheetModel sheet(day.sheetName());
    DaySheetWriter writer(day, sheet);
    const DayTableRows rows = dayTableRows(day);
    const int classes = day.classes();
    if (!secondShiftInForce(day.options, day.boundary)) {
        writer.write({1, classes, rows.first, 0, DayBlock::Only});
    } else if (day.options.oneTable) {
        writer.write({1, classes, rows.first, 0, DayBlock::BothShifts});
    } else {
        const int shiftClasses = std::min(day.boundary.firstShiftClasses, classes);
        writer.write({1, shiftClasses, rows.first, 0, DayBlock::Only});
        const int top = secondTableTop(rows.first + 2, shiftClasses + 2, 3, day.options.layout);
        writer.write({shiftClasses + 1, classes, rows.second, top, DayBlock::Second});
    }
    return sheet;
}

namespace {

struct GridBlockPlace {
    int firstClass = 1;
    int lastClass = 0;
    int heldBack = 0;  // lesson n of the block is slot heldBack + n
    int top = 0;       // the rows above the block
    WeekdayRows rows;
};

void writeWeekdayName(SheetModel &sheet, int weekday, int firstRow, int lastRow)
{
    sheet.merge({firstRow, 1, lastRow, 1});
    sheet.write(firstRow, 1, gridWeekdayName(weekday), {.bold = true, .upward = true});
}

void writeGridInRow(SheetModel &sheet, const GridExportData &grid, const GridBlockPlace &block)
{
    const int headerRow = block.top + 1;
    for (int j = block.firstClass; j <= block.lastClass; ++j)
        sheet.write(headerRow, j - block.firstClass + 3, grid.classHeaders.value(j - 1), kHeading);
    int row = headerRow + 1;
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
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
    sheet.border({headerRow, 1, block.rows.totalRows + headerRow, block.lastClass - block.firstClass + 3});
    sheet.write(headerRow, 2, QStringLiteral("№"), kHeading);
}

void writeGridInColumn(SheetModel &sheet, const GridExportData &grid, const GridBlockPlace &block)
{
    const int headerRow = block.top + 1;
    const int classes = block.lastClass - block.firstClass + 1;
    for (int n = 1; n <= block.rows.most; ++n)
        sheet.writeNumber(headerRow, n + 2, n, kHeading);
    int row = headerRow + 1;
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        if (!block.rows.hasLessons[std::size_t(weekday - 1)])
            continue;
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

void writeGridBlock(SheetModel &sheet, const GridExportData &grid, const GridBlockPlace &block)
{
    if (grid.options.layout == ClassLayout::InRow)
        writeGridInRow(sheet, grid, block);
    else
        writeGridInColumn(sheet, grid, block);
}

}  // namespace

SheetModel gridSheet(const GridExportData &grid)
{
    SheetModel sheet(QStringLiteral("Сетка"));
    const int classes = grid.classes();
    if (!secondShiftInForce(grid.options, grid.boundary) || grid.options.oneTable) {
        writeGridBlock(sheet, grid, {1, classes, 0, 0, weekdayRows(grid, 1, classes, 1)});
        return sheet;
    }
    const int shiftClasses = std::min(grid.boundary.firstShiftClasses, classes);
    const int heldBack = grid.boundary.heldBackSlots;
    const WeekdayRows first = weekdayRows(grid, 1, shiftClasses, 1);
    writeGridBlock(sheet, grid, {1, shiftClasses, 0, 0, first});
    const int top = secondTableTop(first.totalRows + 1, first.classRows + 1, 4, grid.options.layout);
    writeGridBlock(sheet, grid, {shiftClasses + 1, classes, heldBack, top, weekdayRows(grid, shiftClasses + 1, classes, heldBack + 1)});
    return sheet;
}

}  // namespace timetable
