/*
 * Builds the week tables of one kind and turns them into a print document. weekTablesOf picks the
 * builder for the kind. weekPrintDocument keeps only the tables whose titles were chosen and
 * passes them, with the period, to that kind's printable.
 */
#include "WeekPrinting.h"

#include "Printables.h"

namespace timetable {

std::vector<WeekTable> weekTablesOf(WeekPrintKind kind, const WeekOfLessons &week, const TeacherAvailability &availability)
{
    switch (kind) {
    case WeekPrintKind::Classes:
        return classWeekTables(week);
    case WeekPrintKind::Teachers:
        return teacherWeekTables(week, availability);
    case WeekPrintKind::Rooms:
        return roomWeekTables(week);
    }
    // Reached only for a kind value outside the enum; it gives no tables.
    return {};
}

PrintDocument weekPrintDocument(WeekPrintKind kind, const WeekOfLessons &week, const TeacherAvailability &availability,
                                const QStringList &chosen, const QString &period)
{
    std::vector<WeekTable> tables = weekTablesOf(kind, week, availability);
    if (!chosen.isEmpty())
        std::erase_if(tables, [&](const WeekTable &table) { return !chosen.contains(table.title()); });
    switch (kind) {
    case WeekPrintKind::Classes:
        return classesPrintDocument(tables, period);
    case WeekPrintKind::Teachers:
        return teachersPrintDocument(tables, period);
    case WeekPrintKind::Rooms:
        return roomsPrintDocument(tables, period);
    }
    // For a kind outside the enum the result is a default PrintDocument.
    return {};
}

}  // namespace timetable
