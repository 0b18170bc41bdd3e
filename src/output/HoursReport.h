#pragma once

#include "HtmlClipboard.h"

#include "model/DayFileBuffer.h"
#include "model/ReferenceData.h"
#include "model/WeekGrid.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace timetable {

// The table of the hours-given report: a row per subject, in the order first met until it is
// sorted, and a column per class. A subject is its exact text.
class HoursTable {
public:
    explicit HoursTable(QStringList classHeaders = {}) : m_headers(std::move(classHeaders)) {}

    const QStringList &classHeaders() const { return m_headers; }
    int rowCount() const { return int(m_rows.size()); }
    QString subject(int row) const { return m_rows.at(row).subject; }
    int count(int row, int classColumn) const { return m_rows.at(row).counts.value(classColumn - 1); }
    // The count as shown: empty where nothing was counted.
    QString cellText(int row, int classColumn) const;

    // One lesson of a non-empty subject in class column 1..classes.
    void add(const QString &subject, int classColumn);
    // By subject, comparing UTF-16 code units (capitals before small letters, "Ё" and "ё"
    // apart from "Е" and "е"); equal subjects keep their order.
    void sortBySubject();

    // The header row and a row per subject, as the copy and the printout show them.
    QList<QStringList> rows() const;

private:
    struct Row {
        QString subject;
        QList<int> counts;
    };
    QStringList m_headers;
    QList<Row> m_rows;
    QHash<QString, int> m_rowOf;  // subject -> row
};

// The class headers of the report: the class names in the display case.
QStringList reportClassHeaders(const ReferenceData &reference, bool capitals);

// One day file into the table: each column takes the lessons of the first of the file's
// classes whose name in the display case is the column's header; other classes are skipped.
void countDayFile(HoursTable &table, const DayFileBuffer &day, bool capitals);

// The whole week of the grid, lessons 1..lessonSlots, class by class.
void countWeekGrid(HoursTable &table, const WeekGrid &grid, int lessonSlots);

// Told after every date of a period: the date and how many dates are done. False stops.
using PeriodStep = std::function<bool(const QDate &date, int done)>;

// Every saved day from `from` to `to` (both included) into the table, old-format files
// converted as the editor converts them; dates without a file are skipped. A file that
// cannot be read is skipped and its date returned among the refused ones.
QList<QDate> countPeriod(HoursTable &table, const QString &programFolder, const QDate &from, const QDate &to,
                         const ReferenceData &reference, int lessonSlots, bool capitals, const PeriodStep &step = {});

// "Выполнение программы в период с 01.09.2024 по 31.10.2024", or the week's
// "Соответствие часов учебному плану".
QString hoursTitle(const std::optional<QPair<QDate, QDate>> &period);

// The table as it is copied: the bold title and a bordered HTML table, names escaped.
CopiedTable copiedHours(const HoursTable &table, const std::optional<QPair<QDate, QDate>> &period);

}  // namespace timetable
