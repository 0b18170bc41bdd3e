/*
 * Keeps the lessons each teacher cannot take in the table SvobodUch, one row per teacher, weekday
 * and slot. Only saving creates the table. Loading, renaming and removing treat a file without it
 * as having no rows. Loading marks each stored slot as unavailable and skips rows outside the
 * week. Saving replaces one teacher's rows inside a single transaction.
 */
#include "TeacherAvailabilityStore.h"

#include "model/LessonDesignations.h"
#include "model/NameTables.h"

namespace timetable {

namespace {

const QString kTable = QStringLiteral("SvobodUch");

// IF NOT EXISTS lets every save run this. The UNIQUE constraint stops the same teacher, weekday
// and slot from being stored twice.
Status createTable(Database &db)
{
    return db.execute(kTable, QStringLiteral("CREATE TABLE IF NOT EXISTS [SvobodUch] ("
                                             "\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                                             "[fio] TEXT NOT NULL DEFAULT '', "
                                             "[den] INTEGER NOT NULL, "
                                             "[urok] INTEGER NOT NULL, "
                                             "UNIQUE ([fio], [den], [urok]))"));
}

// Runs `change` when the file has the table; without it there is nothing to change.
template <class Change>
Status whenTableExists(Database &db, Change change)
{
    // A failure to look up the table is returned; a table that is absent is a success with nothing
    // done.
    const Result<bool> exists = db.hasTable(kTable);
    if (!exists)
        return exists.status();
    return *exists ? change() : Status::success();
}

}  // namespace

Result<TeacherAvailability> loadTeacherAvailability(Database &db)
{
    const Result<bool> exists = db.hasTable(kTable);
    if (!exists)
        return exists.status();
    TeacherAvailability availability;
    if (!*exists)
        return availability;
    const Result<StringTable> rows =
        db.select(kTable, QStringLiteral("SELECT [fio], [den], [urok] FROM [SvobodUch] ORDER BY \"id\" ASC"));
    if (!rows)
        return rows.status();
    for (int i = 0; i < rows->rowCount(); ++i) {
        // Text that is not a number reads as 0, and the range check below then skips the row.
        const int weekday = rows->cell(i, 1).toInt();
        const int slot = rows->cell(i, 2).toInt();
        // A record no weekday or slot has can take nothing away.
        if (weekday < 1 || weekday > kWeekdays || slot < 1 || slot > kMaxLessonSlots)
            continue;
        availability.setAvailable(rows->cell(i, 0), weekday, slot, false);
    }
    return availability;
}

Status saveTeacherAvailability(Database &db, const QString &teacher, const TeacherAvailability &availability)
{
    // The table creation, the removal of the teacher's old rows and every insert are committed
    // together.
    Database::Transaction tx(db);
    Status s = createTable(db);
    if (!s)
        return s;
    s = removeTeacherAvailability(db, teacher);
    if (!s)
        return s;
    // A teacher with no unavailable slots leaves no rows at all.
    for (const TeacherAvailability::Slot &slot : availability.unavailableSlots(teacher)) {
        s = db.execute(kTable, QStringLiteral("INSERT INTO [SvobodUch] ([fio], [den], [urok]) VALUES (?, ?, ?)"),
                       {teacher, slot.weekday, slot.slot});
        if (!s)
            return s;
    }
    return tx.commit();
}

Status renameTeacherAvailability(Database &db, const QString &from, const QString &to)
{
    return whenTableExists(db, [&] {
        // OR REPLACE deletes a row of the new name that clashes on weekday and slot instead of
        // failing. The rows of both names merge into one set under the new name.
        return db.execute(kTable, QStringLiteral("UPDATE OR REPLACE [SvobodUch] SET [fio] = ? WHERE [fio] = ?"),
                          {to, from});
    });
}

Status removeTeacherAvailability(Database &db, const QString &teacher)
{
    return whenTableExists(
        db, [&] { return db.execute(kTable, QStringLiteral("DELETE FROM [SvobodUch] WHERE [fio] = ?"), {teacher}); });
}

Status removeAllTeacherAvailability(Database &db)
{
    // Empties the table but keeps it, so later loads still find it.
    return whenTableExists(db, [&] { return db.execute(kTable, QStringLiteral("DELETE FROM [SvobodUch]")); });
}

}  // namespace timetable
