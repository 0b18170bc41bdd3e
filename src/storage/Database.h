#pragma once

#include "model/Result.h"
#include "model/Settings.h"
#include "model/StringTable.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class QSqlError;
class QSqlQuery;

namespace timetable {

// The school's database file: reference data, settings and the weekly grid. Tables and
// columns keep their historic names. Every value goes into a statement as a bound parameter;
// table and column names come only from the program and are checked before use.
class Database {
public:
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens an existing file and checks that it holds every table with its columns and a
    // column for every class.
    static Result<std::unique_ptr<Database>> open(const QString &filePath);
    // Creates a new file with the whole schema, the nine settings records and lessonSlots
    // grid records per weekday. Refuses when the file exists.
    static Result<std::unique_ptr<Database>> create(const QString &filePath, int lessonSlots);

    QString filePath() const { return m_filePath; }

    // All statements between begin and commit take effect together or not at all. Nested
    // transactions are savepoints inside the outer one.
    class Transaction {
    public:
        explicit Transaction(Database &db);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        Status status() const { return m_status; }
        Status commit();

    private:
        Database &m_db;
        QString m_name;
        Status m_status = Status::success();
        bool m_open = false;
    };

    // SELECT of every record in ascending id order. `column` is a column name (result columns
    // "id", column), "*Nagruzka" ("id", "fio", "color", then classColumns) or "*Setka" (an
    // empty row 0, then "id" and classColumns).
    Result<StringTable> records(const QString &column, const QString &table, const QStringList &classColumns = {});
    // The id of the first record whose column equals the value; empty when none or on failure.
    QString findId(const QString &table, const QString &column, const QString &value);
    // One value of the record with that id: as text (empty on failure), or as a number passed
    // through normalisedNumber ("0" on failure).
    QString readValue(const QString &column, const QString &table, ReadAs readAs, const QString &id);
    Status writeValue(const QString &table, const QString &column, const QString &id, const QString &value);
    // Inserts a record with the value in one column; returns the new record's id.
    Result<QString> insertRecord(const QString &table, const QString &value, const QString &column);
    // Adds a text column filled with empty strings.
    Status addColumn(const QString &table, const QString &column);
    // Empties every class column of the record; on "Nagruzka" first gives the record the
    // next teacher colour.
    Status emptyClassColumns(const QString &table, const QString &id, const QStringList &classColumns);
    // Deletes the record with that id, or every record when no id is given.
    Status deleteRecords(const QString &table, const std::optional<QString> &id = std::nullopt);
    Status dropColumn(const QString &table, const QString &column);
    // Row height of the load grid for the teacher: 19 x the most CRs in one of the
    // teacher's load entries, at least 19.
    int loadRowHeight(const QString &teacherId, const QStringList &classColumns);

    // Writes several columns of one record in one statement.
    Status updateRecord(const QString &table, const QString &id, const QStringList &columns,
                        const QStringList &values);
    // Exchanges the contents of two columns in every record of the table.
    Status exchangeColumns(const QString &table, const QString &a, const QString &b);
    Result<QStringList> columnNames(const QString &table);
    // Records of a table ordered by one column: [i][0] id, [i][1] value.
    Result<StringTable> orderedBy(const QString &table, const QString &column);

    // Tables that later versions added and that an older file lacks: whether the file holds
    // one, and statements of the program's own on it (values bound in order; a SELECT gives
    // each value as text, NULL as empty). Such a table is created when first written.
    Result<bool> hasTable(const QString &table);
    Status execute(const QString &table, const QString &statement, const QVariantList &values = {});
    Result<StringTable> select(const QString &table, const QString &statement, const QVariantList &values = {});

    // The colour number given to the last teacher created: 1..18 cycling, 0 at start.
    int lastTeacherColour() const { return m_lastTeacherColour; }
    int nextTeacherColour();

private:
    Database(QString connectionName, QString filePath);
    // `table`: the table the statement works on, for the message; empty for none.
    Status run(const QString &table, const QString &statement, const QVariantList &values = {});
    Status runOn(QSqlQuery &query, const QString &table, const QString &statement, const QVariantList &values);
    // The failure in Russian, naming the file and the table, never the statement or the
    // driver's text.
    Status failure(const QString &table, const QSqlError &error) const;
    Status validateSchema();
    Status createSchema(int lessonSlots);

    QSqlDatabase connection() const;

    QString m_connectionName;
    QString m_filePath;
    int m_lastTeacherColour = 0;
    int m_savepointCounter = 0;
};

// Grid table names: "SetkaUr_" + d (subjects) and "SetkaKab_" + d (rooms), d = 1..7.
QString gridSubjectTable(int weekday);
QString gridRoomTable(int weekday);
// The fourteen grid tables, weekday by weekday, subjects before rooms.
QStringList gridTables();

}  // namespace timetable
