/*
 * Wraps one SQLite connection over the timetable file. open checks the path, then validates that
 * every fixed table, fixed column and class column and all nine settings records are present;
 * create builds that schema inside one savepoint. Most methods accept only tables from the fixed
 * list and names of letters, digits and underscores, quote them in square brackets, and bind
 * values positionally through runOn, where null strings become ''. Failures become Russian Status
 * messages that name the file and, unless the problem is a common one, the table. Transaction
 * nests savepoints and rolls back whatever is not committed when it goes out of scope.
 */
#include "Database.h"

#include "SystemErrors.h"

#include "model/NameTables.h"
#include "model/Settings.h"
#include "model/TextRules.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace timetable {

namespace {

// Built once on first use: the six fixed tables, followed by the subject and room grid tables of
// each weekday. isKnownTable, createSchema and validateSchema all read this list.
const QStringList &fixedTables()
{
    static const QStringList tables = [] {
        QStringList t{QStringLiteral("Klass"), QStringLiteral("Nagruzka"),
                      QStringLiteral("SpisPredm"), QStringLiteral("Kab"),
                      QStringLiteral("BlockPredm"), QStringLiteral("Setting")};
        t += gridTables();
        return t;
    }();
    return tables;
}

// Only the columns every file has. The class columns of Nagruzka and the grid tables vary with the
// classes and are checked separately. Every table not named here, such as SetkaKab_2, gets id and
// nam.
QStringList fixedColumns(const QString &table)
{
    if (table == QLatin1String("Klass"))
        return {QStringLiteral("id"), QStringLiteral("klass")};
    if (table == QLatin1String("Nagruzka"))
        return {QStringLiteral("id"), QStringLiteral("fio"), QStringLiteral("color")};
    if (table == QLatin1String("Kab"))
        return {QStringLiteral("id"), QStringLiteral("kab")};
    if (table == QLatin1String("Setting"))
        return {QStringLiteral("id"), QStringLiteral("set_1"), QStringLiteral("set_2"),
                QStringLiteral("set_3")};
    return {QStringLiteral("id"), QStringLiteral("nam")};  // SpisPredm, BlockPredm, grid tables
}

// These tables carry one column per class, named by the class record's id plus "_kl", as
// validateSchema checks.
bool hasClassColumns(const QString &table)
{
    return table == QLatin1String("Nagruzka") || table.startsWith(QLatin1String("Setka"));
}

bool isKnownTable(const QString &table)
{
    return fixedTables().contains(table);
}

// Table and column names cannot be bound as parameters, so only names made of ASCII letters,
// digits and underscores are written into statement text; any other name is refused before a
// statement is built.
bool isPlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    return plain.match(name).hasMatch();
}

// Square brackets, not double quotes: SQLite reads a double-quoted name that is no column as
// a string literal, so a missing column would read back as its own name instead of failing.
QString quoted(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// SQL NULL reads as a null QString; every other value reads as its text.
QString cellText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// A null QString binds as SQL NULL; empty cells are stored as '' for every reader of the file.
QVariant storedValue(const QVariant &value)
{
    // Only string values are changed; numbers, such as the ids that updateRecord binds, pass
    // through as they are.
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QStringLiteral("");
    return value;
}

}  // namespace

// Weekday 3 gives "SetkaUr_3", and gridRoomTable gives "SetkaKab_3".
QString gridSubjectTable(int weekday)
{
    return QStringLiteral("SetkaUr_") + QString::number(weekday);
}

QString gridRoomTable(int weekday)
{
    return QStringLiteral("SetkaKab_") + QString::number(weekday);
}

QStringList gridTables()
{
    QStringList tables;
    // The names come in pairs per weekday: SetkaUr_1, SetkaKab_1, SetkaUr_2, and so on up to
    // kWeekdays.
    for (int d = 1; d <= kWeekdays; ++d)
        tables << gridSubjectTable(d) << gridRoomTable(d);
    return tables;
}

Database::Database(QString connectionName, QString filePath)
    : m_connectionName(std::move(connectionName)), m_filePath(std::move(filePath))
{
}

Database::~Database()
{
    {
        // The handle from connection() must be destroyed before removeDatabase, or Qt reports the
        // connection as still in use; the inner scope ensures that.
        QSqlDatabase db = connection();
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Database::connection() const
{
    // false: the registered connection is looked up without being reopened.
    return QSqlDatabase::database(m_connectionName, false);
}

static Result<std::unique_ptr<Database>> openConnection(const QString &filePath,
                                                        std::unique_ptr<Database> db,
                                                        const QString &connectionName)
{
    // The connection is registered under its unique name before opening. When opening fails, db is
    // destroyed on return, and its destructor removes that registration again.
    QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    sql.setDatabaseName(filePath);
    if (!sql.open())
        return Status::failure(QStringLiteral("Не удалось открыть базу данных «%1»: %2")
                                   .arg(QFileInfo(filePath).fileName(), databaseProblem(sql.lastError())));
    return db;
}

Result<std::unique_ptr<Database>> Database::open(const QString &filePath)
{
    const QString name = QFileInfo(filePath).fileName();
    // The path is checked before opening because the SQLite driver would create a missing file
    // instead of failing.
    if (QFileInfo(filePath).isDir())
        return Status::failure(QStringLiteral("Не удалось открыть базу данных «%1»: это папка, а не файл.").arg(name));
    if (!QFileInfo(filePath).isFile())
        return Status::failure(QStringLiteral("Файл базы данных «%1» не найден.").arg(name));
    // A fresh UUID per object keeps several open databases from sharing one Qt connection name.
    const QString connectionName = QUuid::createUuid().toString();
    std::unique_ptr<Database> db(new Database(connectionName, filePath));
    Result<std::unique_ptr<Database>> opened = openConnection(filePath, std::move(db), connectionName);
    if (!opened)
        return opened;
    // An invalid schema returns the failure and drops the opened database, closing its connection.
    const Status valid = (*opened)->validateSchema();
    if (!valid)
        return valid;
    return opened;
}

Result<std::unique_ptr<Database>> Database::create(const QString &filePath, int lessonSlots)
{
    // Any existing path is refused, so a schema is built only into a file this call makes.
    if (QFileInfo::exists(filePath))
        return Status::failure(QStringLiteral("Файл «%1» уже существует.")
                                   .arg(QFileInfo(filePath).fileName()));
    const QString connectionName = QUuid::createUuid().toString();
    std::unique_ptr<Database> db(new Database(connectionName, filePath));
    Result<std::unique_ptr<Database>> opened = openConnection(filePath, std::move(db), connectionName);
    if (!opened)
        return opened;
    const Status created = (*opened)->createSchema(lessonSlots);
    if (!created)
        return created;
    return opened;
}

Status Database::failure(const QString &table, const QSqlError &error) const
{
    const QString fileName = QFileInfo(m_filePath).fileName();
    const QString problem = databaseProblem(error);
    // A message without a table, or one for a problem that commonDatabaseProblem counts as common,
    // names only the file.
    if (table.isEmpty() || commonDatabaseProblem(error))
        return Status::failure(QStringLiteral("Ошибка базы данных «%1»: %2.").arg(fileName, problem));
    return Status::failure(QStringLiteral("Ошибка базы данных «%1», таблица «%2»: %3.").arg(fileName, table, problem));
}

Status Database::run(const QString &table, const QString &statement, const QVariantList &values)
{
    QSqlQuery query(connection());
    return runOn(query, table, statement, values);
}

// Values are bound in the order given, after storedValue, so the statement's ? marks must match
// them one to one.
Status Database::runOn(QSqlQuery &query, const QString &table, const QString &statement, const QVariantList &values)
{
    if (!query.prepare(statement))
        return failure(table, query.lastError());
    for (const QVariant &v : values)
        query.addBindValue(storedValue(v));
    if (!query.exec())
        return failure(table, query.lastError());
    return Status::success();
}

Status Database::createSchema(int lessonSlots)
{
    // Every CREATE and INSERT below runs inside one savepoint. An early return destroys tx
    // uncommitted, which rolls the whole schema back.
    Transaction tx(*this);
    for (const QString &table : fixedTables()) {
        QStringList columns;
        for (const QString &column : fixedColumns(table)) {
            // id is AUTOINCREMENT, so the first record of each new table gets id 1; every other
            // column is TEXT with default ''.
            if (column == QLatin1String("id"))
                columns << QStringLiteral("\"id\" INTEGER PRIMARY KEY AUTOINCREMENT");
            else
                columns << quoted(column) + QStringLiteral(" TEXT DEFAULT ''");
        }
        const Status s = run(table, QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table), columns.join(", ")));
        if (!s)
            return s;
    }
    // One Setting record is inserted for each position 1..9, in order, so their ids are 1..9 as
    // validateSchema requires. Each descriptor fills the set_ column named by its group's last
    // digit. Columns no descriptor fills stay null strings, which are stored as ''.
    for (int position = 1; position <= 9; ++position) {
        QStringList values{QString(), QString(), QString()};
        for (const SettingDescriptor &d : allSettings()) {
            if (d.position != position)
                continue;
            // The grid records made below are as many as the stored number of lesson slots.
            const QString value = d.id == SettingId::LessonSlots ? QString::number(lessonSlots)
                                                                 : QString::fromUtf8(d.initialValue);
            // For a group whose name ends in 2, this writes values[1], which is bound to set_2.
            values[QString::fromLatin1(d.group).back().digitValue() - 1] = value;
        }
        const Status s = run(QStringLiteral("Setting"), QStringLiteral("INSERT INTO \"Setting\" (\"set_1\", \"set_2\", \"set_3\") VALUES (?, ?, ?)"),
                             {values[0], values[1], values[2]});
        if (!s)
            return s;
    }
    // Each of the 2 × kWeekdays grid tables gets lessonSlots records whose nam is '.', one record
    // per lesson slot.
    for (const QString &table : gridTables()) {
        for (int slot = 1; slot <= lessonSlots; ++slot) {
            const Status s = run(table, QStringLiteral("INSERT INTO %1 (\"nam\") VALUES ('.')").arg(quoted(table)));
            if (!s)
                return s;
        }
    }
    return tx.commit();
}

Status Database::validateSchema()
{
    const QString fileName = QFileInfo(m_filePath).fileName();
    QSqlQuery probe(connection());
    // Table names come from sqlite_master, and a missing table is reported by name before any
    // columns are looked at.
    if (!probe.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return failure(QString(), probe.lastError());
    QStringList tables;
    while (probe.next())
        tables << probe.value(0).toString();

    for (const QString &table : fixedTables()) {
        if (!tables.contains(table))
            return Status::failure(
                QStringLiteral("База данных «%1» повреждена: нет таблицы «%2».").arg(fileName, table));
        const Result<QStringList> columns = columnNames(table);
        if (!columns)
            return columns.status();
        for (const QString &column : fixedColumns(table)) {
            if (!columns->contains(column))
                return Status::failure(QStringLiteral("База данных «%1» повреждена: в таблице «%2» нет столбца «%3».")
                                           .arg(fileName, table, column));
        }
    }

    // Column 0 of each class row is its id, which names the class column, and column 1 is the
    // class name shown in the message. A class with id 4 needs column 4_kl in Nagruzka and in
    // every grid table.
    const Result<StringTable> classes = records(QStringLiteral("klass"), QStringLiteral("Klass"));
    if (!classes)
        return classes.status();
    for (const QString &table : fixedTables()) {
        if (!hasClassColumns(table))
            continue;
        const Result<QStringList> columns = columnNames(table);
        if (!columns)
            return columns.status();
        for (int k = 0; k < classes->rowCount(); ++k) {
            const QString column = classes->cell(k, 0) + QStringLiteral("_kl");
            if (!columns->contains(column))
                return Status::failure(QStringLiteral("База данных «%1» повреждена: в таблице «%2» нет столбца класса «%3».")
                                           .arg(fileName, table, classes->cell(k, 1)));
        }
    }

    QSqlQuery settings(connection());
    // Only ids 1..9 are counted: records with other ids are allowed, but a gap among those nine
    // fails.
    if (!settings.exec(QStringLiteral("SELECT COUNT(*) FROM \"Setting\" WHERE \"id\" BETWEEN 1 AND 9")) || !settings.next())
        return failure(QStringLiteral("Setting"), settings.lastError());
    if (settings.value(0).toInt() != 9)
        return Status::failure(QStringLiteral("База данных «%1» повреждена: в таблице настроек нет всех девяти записей.")
                                   .arg(fileName));
    return Status::success();
}

Result<QStringList> Database::columnNames(const QString &table)
{
    if (!isKnownTable(table))
        return Status::failure(QStringLiteral("Неизвестная таблица «%1».").arg(table));
    QSqlQuery query(connection());
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table))))
        return failure(table, query.lastError());
    QStringList names;
    while (query.next())
        names << query.value(1).toString();
    return names;
}

Result<StringTable> Database::records(const QString &column, const QString &table, const QStringList &classColumns)
{
    if (!isKnownTable(table))
        return Status::failure(QStringLiteral("Неизвестная таблица «%1».").arg(table));
    QStringList columns{QStringLiteral("id")};
    bool emptyFirstRow = false;
    // Two special values select several columns: "*Nagruzka" reads id, fio, color and the given
    // class columns, and "*Setka" reads id and the class columns. Any other value is read as a
    // single column name.
    if (column == QLatin1String("*Nagruzka")) {
        columns << QStringLiteral("fio") << QStringLiteral("color") << classColumns;
    } else if (column == QLatin1String("*Setka")) {
        columns << classColumns;
        // For "*Setka" an all-empty row comes first, so the record with the lowest id becomes row
        // 1 of the result.
        emptyFirstRow = true;
    } else {
        columns << column;
    }
    QStringList quotedColumns;
    for (const QString &name : columns) {
        // Class column names from callers pass the same check, so one bad name fails the whole
        // read.
        if (!isPlainName(name))
            return Status::failure(QStringLiteral("Недопустимое имя столбца «%1».").arg(name));
        quotedColumns << quoted(name);
    }

    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY \"id\" ASC").arg(quotedColumns.join(", "), quoted(table))))
        return failure(table, query.lastError());
    StringTable rows;
    if (emptyFirstRow)
        rows.appendRow(QStringList(columns.size()));
    while (query.next()) {
        QStringList row;
        row.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            row << cellText(query.value(c));
        rows.appendRow(std::move(row));
    }
    // An error partway through the rows is reported instead of returning the rows read so far.
    if (query.lastError().isValid())
        return failure(table, query.lastError());
    return rows;
}

QString Database::findId(const QString &table, const QString &column, const QString &value)
{
    if (!isKnownTable(table) || !isPlainName(column))
        return {};
    QSqlQuery query(connection());
    // With several matching records, the lowest id is returned; any failure or no match returns an
    // empty string.
    if (!query.prepare(QStringLiteral("SELECT \"id\" FROM %1 WHERE %2 = ? ORDER BY \"id\" ASC LIMIT 1")
                           .arg(quoted(table), quoted(column))))
        return {};
    query.addBindValue(value);
    if (!query.exec() || !query.next())
        return {};
    return cellText(query.value(0));
}

QString Database::readValue(const QString &column, const QString &table, ReadAs readAs, const QString &id)
{
    // Every failure returns "0" when a number is asked for and an empty string otherwise, so
    // callers never see an error. This includes an id that is not an integer after trimming.
    const QString fallback = readAs == ReadAs::Number ? QStringLiteral("0") : QString();
    bool isNumber = false;
    const qlonglong key = id.trimmed().toLongLong(&isNumber);
    if (!isKnownTable(table) || !isPlainName(column) || !isNumber)
        return fallback;
    QSqlQuery query(connection());
    if (!query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE \"id\" = ?").arg(quoted(column), quoted(table))))
        return fallback;
    query.addBindValue(key);
    if (!query.exec() || !query.next())
        return fallback;
    const QString value = cellText(query.value(0));
    return readAs == ReadAs::Number ? normalisedNumber(value) : value;
}

Status Database::writeValue(const QString &table, const QString &column, const QString &id, const QString &value)
{
    return updateRecord(table, id, {column}, {value});
}

Status Database::updateRecord(const QString &table, const QString &id, const QStringList &columns,
                              const QStringList &values)
{
    if (!isKnownTable(table))
        return Status::failure(QStringLiteral("Неизвестная таблица «%1».").arg(table));
    // With no columns there is nothing to write, and success is returned.
    if (columns.isEmpty())
        return Status::success();
    QStringList assignments;
    for (const QString &column : columns) {
        if (!isPlainName(column))
            return Status::failure(QStringLiteral("Недопустимое имя столбца «%1».").arg(column));
        assignments << quoted(column) + QStringLiteral(" = ?");
    }
    QVariantList bound;
    for (const QString &v : values)
        bound << v;
    // The id is bound last, to match WHERE "id" = ?; an id that is not a number converts to 0.
    bound << id.toLongLong();
    return run(table, QStringLiteral("UPDATE %1 SET %2 WHERE \"id\" = ?").arg(quoted(table), assignments.join(", ")), bound);
}

Status Database::exchangeColumns(const QString &table, const QString &a, const QString &b)
{
    if (!isKnownTable(table) || !isPlainName(a) || !isPlainName(b))
        return Status::failure(QStringLiteral("Недопустимое имя таблицы или столбца."));
    // Every right-hand side reads the record as it was, so one statement exchanges both.
    return run(table, QStringLiteral("UPDATE %1 SET %2 = %3, %3 = %2").arg(quoted(table), quoted(a), quoted(b)));
}

Result<QString> Database::insertRecord(const QString &table, const QString &value, const QString &column)
{
    if (!isKnownTable(table) || !isPlainName(column))
        return Status::failure(QStringLiteral("Недопустимое имя таблицы или столбца."));
    QSqlQuery query(connection());
    if (!query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(quoted(table), quoted(column))))
        return failure(table, query.lastError());
    query.addBindValue(storedValue(value));
    if (!query.exec())
        return failure(table, query.lastError());
    return query.lastInsertId().toString();
}

Status Database::addColumn(const QString &table, const QString &column)
{
    if (!isKnownTable(table) || !isPlainName(column))
        return Status::failure(QStringLiteral("Недопустимое имя таблицы или столбца."));
    Transaction tx(*this);
    // Both statements share one savepoint, so a failed UPDATE also undoes the new column. The
    // UPDATE writes '' into every existing record explicitly.
    Status s = run(table, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT DEFAULT ''").arg(quoted(table), quoted(column)));
    if (!s)
        return s;
    s = run(table, QStringLiteral("UPDATE %1 SET %2 = ''").arg(quoted(table), quoted(column)));
    if (!s)
        return s;
    return tx.commit();
}

int Database::nextTeacherColour()
{
    // The counter runs 1, 2, … 18 and then starts again at 1; any value of 18 or more also resets
    // it to 1.
    m_lastTeacherColour = m_lastTeacherColour >= 18 ? 1 : m_lastTeacherColour + 1;
    return m_lastTeacherColour;
}

Status Database::emptyClassColumns(const QString &table, const QString &id, const QStringList &classColumns)
{
    QStringList columns = classColumns;
    // values holds one null string per class column, and storedValue writes each as ''. For
    // Nagruzka the colour column goes first with the next teacher colour, so a cleared teacher
    // also gets a new colour.
    QStringList values(classColumns.size());
    if (table == QLatin1String("Nagruzka")) {
        columns.prepend(QStringLiteral("color"));
        values.prepend(QString::number(nextTeacherColour()));
    }
    return updateRecord(table, id, columns, values);
}

Status Database::deleteRecords(const QString &table, const std::optional<QString> &id)
{
    if (!isKnownTable(table))
        return Status::failure(QStringLiteral("Неизвестная таблица «%1».").arg(table));
    // With no id, every record of the table is deleted.
    if (!id)
        return run(table, QStringLiteral("DELETE FROM %1").arg(quoted(table)));
    return run(table, QStringLiteral("DELETE FROM %1 WHERE \"id\" = ?").arg(quoted(table)), {id->toLongLong()});
}

Status Database::dropColumn(const QString &table, const QString &column)
{
    if (!isKnownTable(table) || !isPlainName(column))
        return Status::failure(QStringLiteral("Недопустимое имя таблицы или столбца."));
    return run(table, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoted(table), quoted(column)));
}

int Database::loadRowHeight(const QString &teacherId, const QStringList &classColumns)
{
    int most = 0;
    for (const QString &column : classColumns) {
        const QString entry = readValue(column, QStringLiteral("Nagruzka"), ReadAs::Text, teacherId);
        // The most carriage returns found in any one of the teacher's class entries sets the
        // height: none or one gives 19, three gives 57.
        most = std::max(most, int(entry.count(QLatin1Char('\r'))));
    }
    return 19 * std::max(1, most);
}

Result<StringTable> Database::orderedBy(const QString &table, const QString &column)
{
    if (!isKnownTable(table) || !isPlainName(column))
        return Status::failure(QStringLiteral("Недопустимое имя таблицы или столбца."));
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    // Ties in the sorted column keep id order.
    if (!query.exec(QStringLiteral("SELECT \"id\", %2 FROM %1 ORDER BY %2 ASC, \"id\" ASC").arg(quoted(table), quoted(column))))
        return failure(table, query.lastError());
    StringTable rows;
    while (query.next())
        rows.appendRow({cellText(query.value(0)), cellText(query.value(1))});
    return rows;
}

Result<bool> Database::hasTable(const QString &table)
{
    QSqlQuery query(connection());
    // Unlike the other readers, this accepts any table name, bound as a value rather than written
    // into the statement.
    if (!query.prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?")))
        return failure(table, query.lastError());
    query.addBindValue(table);
    if (!query.exec() || !query.next())
        return failure(table, query.lastError());
    return query.value(0).toInt() > 0;
}

Status Database::execute(const QString &table, const QString &statement, const QVariantList &values)
{
    // Runs the caller's own statement; table only names it in a failure message.
    return run(table, statement, values);
}

Result<StringTable> Database::select(const QString &table, const QString &statement, const QVariantList &values)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    const Status s = runOn(query, table, statement, values);
    if (!s)
        return s;
    StringTable rows;
    // The column count comes from the result record, so any statement's columns are read as text,
    // with NULL read as empty.
    const int columns = query.record().count();
    while (query.next()) {
        QStringList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << cellText(query.value(c));
        rows.appendRow(std::move(row));
    }
    if (query.lastError().isValid())
        return failure(table, query.lastError());
    return rows;
}

Database::Transaction::Transaction(Database &db) : m_db(db)
{
    // The counter rises with each Transaction, so an outer one is step_1 and one opened inside it
    // is step_2.
    m_name = QStringLiteral("step_%1").arg(++m_db.m_savepointCounter);
    m_status = m_db.run(QString(), QStringLiteral("SAVEPOINT ") + m_name);
    // If SAVEPOINT fails, commit returns that failure and the destructor does nothing.
    m_open = m_status.ok();
}

Status Database::Transaction::commit()
{
    if (!m_open)
        return m_status;
    // The transaction is marked closed before RELEASE runs, so even a failed release leaves the
    // destructor nothing to roll back.
    m_open = false;
    m_status = m_db.run(QString(), QStringLiteral("RELEASE SAVEPOINT ") + m_name);
    return m_status;
}

Database::Transaction::~Transaction()
{
    if (!m_open)
        return;
    // ROLLBACK TO undoes the work but leaves the savepoint on SQLite's stack, and RELEASE then
    // removes it; failures of either are not reported.
    m_db.run(QString(), QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    m_db.run(QString(), QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

}  // namespace timetable
