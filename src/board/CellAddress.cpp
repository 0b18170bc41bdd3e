/*
 * Converts a cell position to and from its address text and its integer tag.
 */
#include "CellAddress.h"

namespace timetable {

QString cellAddressText(CellPos pos)
{
    return QString::number(pos.slot) + QLatin1Char(';') + QString::number(pos.classColumn);
}

std::optional<CellPos> parseCellAddress(const QString &text)
{
    const qsizetype separator = text.indexOf(QLatin1Char(';'));
    if (separator < 0)
        return std::nullopt;
    bool slotOk = false;
    bool classOk = false;
    const int slot = text.left(separator).toInt(&slotOk);
    const int classColumn = text.mid(separator + 1).toInt(&classOk);
    // Both halves must be whole numbers: "3;x" gives no position, and neither does text without
    // ";".
    if (!slotOk || !classOk)
        return std::nullopt;
    return CellPos{slot, classColumn};
}

int cellTag(CellPos pos)
{
    // Slot 3, class 12 gives 103 * 1000 + 100 + 12 = 103112; cellOfTag reads back 103 - 100 = 3
    // and 112 - 100 = 12.
    return (pos.slot + 100) * 1000 + 100 + pos.classColumn;
}

CellPos cellOfTag(int tag)
{
    return {tag / 1000 - 100, tag % 1000 - 100};
}

}  // namespace timetable
