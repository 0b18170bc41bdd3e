#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace timetable {

// One cell of a printed table: its lines (each may wrap at spaces when the column is narrow).
struct PrintCell {
    QStringList lines;
    bool shaded = false;  // a teacher's free slot
};

// One row of a printed table: its head in the first column (the lesson's number), which is
// repeated on every page of a table split by columns, and a cell per column. A band row has no
// cells: its text runs across the whole table (a weekday of the grid) and is never left alone at
// the foot of a page.
struct PrintRow {
    QString head;
    std::vector<PrintCell> cells;
    QString band;

    bool isBand() const { return !band.isEmpty(); }
};

// A table as it is printed: the bold title above it, the head row, the rows, and lines under it.
// The title and the head row are repeated on every page the table takes.
struct PrintTable {
    QString title;
    QString subtitle;          // under the title in plain text: the week's dates
    QString cornerHead;        // the head of the first column
    QStringList columnHeads;   // one per column: a class, a weekday
    std::vector<PrintRow> rows;
    QStringList notes;         // under the table: the day's memo
    // The rows and columns may change places when the columns do not fit the page's width even
    // in the smallest text and the turned table needs fewer pages (a large school's day, its
    // classes then going down). A table with band rows is never turned.
    bool mayTurn = false;
};

// tablesPerPage of tables that share pages with as many others as fit beside them (the day's
// shifts, the grid's): a number no page reaches.
inline constexpr int kTablesAsFit = 1000;

// What one print job holds: its tables in order, and how they share pages.
struct PrintDocument {
    QString name;                  // "Расписание учителей": the job's name and the PDF's title
    std::vector<PrintTable> tables;
    // At most this many tables on one page; a table never shares a page with one that does
    // not fit beside it whole. 1: every table on a page of its own, grown to fill it.
    int tablesPerPage = 1;
    // The largest text; text shrinks from it down to 7 pt before a table is split by columns.
    double largestPointSize = 10;
};

}  // namespace timetable
