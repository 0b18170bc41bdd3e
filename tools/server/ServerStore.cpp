/*
 * Keeps the server's data in one SQLite file through Qt SQL, each store on its own uniquely named
 * connection so several stores can be open at once. open creates the folder, opens the file,
 * restricts its permissions, creates missing tables and loads or creates the single server key, in
 * that order. Every statement goes through run, which prepares the statement, binds the values in
 * order after notNull, executes it and turns any error into a Status naming the file and the
 * statement's first word. The destructor closes the connection and removes it from Qt's registry.
 */
#include "ServerStore.h"

#include "ServerSecrets.h"

#include "storage/SystemErrors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace timetable::schoolserver {

namespace {

// ISO dates sort as text in date order, which lets publications() use ORDER BY date DESC.
const QString kIsoDate = QStringLiteral("yyyy-MM-dd");

// Each statement is IF NOT EXISTS, so running them against an existing file changes nothing. The
// CHECK on server_key allows only the row with id 1.
const char *const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS users (login TEXT PRIMARY KEY, password_hash TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS publications (date TEXT PRIMARY KEY, organisation TEXT NOT NULL, "
    "timetable TEXT NOT NULL, published_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS notes (id INTEGER PRIMARY KEY AUTOINCREMENT, date TEXT NOT NULL, "
    "time TEXT NOT NULL, login TEXT NOT NULL, author TEXT NOT NULL, position TEXT NOT NULL, "
    "text TEXT NOT NULL, colour TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS server_key (id INTEGER PRIMARY KEY CHECK (id = 1), key BLOB NOT NULL)",
};

// An empty text is bound as a null value unless it is made non-null; the columns refuse nulls.
QVariant notNull(const QVariant &value)
{
    // A default QString is null even though it is empty. For example, a note with no position
    // would bind NULL and fail the NOT NULL column, but the empty literal binds ''.
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QStringLiteral("");
    return value;
}

}  // namespace

ServerStore::ServerStore(QString connectionName, QString filePath)
    : m_connectionName(std::move(connectionName)), m_filePath(std::move(filePath))
{
}

ServerStore::~ServerStore()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

Result<std::unique_ptr<ServerStore>> ServerStore::open(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return Status::failure(QStringLiteral("Не удалось создать папку сервера «%1».").arg(folder));
    const QString filePath = QDir(folder).filePath(kFileName);
    // A UUID name keeps this store's connection separate from any other store's connection in the
    // same process.
    const QString connectionName = QUuid::createUuid().toString();
    // The store is made before the connection is added, so the connection is removed by the
    // destructor on every early return below.
    std::unique_ptr<ServerStore> store(new ServerStore(connectionName, filePath));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(filePath);
    // add-user and add-note may write while the server runs.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        return store->failure(QStringLiteral("открытие"), databaseProblem(db.lastError()));
    // Password hashes and the server key are for the server's user only.
    QFile::setPermissions(filePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The schema must exist before loadServerKey, which writes to the server_key table.
    if (const Status created = store->createSchema(); !created)
        return created;
    if (const Status keyed = store->loadServerKey(); !keyed)
        return keyed;
    return store;
}

Status ServerStore::failure(const QString &what, const QString &problem) const
{
    return Status::failure(QStringLiteral("Ошибка базы данных сервера «%1» (%2): %3")
                               .arg(QDir::toNativeSeparators(m_filePath), what, problem));
}

Result<QSqlQuery> ServerStore::run(const QString &statement, const QVariantList &values)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.prepare(statement))
        return failure(statement.section(QLatin1Char(' '), 0, 0), databaseProblem(query.lastError()));
    for (const QVariant &value : values)
        query.addBindValue(notNull(value));
    if (!query.exec())
        return failure(statement.section(QLatin1Char(' '), 0, 0), databaseProblem(query.lastError()));
    return query;
}

Status ServerStore::createSchema()
{
    for (const char *statement : kSchema) {
        if (Result<QSqlQuery> done = run(QString::fromLatin1(statement)); !done)
            return done.status();
    }
    return Status::success();
}

Status ServerStore::loadServerKey()
{
    // INSERT OR IGNORE keeps the first key when two commands start on a new folder at once.
    if (Result<QSqlQuery> made = run(QStringLiteral("INSERT OR IGNORE INTO server_key (id, key) VALUES (1, ?)"),
                                     {newServerKey()});
        !made)
        return made.status();
    Result<QSqlQuery> read = run(QStringLiteral("SELECT key FROM server_key WHERE id = 1"));
    if (!read)
        return read.status();
    // With no row, m_serverKey stays empty, and the length check below then reports a damaged key.
    if (read->next())
        m_serverKey = read->value(0).toByteArray();
    // Any length other than crypto_generichash_KEYBYTES is refused.
    if (!isServerKey(m_serverKey))
        return failure(QStringLiteral("ключ"), QStringLiteral("ключ сервера поврежден"));
    return Status::success();
}

Result<std::optional<QString>> ServerStore::passwordHash(const QString &login)
{
    Result<QSqlQuery> found = run(QStringLiteral("SELECT password_hash FROM users WHERE login = ?"), {login});
    if (!found)
        return found.status();
    if (!found->next())
        return std::optional<QString>();
    return std::optional<QString>(found->value(0).toString());
}

Result<bool> ServerStore::setUser(const QString &login, const QString &passwordHash)
{
    // The existing hash is read first only to tell a new user from a changed password; the upsert
    // itself keeps one row per login.
    Result<std::optional<QString>> existing = this->passwordHash(login);
    if (!existing)
        return existing.status();
    Result<QSqlQuery> stored =
        run(QStringLiteral("INSERT INTO users (login, password_hash) VALUES (?, ?) "
                           "ON CONFLICT (login) DO UPDATE SET password_hash = excluded.password_hash"),
            {login, passwordHash});
    if (!stored)
        return stored.status();
    return !existing->has_value();
}

Result<bool> ServerStore::removeUser(const QString &login)
{
    Result<QSqlQuery> removed = run(QStringLiteral("DELETE FROM users WHERE login = ?"), {login});
    if (!removed)
        return removed.status();
    // Zero affected rows means no such login existed.
    return removed->numRowsAffected() > 0;
}

Result<QStringList> ServerStore::logins()
{
    Result<QSqlQuery> found = run(QStringLiteral("SELECT login FROM users ORDER BY login"));
    if (!found)
        return found.status();
    QStringList list;
    while (found->next())
        list.append(found->value(0).toString());
    return list;
}

Status ServerStore::publish(const Publication &publication)
{
    // The date is the primary key, so INSERT OR REPLACE leaves one publication per date;
    // published_at is the current local time in ISO form.
    return run(QStringLiteral("INSERT OR REPLACE INTO publications (date, organisation, timetable, published_at) "
                              "VALUES (?, ?, ?, ?)"),
               {publication.date.toString(kIsoDate), publication.organisation, publication.timetable,
                QDateTime::currentDateTime().toString(Qt::ISODate)})
        .status();
}

Result<bool> ServerStore::withdraw(const QDate &date)
{
    Result<QSqlQuery> removed = run(QStringLiteral("DELETE FROM publications WHERE date = ?"), {date.toString(kIsoDate)});
    if (!removed)
        return removed.status();
    return removed->numRowsAffected() > 0;
}

Result<std::optional<Publication>> ServerStore::publication(const QDate &date)
{
    Result<QSqlQuery> found = run(QStringLiteral("SELECT organisation, timetable FROM publications WHERE date = ?"),
                                  {date.toString(kIsoDate)});
    if (!found)
        return found.status();
    if (!found->next())
        return std::optional<Publication>();
    return std::optional<Publication>(Publication{date, found->value(0).toString(), found->value(1).toString()});
}

Result<QList<Publication>> ServerStore::publications()
{
    Result<QSqlQuery> found = run(QStringLiteral("SELECT date, organisation FROM publications ORDER BY date DESC"));
    if (!found)
        return found.status();
    QList<Publication> list;
    while (found->next())
        list.append({QDate::fromString(found->value(0).toString(), kIsoDate), found->value(1).toString(), QString()});
    return list;
}

Result<qint64> ServerStore::addNote(const Note &note)
{
    Result<QSqlQuery> added =
        run(QStringLiteral("INSERT INTO notes (date, time, login, author, position, text, colour) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {note.date, note.time, note.login, note.author, note.position, note.text, note.colour});
    if (!added)
        return added.status();
    // lastInsertId is the AUTOINCREMENT id of the row just inserted.
    return added->lastInsertId().toLongLong();
}

Result<QList<Note>> ServerStore::notes()
{
    Result<QSqlQuery> found = run(
        QStringLiteral("SELECT id, date, time, login, author, position, text, colour FROM notes ORDER BY id"));
    if (!found)
        return found.status();
    QList<Note> list;
    while (found->next()) {
        // The column order matches the Note fields: id, date, time, login, author, position, text,
        // colour.
        list.append({found->value(0).toLongLong(), found->value(1).toString(), found->value(2).toString(),
                     found->value(3).toString(), found->value(4).toString(), found->value(5).toString(),
                     found->value(6).toString(), found->value(7).toString()});
    }
    return list;
}

Result<bool> ServerStore::deleteNote(const NoteKey &key)
{
    bool isNumber = false;
    // A key whose id is not a number, such as "abc", matches nothing, so false is returned without
    // running a query.
    const qint64 id = key.id.toLongLong(&isNumber);
    if (!isNumber)
        return false;
    Result<QSqlQuery> removed =
        run(QStringLiteral("DELETE FROM notes WHERE id = ? AND date = ? AND time = ? AND login = ? AND author = ?"),
            {id, key.date, key.time, key.login, key.author});
    if (!removed)
        return removed.status();
    return removed->numRowsAffected() > 0;
}

}  // namespace timetable::schoolserver
