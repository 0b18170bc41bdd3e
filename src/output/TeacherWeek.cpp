/*
 * Builds a teacher's view of the week grid and the move panel from it: for each weekday and slot,
 * the lessons of the classes whose subject is in the teacher's load for that class.
 * markUnavailableSlots then marks slots a lesson cannot move to, and works only on cells
 * teacherWeek has already made. The same week is turned into header-plus-slot rows, and those rows
 * into HTML and tab-separated text for copying.
 */
#include "TeacherWeek.h"

#include "model/NameTables.h"
#include "model/TextRules.h"

#include <algorithm>

namespace timetable {

int TeacherWeek::mostEntries() const
{
    // Starting at 1 keeps an empty week one line high. Entries are CR count + 1, so "Алгебра ( 5А
    // )\rГеометрия ( 7Б )" gives 2; ✕ cells are ignored.
    int most = 1;
    for (const QStringList &day : cells) {
        for (const QString &cell : day) {
            if (!cell.isEmpty() && cell != kUnavailable)
                most = std::max(most, int(cell.count(QLatin1Char('\r'))) + 1);
        }
    }
    return most;
}

namespace {

int loadRowOf(const ReferenceData &reference, const QString &teacher)
{
    for (int row = 0; row < reference.teacherCount(); ++row) {
        if (reference.teacherName(row) == teacher)
            return row;
    }
    // When no row has the name, or there are no teachers, row 0 is used.
    return 0;
}

}  // namespace

TeacherWeek teacherWeek(const WeekGrid &grid, const ReferenceData &reference, const QStringList &classHeaders,
                        int lessonSlots, const QString &teacher)
{
    TeacherWeek week;
    week.teacher = teacher;
    week.lessonSlots = lessonSlots;
    const int row = loadRowOf(reference, teacher);
    QList<QStringList> subjectsOf;  // [class - 1]
    for (int j = 1; j <= classHeaders.size(); ++j)
        subjectsOf << splitLoadEntry(reference.loadEntry(row, j - 1));
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        const GridDay &day = grid.day(weekday);
        QStringList &cells = week.cells[std::size_t(weekday - 1)];
        for (int slot = 1; slot <= lessonSlots; ++slot) {
            QStringList entries;
            for (int j = 1; j <= classHeaders.size(); ++j) {
                const QString subject = day.subjects.cell(slot, j);
                // A subject counts only if it exactly matches an entry of the teacher's load for
                // that class column.
                if (!subject.isEmpty() && subjectsOf.at(j - 1).contains(subject))
                    entries << subject + QStringLiteral(" ( ") + classHeaders.at(j - 1) + QStringLiteral(" )");
            }
            // Every slot gets a cell, even an empty one, so each weekday holds exactly lessonSlots
            // cells.
            cells << entries.join(QLatin1Char('\r'));
        }
    }
    return week;
}

void markUnavailableSlots(TeacherWeek &week, const WeekGrid &grid, int shownWeekday, int classColumn)
{
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        QStringList &cells = week.cells[std::size_t(weekday - 1)];
        for (int slot = 1; slot <= cells.size(); ++slot) {
            QString &cell = cells[slot - 1];
            const bool classBusy = !grid.day(weekday).subjects.cell(slot, classColumn).isEmpty();
            // Every cell of the shown weekday is marked, even one holding the teacher's lesson; on
            // other days only an empty cell where the class is busy is. So if the class has slot 3
            // on Tuesday and the teacher is free then, that cell becomes ✕.
            if (weekday == shownWeekday || (classBusy && cell.isEmpty()))
                cell = kUnavailable;
        }
    }
}

QString moveTitle(const QString &subject, const QString &classHeader)
{
    return QStringLiteral("На какой день перенести ") + subject.toUpper() + QStringLiteral(" для ") + classHeader
        + QStringLiteral(" класса ?");
}

QList<QStringList> teacherWeekRows(const TeacherWeek &week)
{
    QList<QStringList> rows{QStringList{QStringLiteral("№")} + weekdayNominativeMondayFirst()};
    for (int slot = 1; slot <= week.lessonSlots; ++slot) {
        QStringList row{QString::number(slot)};
        for (int weekday = 1; weekday <= kWeekdays; ++weekday)
            row << week.cell(weekday, slot);
        rows << row;
    }
    return rows;
}

CopiedTable copiedTeacherWeek(const TeacherWeek &week)
{
    const QString title = QStringLiteral("Учитель ") + week.teacher;
    const QList<QStringList> rows = teacherWeekRows(week);
    // The title is escaped because it carries the teacher's name from the data.
    QString html = QStringLiteral("<b>") + escapedHtml(title)
        + QStringLiteral("<br><table border=\"1\" style=\"border-collapse: collapse;\"></b><br>");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        html += QStringLiteral("<tr>");
        for (qsizetype c = 0; c < rows.at(r).size(); ++c) {
            // Lessons that share a cell stand on lines of their own, as in the panel.
            const QString text = escapedHtml(rows.at(r).at(c)).replace(QLatin1Char('\r'), QStringLiteral("<br>"));
            const bool bold = r == 0 || c == 0;
            html += bold ? QStringLiteral("<td><b>") + text + QStringLiteral("</b></td>")
                         : QStringLiteral("<td>") + text + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    // In the plain text the title is a line of its own, and CR inside a cell becomes a blank
    // through tabSeparated.
    return {html, title + QStringLiteral("\r\n") + tabSeparated(rows)};
}

}  // namespace timetable
