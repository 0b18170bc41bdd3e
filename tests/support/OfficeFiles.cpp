/*
 * Gives failed test comparisons a readable dump of a cell, and lets tests look up table cells by
 * position, getting a default empty cell wherever none is stored.
 */
#include "OfficeFiles.h"

#include <ostream>

namespace timetable::test {

void PrintTo(const OfficeCell &cell, std::ostream *out)
{
    QString text = cell.text;
    // Escapes line breaks so that a Word cell of several paragraphs prints on one line of the
    // failure message.
    text.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    *out << '"' << text.toStdString() << "\" size " << cell.fontSize << " span " << cell.rowSpan << 'x' << cell.columnSpan
         << " rotation " << cell.rotation << (cell.bold ? " bold" : "") << (cell.centred ? " centred" : "")
         << (cell.wrapped ? " wrapped" : "") << (cell.covered ? " covered" : "") << (cell.bordered ? " bordered" : "");
}

OfficeCell OfficeTable::cell(int row, int column) const
{
    return cells.value({row, column});
}

QString OfficeTable::text(int row, int column) const
{
    return cell(row, column).text;
}

}  // namespace timetable::test
