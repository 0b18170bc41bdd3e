/*
 * Builds the print document for the kind the user chose, from the board context and the school
 * data. The day and grid kinds read the board or the grid directly. The class, teacher and room
 * kinds read a PrintWeeks made beforehand by printWeeks, which holds the lessons of the weekly
 * grid as shown on the grid page, or of the saved days of the board date's week. It also lists the
 * owners each week kind can print. printDocument dispatches on the kind, and each branch returns a
 * failure with a Russian reason instead of an empty document when there is nothing to print.
 */
#include "PrintJob.h"

#include "model/DateText.h"
#include "output/ExportData.h"
#include "output/HoursReport.h"
#include "output/SavedWeek.h"
#include "print/Printables.h"
#include "print/WeekPrinting.h"

#include <algorithm>

namespace timetable {

namespace {

// The weekly grid as the user sees it: on the grid page the shown weekday is the board's, edits
// not yet saved included.
WeekGrid shownGrid(const BoardContext &ctx)
{
    // A copy, so overlaying the board's unsaved cells never changes ctx.grid itself.
    WeekGrid grid = ctx.grid;
    // Off the grid page the board shows a day, not a grid weekday, so the stored grid is what the
    // user sees.
    if (ctx.page != Page::Grid)
        return grid;
    // Only the weekday shown on the board is overwritten; the other weekdays keep their stored
    // records.
    GridDay &day = grid.day(ctx.counters.gridWeekday);
    // Board indices are 1-based: rows are lesson slots, columns are classes.
    for (int i = 1; i <= ctx.board.slotCount(); ++i) {
        for (int j = 1; j <= ctx.board.classCount(); ++j) {
            const BoardCell &cell = ctx.board.cell(i, j);
            // A subject of only spaces becomes an empty QString, so anySubject and the exports see
            // an empty cell; rooms are copied as they are.
            day.subjects.setCell(i, j, cell.subject.trimmed().isEmpty() ? QString() : cell.subject);
            day.rooms.setCell(i, j, cell.room);
        }
    }
    return grid;
}

// True when any slot holds a subject with a non-space character; an empty list, or one with only
// blank strings, gives false.
bool anySubject(const QList<QStringList> &subjects)
{
    return std::any_of(subjects.begin(), subjects.end(), [](const QStringList &slot) {
        return std::any_of(slot.begin(), slot.end(), [](const QString &s) { return !s.trimmed().isEmpty(); });
    });
}

Status nothingToPrint(const QString &why)
{
    // Converted to the failing Result of the caller, with the fixed prefix before the reason.
    return Status::failure(QStringLiteral("Печатать нечего: ") + why);
}

// The default serves Rooms and any other kind; only the week kinds reach this helper.
QString noneTicked(PrintKind kind)
{
    switch (kind) {
    case PrintKind::Classes:
        return QStringLiteral("не отмечен ни один класс.");
    case PrintKind::Teachers:
        return QStringLiteral("не отмечен ни один учитель.");
    default:
        return QStringLiteral("не отмечен ни один кабинет.");
    }
}

QString emptyGrid()
{
    return QStringLiteral("в сетке нет ни одного урока.");
}

QString emptyWeek(const PrintWeeks &weeks)
{
    if (weeks.fromGrid)
        return emptyGrid();
    // weekAround yields the Monday and Sunday of the saved week, and both are named in the
    // message.
    const auto [monday, sunday] = weekAround(weeks.monday);
    return QStringLiteral("в расписаниях, сохраненных на неделю с %1 по %2, нет ни одного урока.")
        .arg(dateText(monday), dateText(sunday));
}

Result<PrintDocument> dayDocument(const BoardContext &ctx, const SchoolData &school)
{
    // The board's day as exported with the school's settings; a board with no subject in any cell
    // is refused.
    const DayExportData day = dayExportData(ctx, school.settings);
    if (!anySubject(day.subjects))
        return nothingToPrint(QStringLiteral("на доске нет ни одного урока."));
    return dayPrintDocument(day);
}

Result<PrintDocument> gridDocument(const BoardContext &ctx, const SchoolData &school)
{
    // The grid with the board's shown weekday laid over it, held in a local so the context below
    // can refer to it.
    WeekGrid grid = shownGrid(ctx);
    // The same board and school over the grid as shown.
    const BoardContext shown{ctx.board,           ctx.reference, grid,       ctx.counters, ctx.options, ctx.subjectLocks,
                             ctx.blockedSubjects, ctx.dialog,    ctx.panels, ctx.lookup,   ctx.page,    ctx.date};
    // Built from the copied context, so the export sees the shown grid while ctx stays untouched.
    const GridExportData data = gridExportData(shown, school.settings);
    // Each element of data.subjects is one weekday's slots; printing is refused only when no
    // weekday holds a subject.
    if (std::none_of(data.subjects.begin(), data.subjects.end(), anySubject))
        return nothingToPrint(emptyGrid());
    return gridPrintDocument(data);
}

QStringList titlesOf(const std::vector<WeekTable> &tables)
{
    QStringList titles;
    for (const WeekTable &table : tables)
        titles << table.title();
    return titles;
}

Result<PrintDocument> weekDocument(const PrintWeeks &weeks, const PrintRequest &request,
                                   const TeacherAvailability &availability)
{
    // No lessons at all gives the empty-week message, naming the grid or the saved week's dates.
    if (weeks.lessons.lessons.empty())
        return nothingToPrint(emptyWeek(weeks));
    // The owners the weeks have, in their order; a tick the weeks do not know prints nothing.
    QStringList chosen;
    // Walking the weeks' own owners keeps their print order whatever order the ticks came in; a
    // ticked name not among them is dropped.
    for (const QString &owner : weeks.owners(request.kind)) {
        if (request.owners.contains(owner))
            chosen << owner;
    }
    if (chosen.isEmpty())
        return nothingToPrint(noneTicked(request.kind));
    // weeks.period is empty for the grid, so the document then carries no week period.
    return weekPrintDocument(*weekPrintKind(request.kind), weeks.lessons, availability, chosen, weeks.period);
}

}  // namespace

// The timetable page offers Day first; the grid page starts with Grid and has no Day.
QList<PrintKind> printKinds(Page page)
{
    if (page == Page::Timetable)
        return {PrintKind::Day, PrintKind::Grid, PrintKind::Classes, PrintKind::Teachers, PrintKind::Rooms};
    return {PrintKind::Grid, PrintKind::Classes, PrintKind::Teachers, PrintKind::Rooms};
}

// Classes and any other kind fall through to the class list.
const QStringList &PrintWeeks::owners(PrintKind kind) const
{
    switch (kind) {
    case PrintKind::Teachers:
        return teachers;
    case PrintKind::Rooms:
        return rooms;
    default:
        return classes;
    }
}

// Fills the lesson week for the page and then the owner lists from the tables of those lessons.
PrintWeeks printWeeks(const BoardContext &ctx, const SchoolData &school)
{
    // Both branches below look names up through ctx.lookup, so it is prepared for this reference
    // first.
    ctx.lookup.ensure(school.reference);
    const QStringList classNames = reportClassHeaders(school.reference, ctx.options.classNameCapitals);
    // The slot count comes from the school's counters, not the board context's.
    const int slots = school.counters.lessonSlots;
    PrintWeeks weeks;
    // On the grid page fromGrid keeps its default true, and monday and period stay empty.
    if (ctx.page == Page::Grid) {
        weeks.lessons = gridWeekLessons(shownGrid(ctx), school.reference, ctx.lookup, classNames, slots);
    } else {
        // The saved days of the week around ctx.date, read from the program folder; days that
        // could not be read come back in saved.refused.
        SavedWeek saved = savedWeekLessons(school.programFolder, ctx.date, school.reference, ctx.lookup, classNames,
                                           slots, ctx.options.classNameCapitals);
        weeks.lessons = std::move(saved.lessons);
        weeks.fromGrid = false;
        // weekAround gives a pair whose first member is the week's Monday.
        weeks.monday = weekAround(ctx.date).first;
        weeks.period = weekPeriodText(ctx.date);
        weeks.refused = saved.refused;
    }
    const TeacherAvailability &availability = school.reference.availability;
    // Each owner list holds the titles of the tables built over these lessons, so an owner with no
    // table cannot be offered.
    weeks.classes = titlesOf(weekTablesOf(WeekPrintKind::Classes, weeks.lessons, availability));
    weeks.teachers = titlesOf(weekTablesOf(WeekPrintKind::Teachers, weeks.lessons, availability));
    weeks.rooms = titlesOf(weekTablesOf(WeekPrintKind::Rooms, weeks.lessons, availability));
    return weeks;
}

// weeks is read only for the week kinds; Day and Grid build from ctx and school alone.
Result<PrintDocument> printDocument(const BoardContext &ctx, const SchoolData &school, const PrintWeeks &weeks,
                                    const PrintRequest &request)
{
    switch (request.kind) {
    case PrintKind::Day:
        return dayDocument(ctx, school);
    case PrintKind::Grid:
        return gridDocument(ctx, school);
    default:
        return weekDocument(weeks, request, school.reference.availability);
    }
}

}  // namespace timetable
