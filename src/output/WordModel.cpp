/*
 * Holds a Word table as a flat, row-major list of cells addressed from 1. Merges are recorded as
 * flags and spans on the cells, so no cell is ever removed. Writes and merges that fall outside
 * the table leave its cells unchanged, so layout code can compute positions without bounds checks.
 */
#include "WordModel.h"

#include <algorithm>

namespace timetable {

// A table has at least one row and one column: a request for 0 rows by 3 columns gives 1 by 3.
WordTable::WordTable(int rows, int columns, int fontSize)
    : m_rows(std::max(rows, 1)), m_columns(std::max(columns, 1)), m_fontSize(fontSize),
      m_cells(qsizetype(m_rows) * m_columns)
{
}

// Cells outside the table are written to a scratch cell and never shown, as a write beyond
// a table's size does nothing.
WordCell &WordTable::cell(int row, int column)
{
    if (row < 1 || row > m_rows || column < 1 || column > m_columns) {
        // The scratch cell is reset on every out-of-range call, so nothing written to it earlier
        // can show up in a later read.
        m_outside = WordCell();
        return m_outside;
    }
    // Row-major index: with 5 columns, row 2 column 3 is (2 - 1) * 5 + 2 = 7.
    return m_cells[qsizetype(row - 1) * m_columns + (column - 1)];
}

const WordCell &WordTable::cell(int row, int column) const
{
    // Reads outside the table all get one shared default cell.
    static const WordCell none;
    if (row < 1 || row > m_rows || column < 1 || column > m_columns)
        return none;
    return m_cells[qsizetype(row - 1) * m_columns + (column - 1)];
}

void WordTable::write(int row, int column, const QString &text, bool bold, int fontSize)
{
    WordCell &c = cell(row, column);
    c.text = text;
    c.bold = bold;
    c.fontSize = fontSize;
}

void WordTable::mergeAcross(int row, int firstColumn, int lastColumn)
{
    if (row < 1 || row > m_rows || firstColumn < 1)
        return;
    // Traced: mergeAcross(1, 1, 5) on 3 columns gives cell (1,1) a span of 3 and marks (1,2) and
    // (1,3) as covered. A run of one cell, or an empty run, changes nothing.
    lastColumn = std::min(lastColumn, m_columns);
    if (lastColumn <= firstColumn)
        return;
    cell(row, firstColumn).columnSpan = lastColumn - firstColumn + 1;
    for (int c = firstColumn + 1; c <= lastColumn; ++c)
        cell(row, c).mergedAcross = true;
}

void WordTable::mergeDown(int column, int firstRow, int lastRow)
{
    if (column < 1 || column > m_columns || firstRow < 1)
        return;
    // The end is clamped to the last row in the same way. A run of one row sets no flags.
    lastRow = std::min(lastRow, m_rows);
    if (lastRow <= firstRow)
        return;
    cell(firstRow, column).mergeDownStart = true;
    for (int r = firstRow + 1; r <= lastRow; ++r)
        cell(r, column).mergedDown = true;
}

}  // namespace timetable
