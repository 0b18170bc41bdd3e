#include "Printables.h"

#include "PrintKind.h"

#include "model/NameTables.h"

namespace timetable {

namespace {

constexpr double kBoardPointSize = 10;
constexpr double kWeekPointSize = 14;
const QString kNumberHead = QStringLiteral("№");
const QString kFirstShift = QStringLiteral("Первая смена");
const QString kSecondShift = QStringLiteral("Вторая смена");

// A lesson's text as the exports write it (subject, CR LF, room) as the cell's lines; an empty
// subject or room takes no line.
PrintCell lessonCell(const QString &text)
{
    return {text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)};
}

QStringList numberHeads(int count)
{
    QStringList heads;
    for (int n = 1; n <= count; ++n)
        heads << QString::number(n);
    return heads;
}

// The tables of the shifts that have classes: a second shift the boundary leaves without a
// class prints no empty table. The first stays when none has one.
template <class Part>
QList<Part> partsWithClasses(QList<Part> parts)
{
    const Part first = parts.first();
    parts.removeIf([](const Part &part) { return part.lastClass < part.firstClass; });
    return parts.isEmpty() ? QList<Part>{first} : parts;
}

// Two tables are the two shifts: both keep the title, each says its shift under it.
void nameShifts(std::vector<PrintTable> &tables, const QString &title)
{
    for (PrintTable &table : tables)
        table.title = title;
    if (tables.size() > 1) {
        tables.front().subtitle = kFirstShift;
        tables.back().subtitle = kSecondShift;
    }
}

// ---- the day ----

class DayTableBuilder {
public:
    explicit DayTableBuilder(const DayExportData &day) : m_day(day) {}

    PrintTable make(const DayTablePart &part) const
    {
        const int lessons = lastLessonOf(part);
        return m_day.options.layout == ClassLayout::InRow ? classesAcross(part, lessons) : classesDown(part, lessons);
    }

private:
    // The last lesson of the part some class has, within the export's rows: the rows below it
    // would print empty.
    int lastLessonOf(const DayTablePart &part) const
    {
        for (int n = part.lessonRows; n >= 1; --n) {
            for (int j = part.firstClass; j <= part.lastClass; ++j) {
                if (!lessonCell(partLesson(m_day, part, n, j)).lines.isEmpty())
                    return n;
            }
        }
        return 0;
    }

    // The first class of the second shift when the part holds both shifts and it has one; 0 otherwise.
    int secondShiftStart(const DayTablePart &part) const
    {
        if (part.kind != DayTableKind::BothShifts)
            return 0;
        for (int j = part.firstClass; j <= part.lastClass; ++j) {
            if (secondShiftClass(m_day, part, j))
                return j;
        }
        return 0;
    }

    // Classes across, lessons down; both shifts in one table number the second shift's lessons
    // again in a "№" column before its classes, as the exports do.
    PrintTable classesAcross(const DayTablePart &part, int lessons) const
    {
        const int shiftStart = secondShiftStart(part);
        PrintTable table;
        table.cornerHead = kNumberHead;
        for (int j = part.firstClass; j <= part.lastClass; ++j) {
            if (j == shiftStart)
                table.columnHeads << kNumberHead;
            table.columnHeads << m_day.classHeaders.value(j - 1);
        }
        for (int n = 1; n <= lessons; ++n) {
            PrintRow row{QString::number(n), {}, {}};
            for (int j = part.firstClass; j <= part.lastClass; ++j) {
                if (j == shiftStart)
                    row.cells.push_back({{QString::number(n)}});
                row.cells.push_back(lessonCell(partLesson(m_day, part, n, j)));
            }
            table.rows.push_back(row);
        }
        return table;
    }

    // Classes down, lessons across; both shifts in one table are headed each by its own band.
    PrintTable classesDown(const DayTablePart &part, int lessons) const
    {
        const int shiftStart = secondShiftStart(part);
        PrintTable table;
        table.cornerHead = kNumberHead;
        table.columnHeads = numberHeads(lessons);
        for (int j = part.firstClass; j <= part.lastClass; ++j) {
            if (shiftStart > 0 && j == part.firstClass)
                table.rows.push_back({{}, {}, kFirstShift});
            if (j == shiftStart)
                table.rows.push_back({{}, {}, kSecondShift});
            PrintRow row{m_day.classHeaders.value(j - 1), {}, {}};
            for (int n = 1; n <= lessons; ++n)
                row.cells.push_back(lessonCell(partLesson(m_day, part, n, j)));
            table.rows.push_back(row);
        }
        return table;
    }

    const DayExportData &m_day;
};

QStringList memoLines(const QString &memo)
{
    return memo.isEmpty() ? QStringList() : memo.split(QStringLiteral("\r\n"));
}

// ---- the grid ----

PrintTable gridTable(const GridExportData &grid, const GridTablePart &part)
{
    PrintTable table;
    table.cornerHead = kNumberHead;
    table.columnHeads = grid.classHeaders.mid(part.firstClass - 1, part.lastClass - part.firstClass + 1);
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        const int lessons = part.rows.rows[std::size_t(weekday - 1)];
        if (lessons == 0)
            continue;
        table.rows.push_back({{}, {}, gridWeekdayName(weekday)});
        for (int n = 1; n <= lessons; ++n) {
            PrintRow row{QString::number(n), {}, {}};
            for (int j = part.firstClass; j <= part.lastClass; ++j)
                row.cells.push_back(lessonCell(grid.lessonText(weekday, part.heldBack + n, j)));
            table.rows.push_back(row);
        }
    }
    return table;
}

// ---- the weeks ----

// The last slot with a lesson: the slots after it would print empty (a free slot shaded after
// the last lesson too).
int lastUsedSlot(const WeekTable &week)
{
    for (int slot = week.slots(); slot >= 1; --slot) {
        for (int day = 0; day < int(week.weekdays().size()); ++day) {
            if (!week.cell(slot, day).isEmpty())
                return slot;
        }
    }
    return 0;
}

PrintTable weekTable(const WeekTable &week, const QString &period)
{
    PrintTable table;
    table.title = week.title();
    table.subtitle = period;
    table.cornerHead = QStringLiteral("Урок");
    for (int weekday : week.weekdays())
        table.columnHeads << gridWeekdayName(weekday);
    for (int slot = 1; slot <= lastUsedSlot(week); ++slot) {
        PrintRow row{QString::number(slot), {}, {}};
        for (int day = 0; day < int(week.weekdays().size()); ++day)
            row.cells.push_back({week.cell(slot, day), week.shaded(slot, day)});
        table.rows.push_back(row);
    }
    return table;
}

PrintDocument weekDocument(const QString &name, const std::vector<WeekTable> &weeks, const QString &period,
                           int tablesPerPage)
{
    PrintDocument document{name, {}, tablesPerPage, kWeekPointSize};
    for (const WeekTable &week : weeks)
        document.tables.push_back(weekTable(week, period));
    return document;
}

}  // namespace

PrintDocument dayPrintDocument(const DayExportData &day)
{
    PrintDocument document{printKindName(PrintKind::Day), {}, kTablesAsFit, kBoardPointSize};
    const DayTableBuilder builder(day);
    for (const DayTablePart &part : partsWithClasses(dayTableParts(day))) {
        document.tables.push_back(builder.make(part));
        // A large school's day too wide for a page even in the smallest text goes on one page
        // with its classes down rather than on several.
        document.tables.back().mayTurn = true;
    }
    nameShifts(document.tables, day.title());
    document.tables.back().notes = memoLines(day.memo);
    return document;
}

PrintDocument gridPrintDocument(const GridExportData &grid)
{
    PrintDocument document{printKindName(PrintKind::Grid), {}, kTablesAsFit, kBoardPointSize};
    for (const GridTablePart &part : partsWithClasses(gridTableParts(grid)))
        document.tables.push_back(gridTable(grid, part));
    nameShifts(document.tables, document.name);
    return document;
}

PrintDocument classesPrintDocument(const std::vector<WeekTable> &tables, const QString &period)
{
    return weekDocument(printKindName(PrintKind::Classes), tables, period, 2);
}

PrintDocument teachersPrintDocument(const std::vector<WeekTable> &tables, const QString &period)
{
    // One clean page per teacher, to pin above a desk.
    return weekDocument(printKindName(PrintKind::Teachers), tables, period, 1);
}

PrintDocument roomsPrintDocument(const std::vector<WeekTable> &tables, const QString &period)
{
    return weekDocument(printKindName(PrintKind::Rooms), tables, period, 2);
}

}  // namespace timetable
