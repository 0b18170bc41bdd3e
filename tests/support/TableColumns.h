#pragma once

#include "model/StringTable.h"
#include "storage/Database.h"

#include <QStringList>

namespace timetable::test {

// One column of a table read from the database, top to bottom.
inline QStringList columnValues(const StringTable &table, int column)
{
    QStringList values;
    for (int r = 0; r < table.rowCount(); ++r)
        values << table.cell(r, column);
    return values;
}

// "Nagruzka" and the fourteen grid tables: the tables with a column per class.
inline QStringList tablesWithClassColumns()
{
    return QStringList{QStringLiteral("Nagruzka")} + gridTables();
}

}  // namespace timetable::test
