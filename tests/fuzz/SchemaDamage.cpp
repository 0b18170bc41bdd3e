/*
 * Applies a byte-driven series of SQLite schema and data changes to a school database for the
 * fuzzers. damageSchool opens its own named connection and reads the input in three-byte groups.
 * The first byte picks a lambda from changes(), the second picks a name from kTables, and the
 * third is the argument. For each group it reads the table's current columns, builds a Target and
 * runs the lambda. Statements run through Target::run, whose result is never checked, so a later
 * change sees every earlier change that took effect and a refused one just leaves the database as
 * it was.
 */
#include "SchemaDamage.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <cstdlib>
#include <functional>

namespace timetable::fuzz {

namespace {

// A table is picked by the second byte modulo the size of this list; statements on a table that
// does not exist simply fail.
const QStringList kTables{
    QStringLiteral("Klass"),     QStringLiteral("Nagruzka"),  QStringLiteral("SpisPredm"),
    QStringLiteral("Kab"),       QStringLiteral("BlockPredm"), QStringLiteral("Setting"),
    QStringLiteral("SetkaUr_1"), QStringLiteral("SetkaKab_1"), QStringLiteral("SetkaUr_2"),
    QStringLiteral("SetkaUr_3"), QStringLiteral("SetkaKab_5"), QStringLiteral("SetkaUr_7"),
};

// Values of another type than the text the program stores.
const QStringList kOddValues{
    QStringLiteral("NULL"),  QStringLiteral("42"),   QStringLiteral("-1"),   QStringLiteral("1.5"),
    QStringLiteral("X'00FF'"), QStringLiteral("''"), QStringLiteral("' '"), QStringLiteral("'5А'"),
    QStringLiteral("'99999999999999999999'"), QStringLiteral("'#'"), QStringLiteral("replace(hex(zeroblob(300)), '0', 'Я')"),
};

// Everything a change needs: the connection, the chosen table, its current columns and the third
// byte of the group.
struct Target {
    QSqlDatabase db;
    QString table;
    QStringList columns;  // as the table has them now
    // A byte from 0 to 255; by modulo or division it chooses the column, the odd value, the row
    // offset, the trigger event or a name suffix.
    int argument = 0;

    // With columns {id, name} and argument 5, 5 % 2 = 1 picks "name"; a missing table has no
    // columns and falls back to "id".
    QString column() const { return columns.isEmpty() ? QStringLiteral("id") : columns.at(argument % columns.size()); }
    QString oddValue() const { return kOddValues.at(argument % kOddValues.size()); }
    // Each statement runs on a fresh QSqlQuery and its success is ignored.
    void run(const QString &statement) const { QSqlQuery(db).exec(statement); }
};

QStringList columnsOf(const QSqlDatabase &db, const QString &table)
{
    QStringList columns;
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA table_info([%1])").arg(table));
    while (query.next())
        columns << query.value(1).toString();
    return columns;
}

using Change = std::function<void(const Target &)>;

// Built once; the first byte of a group selects an entry by its position here, so inserting or
// reordering entries changes what every stored input does.
const QList<Change> &changes()
{
    static const QList<Change> table{
        [](const Target &t) { t.run(QStringLiteral("ALTER TABLE [%1] DROP COLUMN [%2]").arg(t.table, t.column())); },
        [](const Target &t) {
            t.run(QStringLiteral("ALTER TABLE [%1] RENAME COLUMN [%2] TO [%2_old]").arg(t.table, t.column()));
        },
        [](const Target &t) { t.run(QStringLiteral("ALTER TABLE [%1] RENAME TO [%1_old]").arg(t.table)); },
        [](const Target &t) { t.run(QStringLiteral("DROP TABLE [%1]").arg(t.table)); },
        [](const Target &t) { t.run(QStringLiteral("DELETE FROM [%1]").arg(t.table)); },
        [](const Target &t) {
            // Deletes the row at offset argument % 16 in scan order; for argument 20 that is
            // offset 4. An offset past the end yields NULL and matches no row.
            t.run(QStringLiteral("DELETE FROM [%1] WHERE rowid = (SELECT rowid FROM [%1] LIMIT 1 OFFSET %2)")
                      .arg(t.table)
                      .arg(t.argument % 16));
        },
        [](const Target &t) {
            t.run(QStringLiteral("UPDATE [%1] SET [%2] = %3").arg(t.table, t.column(), t.oddValue()));
        },
        [](const Target &t) {
            // The row offset uses the high half of the byte while column and value use the byte
            // itself: argument 53 gives offset 53 / 16 % 16 = 3.
            t.run(QStringLiteral("UPDATE [%1] SET [%2] = %3 WHERE rowid = (SELECT rowid FROM [%1] LIMIT 1 OFFSET %4)")
                      .arg(t.table, t.column(), t.oddValue())
                      .arg(t.argument / 16 % 16));
        },
        [](const Target &t) { t.run(QStringLiteral("INSERT INTO [%1] DEFAULT VALUES").arg(t.table)); },
        [](const Target &t) {
            // Duplicates one row; a primary key or unique column makes SQLite refuse the copy.
            t.run(QStringLiteral("INSERT INTO [%1] SELECT * FROM [%1] LIMIT 1 OFFSET %2").arg(t.table).arg(t.argument % 16));
        },
        [](const Target &t) {
            // The new column is named with a number from 0 to 39 and the _kl suffix, so argument
            // 45 gives "5_kl". Adding a name the table already has fails.
            t.run(QStringLiteral("ALTER TABLE [%1] ADD COLUMN [%2] INTEGER DEFAULT %3")
                      .arg(t.table, QStringLiteral("%1_kl").arg(t.argument % 40), t.oddValue()));
        },
        // Whoever writes the table next is stopped or has another table changed behind it.
        [](const Target &t) {
            static const QStringList events{QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
            // The name holds both the table and the argument, so a repeated pair fails as a
            // duplicate trigger while other arguments add more. argument % 3 chooses the event.
            t.run(QStringLiteral("CREATE TRIGGER [stop_%1_%2] BEFORE %3 ON [%1] BEGIN SELECT RAISE(ABORT, 'запрещено'); END")
                      .arg(t.table)
                      .arg(t.argument)
                      .arg(events.at(t.argument % events.size())));
        },
        [](const Target &t) {
            // After any update of this table, the table picked by argument % kTables.size() is
            // emptied, and that can be the same table.
            t.run(QStringLiteral("CREATE TRIGGER [empty_%1_%2] AFTER UPDATE ON [%1] BEGIN DELETE FROM [%3]; END")
                      .arg(t.table)
                      .arg(t.argument)
                      .arg(kTables.at(t.argument % kTables.size())));
        },
        // The table read through a view: it reads as before and takes no writes.
        [](const Target &t) {
            // The rows are copied before the drop so that the view made under the old name still
            // reads them.
            t.run(QStringLiteral("CREATE TABLE [%1_rows] AS SELECT * FROM [%1]").arg(t.table));
            t.run(QStringLiteral("DROP TABLE [%1]").arg(t.table));
            t.run(QStringLiteral("CREATE VIEW [%1] AS SELECT * FROM [%1_rows]").arg(t.table));
        },
    };
    return table;
}

}  // namespace

// A connection of its own leaves any other connection alone. The inner scope destroys db before
// removeDatabase, which Qt needs: no QSqlDatabase may still use the connection when it is removed.
void damageSchool(const QString &databasePath, const std::uint8_t *bytes, std::size_t size)
{
    const QString connection = QStringLiteral("damage");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databasePath);
        if (!db.open())
            std::abort();
        // Only whole groups are used; with size 7, two changes run and the last byte is ignored.
        for (std::size_t at = 0; at + 3 <= size; at += 3) {
            const QString table = kTables.at(bytes[at + 1] % kTables.size());
            // The columns are read again for each change because earlier changes may have dropped,
            // renamed or added some.
            const Target target{db, table, columnsOf(db, table), bytes[at + 2]};
            changes().at(bytes[at] % changes().size())(target);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

}  // namespace timetable::fuzz
