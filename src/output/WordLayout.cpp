#include "WordLayout.h"

#include "model/NameTables.h"

#include <algorithm>

namespace timetable {

namespace {

constexpr int kDayFontSize = 11;
constexpr int kGridFontSize = 8;
constexpr int kTitleSize = 14;
constexpr int kWeekdaySize = 12;

// The kind of a day table: the only one (or the first of two), both shifts in one, or the
// second of two.
enum class DayTable { Only, BothShifts, Second };

// One day table: its classes are afterClass + 1..lastClass, and afterClass also stands for
// its "№" column.
struct DayTablePlace {
    int afterClass = 0;
    int lastClass = 0;
    int lessonRows = 0;
    DayTable kind = DayTable::Only;
};

class DayTableWriter {
public:
    explicit DayTableWriter(const DayExportData &day)
        : m_day(day), m_shiftClasses(day.boundary.firstShiftClasses), m_heldBack(day.boundary.heldBackSlots)
    {
    }

    WordTable make(const DayTablePlace &place) const
    {
        const int classes = place.lastClass - place.afterClass;
        const int extra = place.kind == DayTable::BothShifts ? 1 : 0;
        const bool inRow = m_day.options.layout == ClassLayout::InRow;
        WordTable table = inRow ? WordTable(place.lessonRows + 3, classes + 1 + extra, kDayFontSize)
                                : WordTable(classes + 3 + extra, place.lessonRows + 1, kDayFontSize);
        if (inRow)
            fillInRow(table, place);
        else
            fillInColumn(table, place);
        return table;
    }

private:
    bool secondShiftClass(const DayTablePlace &place, int classColumn) const
    {
        return place.kind == DayTable::Second || (place.kind == DayTable::BothShifts && classColumn > m_shiftClasses);
    }
    int offset(const DayTablePlace &place, int classColumn) const
    {
        if (place.kind == DayTable::Second)
            return -m_shiftClasses;
        return secondShiftClass(place, classColumn) ? 1 : 0;
    }
    QString lesson(const DayTablePlace &place, int n, int classColumn) const
    {
        return m_day.lessonText(n + (secondShiftClass(place, classColumn) ? m_heldBack : 0), classColumn);
    }

    void fillInRow(WordTable &table, const DayTablePlace &place) const
    {
        const int memoRow = place.lessonRows + 3;
        table.mergeAcross(1, 1, table.columns());
        table.mergeAcross(memoRow, 1, table.columns());
        table.write(1, 1, m_day.title(), true, kTitleSize);
        table.write(2, 1, QStringLiteral("№"), true);
        if (place.kind == DayTable::BothShifts)
            table.write(2, m_shiftClasses + 2, QStringLiteral("№"), true);
        table.write(memoRow, 1, m_day.memo, false);
        const int numberOffset = place.kind == DayTable::Second ? -m_shiftClasses : 0;
        for (int i = 1; i <= place.lessonRows; ++i) {
            table.write(i + 2, place.afterClass + 1 + numberOffset, QString::number(i), true);
            if (place.kind == DayTable::BothShifts)
                table.write(i + 2, m_shiftClasses + 2, QString::number(i), true);
        }
        for (int q = place.afterClass + 1; q <= place.lastClass; ++q) {
            const int column = q + 1 + offset(place, q);
            table.write(2, column, m_day.classHeaders.value(q - 1), true);
            for (int i = 1; i <= place.lessonRows; ++i)
                table.write(i + 2, column, lesson(place, i, q), false);
        }
    }

    void fillInColumn(WordTable &table, const DayTablePlace &place) const
    {
        const bool both = place.kind == DayTable::BothShifts;
        const int memoRow = table.rows();
        table.mergeAcross(1, 1, table.columns());
        table.mergeAcross(memoRow, 1, table.columns());
        table.write(1, 1, m_day.title() + (both ? QStringLiteral("\r\nПервая смена") : QString()), true, kTitleSize);
        table.write(2, 1, QStringLiteral("№"), true);
        if (both) {
            const int secondTitle = m_shiftClasses + 3;
            table.mergeAcross(secondTitle, 1, table.columns());
            table.write(secondTitle, 1, m_day.title() + QStringLiteral("\r\nВторая смена"), true, kTitleSize);
        }
        table.write(memoRow, 1, m_day.memo, false);
        for (int r = 1; r <= place.lessonRows; ++r)
            table.write(2, r + 1, QString::number(r), true);
        for (int q = place.afterClass + 1; q <= place.lastClass; ++q) {
            const int row = q + 2 + offset(place, q);
            table.write(row, 1, m_day.classHeaders.value(q - 1), true);
            for (int r = 1; r <= place.lessonRows; ++r)
                table.write(row, r + 1, lesson(place, r, q), false);
        }
    }

    const DayExportData &m_day;
    int m_shiftClasses;
    int m_heldBack;
};

}  // namespace

WordDocumentModel dayDocument(const DayExportData &day)
{
    WordDocumentModel document;
    document.portrait = day.options.portrait;
    const DayTableWriter writer(day);
    const DayTableRows rows = dayTableRows(day);
    const int classes = day.classes();
    if (!secondShiftInForce(day.options, day.boundary)) {
        document.tables << writer.make({0, classes, rows.first, DayTable::Only});
    } else if (day.options.oneTable) {
        document.tables << writer.make({0, classes, rows.first, DayTable::BothShifts});
    } else {
        const int shiftClasses = std::min(day.boundary.firstShiftClasses, classes);
        document.tables << writer.make({0, shiftClasses, rows.first, DayTable::Only});
        document.tables << writer.make({shiftClasses, classes, rows.second, DayTable::Second});
    }
    return document;
}

namespace {

// One grid table: its classes are afterClass + 1..lastClass, lesson n of it is slot heldBack + n.
struct GridTablePlace {
    int afterClass = 0;
    int lastClass = 0;
    int heldBack = 0;
    WeekdayRows rows;
};

void writeWeekday(WordTable &table, int weekday, int firstRow, int lastRow)
{
    table.mergeDown(1, firstRow, lastRow);
    table.write(firstRow, 1, gridWeekdayName(weekday), true, kWeekdaySize);
    table.cell(firstRow, 1).upward = true;
}

WordTable gridTableInRow(const GridExportData &grid, const GridTablePlace &place)
{
    WordTable table(place.rows.totalRows + 1, place.lastClass - place.afterClass + 2, kGridFontSize);
    table.write(1, 1, QStringLiteral("День"), true);
    table.write(1, 2, QStringLiteral("№"), true);
    for (int p = place.afterClass + 1; p <= place.lastClass; ++p)
        table.write(1, p - place.afterClass + 2, grid.classHeaders.value(p - 1), true);
    int row = 2;
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        const int lessons = place.rows.rows[std::size_t(weekday - 1)];
        if (lessons == 0)
            continue;
        writeWeekday(table, weekday, row, row + lessons - 1);
        for (int n = 1; n <= lessons; ++n) {
            table.write(row + n - 1, 2, QString::number(n), true);
            for (int p = place.afterClass + 1; p <= place.lastClass; ++p)
                table.write(row + n - 1, p - place.afterClass + 2, grid.lessonText(weekday, place.heldBack + n, p), false);
        }
        row += lessons;
    }
    return table;
}

WordTable gridTableInColumn(const GridExportData &grid, const GridTablePlace &place)
{
    const int classes = place.lastClass - place.afterClass;
    WordTable table(place.rows.classRows + 1, place.rows.most + 2, kGridFontSize);
    table.write(1, 1, QStringLiteral("День"), true);
    table.write(1, 2, QStringLiteral("№"), true);
    for (int c = 3; c <= place.rows.most + 2; ++c)
        table.write(1, c, QString::number(c - 2), true);
    int row = 2;
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        if (!place.rows.hasLessons[std::size_t(weekday - 1)])
            continue;
        writeWeekday(table, weekday, row, row + classes - 1);
        for (int p = place.afterClass + 1; p <= place.lastClass; ++p) {
            const int classRow = row + p - place.afterClass - 1;
            table.write(classRow, 2, grid.classHeaders.value(p - 1), true);
            for (int n = 1; n <= place.rows.most; ++n)
                table.write(classRow, n + 2, grid.lessonText(weekday, place.heldBack + n, p), false);
        }
        row += classes;
    }
    return table;
}

WordTable gridTable(const GridExportData &grid, const GridTablePlace &place)
{
    return grid.options.layout == ClassLayout::InRow ? gridTableInRow(grid, place) : gridTableInColumn(grid, place);
}

}  // namespace

WordDocumentModel gridDocument(const GridExportData &grid)
{
    WordDocumentModel document;
    document.portrait = grid.options.portrait;
    const int classes = grid.classes();
    if (!secondShiftInForce(grid.options, grid.boundary) || grid.options.oneTable) {
        document.tables << gridTable(grid, {0, classes, 0, weekdayRows(grid, 1, classes, 1)});
        return document;
    }
    const int shiftClasses = std::min(grid.boundary.firstShiftClasses, classes);
    const int heldBack = grid.boundary.heldBackSlots;
    document.tables << gridTable(grid, {0, shiftClasses, 0, weekdayRows(grid, 1, shiftClasses, 1)});
    document.tables << gridTable(grid, {shiftClasses, classes, heldBack,
                                        weekdayRows(grid, shiftClasses + 1, classes, heldBack + 1)});
    return document;
}

}  // namespace timetable
