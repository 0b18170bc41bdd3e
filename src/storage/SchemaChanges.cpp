#include "SchemaChanges.h"

namespace timetable {

namespace {
const QString kKlass = QStringLiteral("Klass");
const QString kNagruzka = QStringLiteral("Nagruzka");

QStringList tablesWithClassColumns()
{
    return QStringList{kNagruzka} + gridTables();
}
}  // namespace

Result<QString> addEmptyGridRecord(Database &db, const QString &table, const QStringList &classColumns)
{
    const Result<QString> id = db.Dob_v_Tabl_Stroku(table, QStringLiteral("."), QStringLiteral("nam"));
    if (!id)
        return id;
    const Status s = db.Zapolnit_Predmeti_Pust(table, *id, classColumns);
    if (!s)
        return s;
    return id;
}

Result<QString> addClass(Database &db, const QString &name)
{
    Database::Transaction tx(db);
    const Result<QString> id = db.Dob_v_Tabl_Stroku(kKlass, name, QStringLiteral("klass"));
    if (!id)
        return id;
    for (const QString &table : tablesWithClassColumns()) {
        const Status s = db.Dob_v_Tabl_Stolbec(table, classColumnName(*id));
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
    Status s = db.DelStolbec(kNagruzka, column);
    if (!s)
        return s;
    s = db.DelStrokTable(kKlass, classId);
    if (!s)
        return s;
    for (const QString &table : gridTables()) {
        s = db.DelStolbec(table, column);
        if (!s)
            return s;
    }
    return tx.commit();
}

Status exchangeClasses(Database &db, const QString &firstId, const QString &secondId)
{
    Database::Transaction tx(db);
    const QString firstName = db.SchitDan(QStringLiteral("klass"), kKlass, 0, firstId);
    const QString secondName = db.SchitDan(QStringLiteral("klass"), kKlass, 0, secondId);
    for (const QString &table : tablesWithClassColumns()) {
        const Status s = db.exchangeColumns(table, classColumnName(firstId), classColumnName(secondId));
        if (!s)
            return s;
    }
    Status s = db.ZapisDan(kKlass, QStringLiteral("klass"), firstId, secondName);
    if (!s)
        return s;
    s = db.ZapisDan(kKlass, QStringLiteral("klass"), secondId, firstName);
    if (!s)
        return s;
    return tx.commit();
}

Result<QString> addTeacher(Database &db, const QString &name, const QStringList &classColumns)
{
    Database::Transaction tx(db);
    const Result<QString> id = db.Dob_v_Tabl_Stroku(kNagruzka, name, QStringLiteral("fio"));
    if (!id)
        return id;
    const Status s = db.Zapolnit_Predmeti_Pust(kNagruzka, *id, classColumns);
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
        for (int slot = to + 1; slot <= from; ++slot) {
            Status s = db.DelStrokTable(gridSubjectTable(d), grid.Setka(d).SetkaMasUr.cell(slot, 0));
            if (!s)
                return s;
            s = db.DelStrokTable(gridRoomTable(d), grid.Setka(d).SetkaMasKab.cell(slot, 0));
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
    for (const QString &table : tablesWithClassColumns()) {
        for (const QString &column : classColumns) {
            const Status s = db.DelStolbec(table, column);
            if (!s)
                return s;
        }
    }
    Status s = db.DelStrokTable(kKlass);
    if (!s)
        return s;
    s = db.DelStrokTable(kNagruzka);
    if (!s)
        return s;
    return tx.commit();
}

}  // namespace timetable
