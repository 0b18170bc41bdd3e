/*
 * Copies the current board and the week grid from a BoardContext into plain export records, taking
 * the export options from Settings. It also decides how those records split into tables.
 * secondShiftInForce holds only when the second shift is on and both the first-shift class count
 * and the held-back slot count are at least 1. partLesson and partOffset map a table's lesson
 * number and class back to the stored slot and to a position offset. weekdayRows measures the rows
 * each weekday of a grid block needs.
 */
#include "ExportData.h"

#include "analysis/BoardContext.h"
#include "analysis/Counts.h"
#include "model/NameTables.h"
#include "model/DateText.h"

#include <algorithm>

namespace timetable {

ExportOptions exportOptions(const Settings &settings)
{
    ExportOptions options;
    // When a preference is unset, class names go in a row and pages are portrait.
    options.layout = settings.classNamesInRow.value_or(true) ? ClassLayout::InRow : ClassLayout::InColumn;
    options.secondShift = settings.secondShift;
    options.oneTable = settings.secondShiftOneTable;
    options.roomsInGrid = settings.roomsInGridExport;
    options.portrait = settings.wordPortrait.value_or(true);
    return options;
}

bool secondShiftInForce(const ExportOptions &options, const ShiftBoundary &boundary)
{
    return options.secondShift && boundary.firstShiftClasses >= 1 && boundary.heldBackSlots >= 1;
}

QString DayExportData::lessonText(int slot, int classColumn) const
{
    // A slot outside 1..slots() gives an empty string; a class column past the list gives an empty
    // subject and room through value(), so the text is just the line break.
    if (slot < 1 || slot > slots())
        return QString();
    // Subject and room are on two lines; the Word writer turns them into two paragraphs.
    return subjects.at(slot - 1).value(classColumn - 1) + QStringLiteral("\r\n")
        + rooms.at(slot - 1).value(classColumn - 1);
}

QString DayExportData::title() const
{
    return weekday + QLatin1Char(' ') + dateInWords(date);
}

QString DayExportData::sheetName() const
{
    return weekday + QLatin1Char(' ') + dateText(date);
}

QString GridExportData::subject(int weekday, int slot, int classColumn) const
{
    // The weekday check guards the fixed array, while slots or columns out of range give an empty
    // string through value().
    if (weekday < 1 || weekday > 7 || slot < 1)
        return QString();
    return subjects[std::size_t(weekday - 1)].value(slot - 1).value(classColumn - 1);
}

QString GridExportData::lessonText(int weekday, int slot, int classColumn) const
{
    const QString text = subject(weekday, slot, classColumn);
    if (!options.roomsInGrid)
        return text;
    // The same guard is repeated because rooms are read here and not through subject().
    const QString room = weekday >= 1 && weekday <= 7 && slot >= 1
        ? rooms[std::size_t(weekday - 1)].value(slot - 1).value(classColumn - 1)
        : QString();
    return text + QStringLiteral("\r\n") + room;
}

namespace {

ShiftBoundary boundaryOf(const BoardContext &ctx)
{
    return {ctx.counters.firstShiftClasses, ctx.counters.heldBackSlots};
}

QStringList classHeadersOf(const Board &board)
{
    QStringList headers;
    for (int j = 1; j <= board.classCount(); ++j)
        headers << board.header(j);
    return headers;
}

}  // namespace

DayExportData dayExportData(const BoardContext &ctx, const Settings &settings)
{
    const Board &board = ctx.board;
    DayExportData day;
    day.date = ctx.date;
    day.weekday = weekdayName(ctx.date);
    day.classHeaders = classHeadersOf(board);
    // Board cells count from 1 and the export lists from 0, so slot i lands at index i - 1.
    for (int i = 1; i <= board.slotCount(); ++i) {
        QStringList subjects;
        QStringList rooms;
        for (int j = 1; j <= board.classCount(); ++j) {
            subjects << board.cell(i, j).subject;
            rooms << board.cell(i, j).room;
        }
        day.subjects << subjects;
        day.rooms << rooms;
    }
    day.memo = board.memo().join(QStringLiteral("\r\n"));
    day.boundary = boundaryOf(ctx);
    day.options = exportOptions(settings);
    // The boxes may say fewer lessons than the board holds (the user chose a smaller limit for
    // the arrangement); the document still shows every lesson.
    const ShiftEnds ends = lastOccupiedSlots(board, ctx.counters, day.options.secondShift);
    // For example, if the panels end the first shift at 5 but lesson 6 is filled, the first-shift
    // maximum is 6.
    day.firstShiftMaximum = std::max(ctx.panels.firstShiftEnd, ends.first);
    day.secondShiftMaximum = std::max(ctx.panels.secondShiftEnd, ends.second);
    return day;
}

GridExportData gridExportData(const BoardContext &ctx, const Settings &settings)
{
    GridExportData grid;
    grid.classHeaders = classHeadersOf(ctx.board);
    // The number of slots comes from the counters, not from the size of the grid tables.
    grid.slots = ctx.counters.lessonSlots;
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        const GridDay &day = ctx.grid.day(weekday);
        QList<QStringList> &subjects = grid.subjects[std::size_t(weekday - 1)];
        QList<QStringList> &rooms = grid.rooms[std::size_t(weekday - 1)];
        for (int slot = 1; slot <= grid.slots; ++slot) {
            QStringList slotSubjects;
            QStringList slotRooms;
            for (int j = 1; j <= grid.classes(); ++j) {
                slotSubjects << day.subjects.cell(slot, j);
                slotRooms << day.rooms.cell(slot, j);
            }
            subjects << slotSubjects;
            rooms << slotRooms;
        }
    }
    grid.boundary = boundaryOf(ctx);
    grid.options = exportOptions(settings);
    return grid;
}

DayTableRows dayTableRows(const DayExportData &day)
{
    // The fields are first-shift rows, second-shift rows and the spacer count; without a second
    // shift, only the first-shift maximum counts.
    if (!secondShiftInForce(day.options, day.boundary))
        return {day.firstShiftMaximum, 0, 0};
    if (day.options.oneTable)
        return {std::max(day.firstShiftMaximum, day.secondShiftMaximum), 0, 1};
    return {day.firstShiftMaximum, day.secondShiftMaximum, 0};
}

QList<DayTablePart> dayTableParts(const DayExportData &day)
{
    const DayTableRows rows = dayTableRows(day);
    const int classes = day.classes();
    if (!secondShiftInForce(day.options, day.boundary))
        return {{1, classes, rows.first, DayTableKind::Only}};
    if (day.options.oneTable)
        return {{1, classes, rows.first, DayTableKind::BothShifts}};
    // The count is clamped to the classes present; with 12 first-shift classes and 10 classes, the
    // second part runs from 11 to 10 and writes no classes.
    const int shiftClasses = std::min(day.boundary.firstShiftClasses, classes);
    return {{1, shiftClasses, rows.first, DayTableKind::Only},
            {shiftClasses + 1, classes, rows.second, DayTableKind::Second}};
}

bool secondShiftClass(const DayExportData &day, const DayTablePart &part, int classColumn)
{
    // In a Second part every class is second-shift; in a both-shifts table only the classes past
    // firstShiftClasses are.
    return part.kind == DayTableKind::Second
        || (part.kind == DayTableKind::BothShifts && classColumn > day.boundary.firstShiftClasses);
}

QString partLesson(const DayExportData &day, const DayTablePart &part, int n, int classColumn)
{
    // For example, with 2 held-back slots, row 1 of a second-shift class shows slot 3.
    const int shift = secondShiftClass(day, part, classColumn) ? day.boundary.heldBackSlots : 0;
    return day.lessonText(n + shift, classColumn);
}

int partOffset(const DayExportData &day, const DayTablePart &part, int classColumn)
{
    // A Second table starts at offset zero, so class firstShiftClasses + 1 goes to position 1; in
    // a both-shifts table, the later classes move one place for the spacer.
    if (part.kind == DayTableKind::Second)
        return -day.boundary.firstShiftClasses;
    return secondShiftClass(day, part, classColumn) ? 1 : 0;
}

WeekdayRows weekdayRows(const GridExportData &grid, int firstClass, int lastClass, int firstSlot)
{
    WeekdayRows result;
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        int last = 0;
        // last ends as the last slot, from firstSlot on, that holds a subject in any class of the
        // range.
        for (int slot = std::max(firstSlot, 1); slot <= grid.slots; ++slot) {
            for (int j = firstClass; j <= lastClass; ++j) {
                if (!grid.subject(weekday, slot, j).isEmpty())
                    last = slot;
            }
        }
        // Rows count from firstSlot: with firstSlot 3 and last filled slot 7, the weekday needs 7
        // - 2 = 5 rows, and a weekday with nothing from firstSlot on needs 0.
        const int rows = last == 0 ? 0 : last - (firstSlot - 1);
        const std::size_t k = std::size_t(weekday - 1);
        result.rows[k] = rows;
        result.hasLessons[k] = rows > 0;
        result.totalRows += rows;
        // classRows adds one row per class for each weekday that has lessons.
        if (rows > 0)
            result.classRows += lastClass - firstClass + 1;
        result.most = std::max(result.most, rows);
    }
    return result;
}

QList<GridTablePart> gridTableParts(const GridExportData &grid)
{
    const int classes = grid.classes();
    // The grid has no both-shifts form, so one table covers all classes when there is no split or
    // oneTable is set.
    if (!secondShiftInForce(grid.options, grid.boundary) || grid.options.oneTable)
        return {{1, classes, 0, weekdayRows(grid, 1, classes, 1)}};
    const int shiftClasses = std::min(grid.boundary.firstShiftClasses, classes);
    const int heldBack = grid.boundary.heldBackSlots;
    return {{1, shiftClasses, 0, weekdayRows(grid, 1, shiftClasses, 1)},
            {shiftClasses + 1, classes, heldBack, weekdayRows(grid, shiftClasses + 1, classes, heldBack + 1)}};
}

}  // namespace timetable
