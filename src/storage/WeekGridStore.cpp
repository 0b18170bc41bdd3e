/*
 * Moves the seven-day week grid between memory and the database. Each weekday has two tables, one
 * of subjects and one of rooms; each record is one lesson slot, and each class has a column.
 * Loading reads every table and records it as the stored state. Saving compares memory with that
 * stored state and writes only the cells that differ, then records the new stored state once the
 * commit succeeds. The record-count helpers add or delete whole slot records in every grid table,
 * all inside one transaction.
 */
#include "WeekGridStore.h"

#include "SchemaChanges.h"

namespace timetable {

Status loadWeekGrid(Database &db, WeekGrid &grid, const ReferenceData &reference)
{
    const QStringList columns = reference.classColumns();
    // The grid is built in a separate object, so a failed read leaves the caller's grid unchanged.
    WeekGrid loaded;
    for (int d = 1; d <= kWeekdays; ++d) {
        Result<StringTable> subjects = db.records(QStringLiteral("*Setka"), gridSubjectTable(d), columns);
        if (!subjects)
            return subjects.status();
        Result<StringTable> rooms = db.records(QStringLiteral("*Setka"), gridRoomTable(d), columns);
        if (!rooms)
            return rooms.status();
        loaded.day(d).subjects = std::move(*subjects);
        loaded.day(d).rooms = std::move(*rooms);
    }
    // The stored copy is taken here, before the move, so the next save compares against exactly
    // what was just read.
    loaded.markStored();
    grid = std::move(loaded);
    return Status::success();
}

namespace {

// One statement for the slot's record writes every class cell that differs from the stored one.
Status writeChangedCells(Database &db, const QString &table, const StringTable &cells, const StringTable &stored,
                         int slot, const QStringList &columns)
{
    QStringList changedColumns;
    QStringList values;
    for (int j = 1; j <= int(columns.size()); ++j) {
        if (cells.cell(slot, j) != stored.cell(slot, j)) {
            // Column j of the table maps to columns[j-1], because column 0 of a StringTable row
            // holds the record's key, which is used just below.
            changedColumns << columns.at(j - 1);
            values << cells.cell(slot, j);
        }
    }
    return db.updateRecord(table, cells.cell(slot, 0), changedColumns, values);
}

}  // namespace

Status saveWeekGrid(Database &db, WeekGrid &grid, const ReferenceData &reference, int lessonSlots)
{
    const QStringList columns = reference.classColumns();
    Database::Transaction tx(db);
    for (int d = 1; d <= kWeekdays; ++d) {
        GridDay &day = grid.day(d);
        const GridDay &stored = grid.storedDay(d);
        for (int i = 1; i <= lessonSlots; ++i) {
            for (int j = 1; j <= int(columns.size()); ++j) {
                // The blank is cleared before the comparison. A lone blank that was never stored
                // as one therefore counts as a change to empty, and it stays empty in memory even
                // when the save fails.
                if (day.subjects.cell(i, j) == QLatin1String(" "))
                    day.subjects.setCell(i, j, QString());
            }
            Status s = writeChangedCells(db, gridSubjectTable(d), day.subjects, stored.subjects, i, columns);
            // Returning here skips the commit, and the stored state is not updated, so the next
            // save sends the same differences again.
            if (!s)
                return s;
            s = writeChangedCells(db, gridRoomTable(d), day.rooms, stored.rooms, i, columns);
            if (!s)
                return s;
        }
    }
    const Status committed = tx.commit();
    // The stored state follows memory only after a successful commit.
    if (committed)
        grid.markStored();
    return committed;
}

namespace {
// Brings every grid table to `count` records. For example, with a count of 7 a table of 5 records
// gets 2 empty ones added, and with removeSurplus a table of 9 loses the records at rows 7 and 8.
// Each addition and each deletion adds one to the returned total. All tables change in one
// transaction, and nothing is committed after the first failure.
Result<int> adjustGridRecords(Database &db, int count, const QStringList &classColumns, bool removeSurplus)
{
    Database::Transaction tx(db);
    int changed = 0;
    for (const QString &table : gridTables()) {
        const Result<StringTable> records = db.records(QStringLiteral("nam"), table);
        if (!records)
            return records.status();
        for (int slot = records->rowCount() + 1; slot <= count; ++slot) {
            const Result<QString> id = addEmptyGridRecord(db, table, classColumns);
            if (!id)
                return id.status();
            ++changed;
        }
        for (int row = count; removeSurplus && row < records->rowCount(); ++row) {
            const Status s = db.deleteRecords(table, records->cell(row, 0));
            if (!s)
                return s;
            ++changed;
        }
    }
    const Status committed = tx.commit();
    if (!committed)
        return committed;
    return changed;
}
}  // namespace

Result<int> ensureGridRecords(Database &db, int lessonSlots, const QStringList &classColumns)
{
    return adjustGridRecords(db, lessonSlots, classColumns, false);
}

Result<int> fitGridRecords(Database &db, int count, const QStringList &classColumns)
{
    return adjustGridRecords(db, count, classColumns, true);
}

}  // namespace timetable
