/*
 * Implements StringTable's bounds-tolerant access: a read outside the table gives 0 or empty text,
 * while setCell grows rows and columns as needed, so a write at any non-negative address lands.
 */
#include "StringTable.h"

namespace timetable {

StringTable::StringTable(int rows, int columns)
{
    resize(rows, columns);
}

int StringTable::columnCount(int row) const
{
    return row >= 0 && row < rowCount() ? int(m_rows.at(row).size()) : 0;
}

QString StringTable::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const QStringList &r = m_rows.at(row);
    return column >= 0 && column < r.size() ? r.at(column) : QString();
}

void StringTable::setCell(int row, int column, const QString &value)
{
    if (row < 0 || column < 0)
        return;
    // Only what is missing is appended, so rows stay ragged: writing (2, 5) into an empty table
    // gives empty rows 0 and 1 and a row 2 of six cells.
    while (rowCount() <= row)
        m_rows.append(QStringList());
    QStringList &r = m_rows[row];
    while (r.size() <= column)
        r.append(QString());
    r[column] = value;
}

void StringTable::resize(int rows, int columns)
{
    rows = qMax(0, rows);
    columns = qMax(0, columns);
    // Every row, old and new, ends with exactly columns cells, so resize also evens out ragged
    // rows.
    m_rows.resize(rows);
    for (QStringList &r : m_rows)
        r.resize(columns);
}

}  // namespace timetable
