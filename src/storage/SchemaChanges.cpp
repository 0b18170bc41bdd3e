/*
 * Makes changes that span several tables at once. Each class has a column named by classColumnName
 * in "Nagruzka" and in every grid table, so adding, removing or exchanging a class changes all of
 * them together. Each function with several steps wraps them in a Database::Transaction and
 * returns at the first failing step without committing. addEmptyGridRecord opens no transaction of
 * its own; when changeGridRecordCount calls it, it runs inside that function's transaction.
 */
#include "SchemaChanges.h"

namespace timetable {

namespace {
const QString kClassTable = QStringLiteral("Klass");
const QString kLoadTable = QStringLiteral("Nagruzka");

QStringList tablesWithClassColumns()
{
    // The load table first, then every grid table: the set that addClass extends, exchangeClasses
    // swaps and removeEverything clears.
    return QStringList{kLoadTable} + gridTables();
}
}  // namespace

Result<QString> addEmptyGridRecord(Database &db, const QString &table, const QStringList &classColumns)
{
    // A new record is given "." in "nam", and then its class columns are emptied.
    const Result<QString> id = db.insertRecord(table, QStringLiteral("."), QStringLiteral("nam"));
    if (!id)
        return id;
    const Status s = db.emptyClassColumns(table, *id, classColumns);
    if (!s)
        return s;
    return id;
}

Result<QString> addClass(Database &db, const QString &name)
{
    Database::Transaction tx(db);
    const Result<QString> id = db.insertRecord(kClassTable, name, QStringLiteral("klass"));
    if (!id)
        return id;
    for (const QString &table : tablesWithClassColumns()) {
        // The column is named from the new id, so each class's column goes with its id.
        const Status s = db.addColumn(table, classColumnName(*id));
        if (!s)
            return s;
    }
    const Status committed = tx.commit();
    if (!committed)
        return committed;
    return id;
}

Status removeClass(Database &db, const QString &classId)
{
    Database::Transaction tx(db);
    const QString column = classColumnName(classId);
    // The steps run in this order: the load column, the class record, then each grid column.
    Status s = db.dropColumn(kLoadTable, column);
    if (!s)
        return s;
    s = db.deleteRecords(kClassTable, classId);
    if (!s)
        return s;
    for (const QString &table : gridTables()) {
        s = db.dropColumn(table, column);
        if (!s)
            return s;
    }
    return tx.commit();
}

Status exchangeClasses(Database &db, const QString &firstId, const QString &secondId)
{
    Database::Transaction tx(db);
    // Both names are read before anything changes and then written crosswise. Ids and column names
    // stay where they are, and only the contents move.
    const QString firstName = db.readValue(QStringLiteral("klass"), kClassTable, ReadAs::Text, firstId);
    const QString secondName = db.readValue(QStringLiteral("klass"), kClassTable, ReadAs::Text, secondId);
    for (const QString &table : tablesWithClassColumns()) {
        const Status s = db.exchangeColumns(table, classColumnName(firstId), classColumnName(secondId));
        if (!s)
            return s;
    }
    Status s = db.writeValue(kClassTable, QStringLiteral("klass"), firstId, secondName);
    if (!s)
        return s;
    s = db.writeValue(kClassTable, QStringLiteral("klass"), secondId, firstName);
    if (!s)
        return s;
    return tx.commit();
}

Result<QString> addTeacher(Database &db, const QString &name, const QStringList &classColumns)
{
    Database::Transaction tx(db);
    const Result<QString> id = db.insertRecord(kLoadTable, name, QStringLiteral("fio"));
    if (!id)
        return id;
    const Status s = db.emptyClassColumns(kLoadTable, *id, classColumns);
    if (!s)
        return s;
    const Status committed = tx.commit();
    if (!committed)
        return committed;
    return id;
}

Status changeGridRecordCount(Database &db, const WeekGrid &grid, int from, int to,
                             const QStringList &classColumns)
{
    Database::Transaction tx(db);
    for (int d = 1; d <= kWeekdays; ++d) {
        // From 8 to 6, slots 7 and 8 of every weekday are deleted by the ids the grid in memory
        // holds in column 0. From 6 to 8, the second loop adds two empty records to each weekday's
        // subject table and room table. When from equals to, neither loop runs.
        for (int slot = to + 1; slot <= from; ++slot) {
            Status s = db.deleteRecords(gridSubjectTable(d), grid.day(d).subjects.cell(slot, 0));
            if (!s)
                return s;
            s = db.deleteRecords(gridRoomTable(d), grid.day(d).rooms.cell(slot, 0));
            if (!s)
                return s;
        }
        for (int slot = from + 1; slot <= to; ++slot) {
            for (const QString &table : {gridSubjectTable(d), gridRoomTable(d)}) {
                const Result<QString> id = addEmptyGridRecord(db, table, classColumns);
                if (!id)
                    return id.status();
            }
        }
    }
    return tx.commit();
}

Status removeEverything(Database &db, const QStringList &classColumns)
{
    Database::Transaction tx(db);
    // Every listed column is dropped from every table before the class and teacher records are
    // deleted.
    for (const QString &table : tablesWithClassColumns()) {
        for (const QString &column : classColumns) {
            const Status s = db.dropColumn(table, column);
            if (!s)
                return s;
        }
    }
    Status s = db.deleteRecords(kClassTable);
    if (!s)
        return s;
    s = db.deleteRecords(kLoadTable);
    if (!s)
        return s;
    return tx.commit();
}

}  // namespace timetable
