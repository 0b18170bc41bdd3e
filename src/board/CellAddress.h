#pragma once

#include <QString>

#include <optional>

namespace timetable {

// A board cell: lesson slot (row) and class column, both from 1; row 0 is the header row.
struct CellPos {
    int slot = 0;
    int classColumn = 0;
    bool operator==(const CellPos &) const = default;
};

// The address text of a cell ("3;12") and its tag ((row + 100) * 1000 + 100 + column).
QString cellAddressText(CellPos pos);
std::optional<CellPos> parseCellAddress(const QString &text);
int cellTag(CellPos pos);
CellPos cellOfTag(int tag);

}  // namespace timetable
