/*
 * Counts lessons per subject and class into an HoursTable, from one day file, from every saved day
 * of a period, or from the week grid, and renders the table as rows and as HTML plus tab-separated
 * text for copying. The table makes a row the first time it meets a subject and finds it again
 * through a subject-to-row hash, so sorting has to rebuild that hash. Columns are matched by exact
 * header text, so the table's headers and the file's class names must be in the same display case.
 */
#include "HoursReport.h"

#include "board/BoardOperations.h"
#include "model/DateText.h"
#include "model/NameTables.h"
#include "storage/DayFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace timetable {

QString HoursTable::cellText(int row, int classColumn) const
{
    // count() reads through QList::value, so a column outside the table gives 0 and therefore an
    // empty cell.
    const int n = count(row, classColumn);
    return n == 0 ? QString() : QString::number(n);
}

void HoursTable::add(const QString &subject, int classColumn)
{
    // Empty subjects and columns outside 1..headers are dropped without a trace, so blank slots
    // never make a row.
    if (subject.isEmpty() || classColumn < 1 || classColumn > m_headers.size())
        return;
    auto found = m_rowOf.constFind(subject);
    if (found == m_rowOf.constEnd()) {
        // A new subject takes the next row index and one zero count per header; for headers 5А,5Б
        // an unseen subject starts as counts [0,0].
        found = m_rowOf.insert(subject, int(m_rows.size()));
        m_rows.append({subject, QList<int>(m_headers.size(), 0)});
    }
    ++m_rows[found.value()].counts[classColumn - 1];
}

void HoursTable::sortBySubject()
{
    // QString's operator< compares UTF-16 code units, as the report orders its subjects.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row &a, const Row &b) { return a.subject < b.subject; });
    // Sorting moves rows, so every hash entry is written again; without this, a later add would
    // raise the count of whatever subject now sits at the old index.
    for (int r = 0; r < rowCount(); ++r)
        m_rowOf[m_rows.at(r).subject] = r;
}

QList<QStringList> HoursTable::rows() const
{
    // For headers 5А,5Б and a subject Алгебра counted 3 and 0, the rows are ["Предмет","5А","5Б"]
    // and ["Алгебра","3",""].
    QList<QStringList> rows{QStringList{QStringLiteral("Предмет")} + m_headers};
    for (int r = 0; r < rowCount(); ++r) {
        QStringList row{subject(r)};
        for (int c = 1; c <= m_headers.size(); ++c)
            row << cellText(r, c);
        rows << row;
    }
    return rows;
}

QStringList reportClassHeaders(const ReferenceData &reference, bool capitals)
{
    QStringList headers;
    for (int k = 0; k < reference.classCount(); ++k)
        headers << shownClassName(reference.className(k), capitals);
    return headers;
}

void countDayFile(HoursTable &table, const DayFileBuffer &day, bool capitals)
{
    QStringList fileNames;  // the file's classes in the display case, each converted once
    for (int m = 1; m <= day.visibleClasses(); ++m)
        fileNames << shownClassName(day.className(m), capitals);
    const QStringList &headers = table.classHeaders();
    for (int column = 1; column <= headers.size(); ++column) {
        // indexOf gives the first file class with that name, so of two same-named classes only the
        // first is counted; a header the file lacks gets nothing from this day.
        const qsizetype m = fileNames.indexOf(headers.at(column - 1));
        if (m < 0)
            continue;
        // The file's own slot count bounds the loop, and m is 0-based, hence the +1 for subject().
        for (int slot = 1; slot <= day.lessonSlots(); ++slot)
            table.add(day.subject(slot, int(m) + 1), column);
    }
}

void countWeekGrid(HoursTable &table, const WeekGrid &grid, int lessonSlots)
{
    for (int weekday = 1; weekday <= kWeekdays; ++weekday) {
        const GridDay &day = grid.day(weekday);
        // Grid column N is counted under header N, so the grid's classes must stand in the header
        // order.
        for (int column = 1; column <= table.classHeaders().size(); ++column) {
            for (int slot = 1; slot <= lessonSlots; ++slot)
                table.add(day.subjects.cell(slot, column), column);
        }
    }
}

QList<QDate> countPeriod(HoursTable &table, const QString &programFolder, const QDate &from, const QDate &to,
                         const ReferenceData &reference, int lessonSlots, bool capitals, const PeriodStep &step)
{
    QList<QDate> refused;
    const QDir folder(programFolder);
    int done = 0;
    // The loop also stops if a date turns invalid; from after to gives no dates and no step calls.
    for (QDate date = from; date.isValid() && date <= to; date = date.addDays(1)) {
        const QString path = folder.filePath(dayFileName(date));
        if (QFileInfo::exists(path)) {
            const Result<DayFileBuffer> day = readDayFileForBoard(path, lessonSlots, reference);
            if (day)
                countDayFile(table, *day, capitals);
            else
                refused << date;
        }
        // done counts every date, with or without a file, so for three days the step sees 1, 2, 3;
        // a false return leaves the later dates uncounted.
        ++done;
        if (step && !step(date, done))
            break;
    }
    return refused;
}

QString hoursTitle(const std::optional<QPair<QDate, QDate>> &period)
{
    if (!period)
        return QStringLiteral("Соответствие часов учебному плану");
    return QStringLiteral("Выполнение программы в период с ") + dateText(period->first) + QStringLiteral(" по ")
        + dateText(period->second);
}

CopiedTable copiedHours(const HoursTable &table, const std::optional<QPair<QDate, QDate>> &period)
{
    const QList<QStringList> rows = table.rows();
    QString html = QStringLiteral("<b>") + hoursTitle(period)
        + QStringLiteral("</b><br><br><table border=\"1\" style=\"border-collapse: collapse;\">");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        html += QStringLiteral("<tr>");
        for (qsizetype c = 0; c < rows.at(r).size(); ++c) {
            const QString text = escapedHtml(rows.at(r).at(c));
            // The header row and the subject column are bold.
            const bool bold = r == 0 || c == 0;
            html += bold ? QStringLiteral("<td><b>") + text + QStringLiteral("</b></td>")
                         : QStringLiteral("<td>") + text + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    return {html, hoursTitle(period) + QStringLiteral("\r\n") + tabSeparated(rows)};
}

}  // namespace timetable
