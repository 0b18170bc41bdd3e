/*
 * Collects a worksheet in memory, cells keyed by (row, column), with merged ranges, row heights
 * and title rows, for a writer to turn into a file. Formatting only adds flags and never clears
 * one, so write, writeNumber and border can come in any order on a cell and their looks add up; a
 * write replaces only the text.
 */
#include "SheetModel.h"

namespace timetable {

void SheetModel::format(int row, int column, CellLook look)
{
    // operator[] creates a missing cell. The flags are ORed, so a cell bordered first and then
    // written centred ends up both.
    CellLook &mine = m_cells[{row, column}].look;
    mine.bold = mine.bold || look.bold;
    mine.centred = mine.centred || look.centred;
    mine.upward = mine.upward || look.upward;
    mine.bordered = mine.bordered || look.bordered;
}

void SheetModel::write(int row, int column, const QString &text, CellLook look)
{
    SheetCell &cell = m_cells[{row, column}];
    cell.text = text;
    cell.number = false;
    format(row, column, look);
}

void SheetModel::writeNumber(int row, int column, int number, CellLook look)
{
    SheetCell &cell = m_cells[{row, column}];
    cell.text = QString::number(number);
    cell.number = true;
    format(row, column, look);
}

void SheetModel::merge(const CellRange &range)
{
    // Touching the top-left cell makes sure the range's first cell exists in cells() even when
    // nothing was written there.
    m_cells[{range.firstRow, range.firstColumn}];
    // A range of one cell is that cell; spreadsheet programs refuse to merge it.
    if (range.lastRow > range.firstRow || range.lastColumn > range.firstColumn)
        m_merges.append(range);
}

void SheetModel::border(const CellRange &range)
{
    // Each cell gets its own border, which draws the inner lines as well as the outline.
    for (int r = range.firstRow; r <= range.lastRow; ++r) {
        for (int c = range.firstColumn; c <= range.lastColumn; ++c)
            format(r, c, {.bordered = true});
    }
}

}  // namespace timetable
