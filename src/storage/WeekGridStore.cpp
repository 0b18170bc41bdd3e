#include "WeekGridStore.h"

#include "SchemaChanges.h"

namespace timetable {

Status LoadSetkaDB(Database &db, WeekGrid &grid, const ReferenceData &reference)
{
    const QStringList columns = reference.classColumns();
    WeekGrid loaded;
    for (int d = 1; d <= kWeekdays; ++d) {
        Result<StringTable> subjects = db.SpisZapis(QStringLiteral("*Setka"), gridSubjectTable(d), columns);
        if (!subjects)
            return subjects.status();
        Result<StringTable> rooms = db.SpisZapis(QStringLiteral("*Setka"), gridRoomTable(d), columns);
        if (!rooms)
            return rooms.status();
        loaded.Setka(d).SetkaMasUr = std::move(*subjects);
        loaded.Setka(d).SetkaMasKab = std::move(*rooms);
    }
    grid = std::move(loaded);
    return Status::success();
}

Status SetkaSave(Database &db, WeekGrid &grid, const ReferenceData &reference, int maxUr)
{
    const QStringList columns = reference.classColumns();
    const int classes = int(columns.size());
    Database::Transaction tx(db);
    for (int d = 1; d <= kWeekdays; ++d) {
        TSetkaMas &day = grid.Setka(d);
        for (int i = 1; i <= maxUr; ++i) {
            QStringList subjects;
            QStringList rooms;
            subjects.reserve(classes);
            rooms.reserve(classes);
            for (int j = 1; j <= classes; ++j) {
                if (day.SetkaMasUr.cell(i, j) == QLatin1String(" "))
                    day.SetkaMasUr.setCell(i, j, QString());
                subjects << day.SetkaMasUr.cell(i, j);
                rooms << day.SetkaMasKab.cell(i, j);
            }
            // One statement per slot record writes all of its class cells.
            Status s = db.updateRecord(gridSubjectTable(d), day.SetkaMasUr.cell(i, 0), columns, subjects);
            if (!s)
                return s;
            s = db.updateRecord(gridRoomTable(d), day.SetkaMasKab.cell(i, 0), columns, rooms);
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
        const Result<StringTable> records = db.SpisZapis(QStringLiteral("nam"), table);
        if (!records)
            return records.status();
        for (int slot = records->rowCount() + 1; slot <= count; ++slot) {
            const Result<QString> id = addEmptyGridRecord(db, table, classColumns);
            if (!id)
                return id.status();
            ++changed;
        }
        for (int row = count; removeSurplus && row < records->rowCount(); ++row) {
            const Status s = db.DelStrokTable(table, records->cell(row, 0));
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

Result<int> ensureGridRecords(Database &db, int maxUr, const QStringList &classColumns)
{
    return adjustGridRecords(db, maxUr, classColumns, false);
}

Result<int> fitGridRecords(Database &db, int count, const QStringList &classColumns)
{
    return adjustGridRecords(db, count, classColumns, true);
}

}  // namespace timetable
