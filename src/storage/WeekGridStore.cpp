#include "WeekGridStore.h"

#include "SchemaChanges.h"

namespace timetable {

Status loadWeekGrid(Database &db, WeekGrid &grid, const ReferenceData &reference)
{
    const QStringList columns = reference.classColumns();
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
    grid = std::move(loaded);
    return Status::success();
}

Status saveWeekGrid(Database &db, WeekGrid &grid, const ReferenceData &reference, int lessonSlots)
{
    const QStringList columns = reference.classColumns();
    const int classes = int(columns.size());
    Database::Transaction tx(db);
    for (int d = 1; d <= kWeekdays; ++d) {
        GridDay &day = grid.day(d);
        for (int i = 1; i <= lessonSlots; ++i) {
            QStringList subjects;
            QStringList rooms;
            subjects.reserve(classes);
            rooms.reserve(classes);
            for (int j = 1; j <= classes; ++j) {
                if (day.subjects.cell(i, j) == QLatin1String(" "))
                    day.subjects.setCell(i, j, QString());
                subjects << day.subjects.cell(i, j);
                rooms << day.rooms.cell(i, j);
            }
            // One statement per slot record writes all of its class cells.
            Status s = db.updateRecord(gridSubjectTable(d), day.subjects.cell(i, 0), columns, subjects);
            if (!s)
                return s;
            s = db.updateRecord(gridRoomTable(d), day.rooms.cell(i, 0), columns, rooms);
            if (!s)
                return s;
        }
    }
    return tx.commit();
}

namespace {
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
