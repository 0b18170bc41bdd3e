/*
 * Tests Database, the program's SQLite file, through its own API and through RawFile, a second
 * connection that reads or damages the file from outside. create lays down the fixed tables, nine
 * settings records and one record per lesson slot in each of the fourteen grid tables; open
 * refuses any file lacking a table, a column or a settings record and leaves it byte for byte
 * unchanged. Class columns, named by a class id followed by _kl, are added to Nagruzka and the
 * grid tables; reads come back in id order, values are stored exactly as given and never as NULL,
 * and errors are told in Russian without driver text or the statement. Transactions roll back
 * unless committed and nest as savepoints.
 */
#include "storage/Database.h"
#include "storage/SchemaChanges.h"
#include "storage/WeekGridStore.h"

#include "model/Settings.h"
#include "model/TextRules.h"

#include "TableColumns.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using namespace timetable;
using timetable::test::columnValues;
using timetable::test::tablesWithClassColumns;
using timetable::test::readBytes;
using timetable::test::TempFolder;
using timetable::test::writeBytes;

namespace {

// The table names the tests address directly: classes, teachers' load, rooms.
const QString kClassTable = QStringLiteral("Klass");
const QString kLoadTable = QStringLiteral("Nagruzka");
const QString kRoomTable = QStringLiteral("Kab");

// A second, independent connection to a database file, for looking at it from outside and
// for damaging it.
class RawFile {
public:
    // A UUID as connection name keeps this connection apart from the Database's own and from any
    // other RawFile open at the same time.
    explicit RawFile(const QString &path) : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    ~RawFile()
    {
        // The handle fetched here is a temporary, so no copy of the connection is alive when it is
        // removed.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }

    void exec(const QString &statement)
    {
        // Passing false fetches the connection opened in the constructor without opening it again.
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        EXPECT_TRUE(q.exec(statement)) << statement.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QList<QStringList> rows(const QString &statement)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        EXPECT_TRUE(q.exec(statement)) << statement.toStdString() << ": " << q.lastError().text().toStdString();
        QList<QStringList> result;
        while (q.next()) {
            QStringList row;
            for (int c = 0; c < q.record().count(); ++c)
                row << (q.value(c).isNull() ? QStringLiteral("<NULL>") : q.value(c).toString());
            result << row;
        }
        return result;
    }
    QStringList column(const QString &statement)
    {
        // The first value of each row, as for a single-column query.
        QStringList values;
        for (const QStringList &row : rows(statement))
            values << row.value(0);
        return values;
    }
    QStringList columnsOf(const QString &table)
    {
        QStringList names;
        for (const QStringList &row : rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
            names << row.value(1);
        return names;
    }

private:
    QString m_name;
};

// Eight lesson slots unless given; nullptr when creation failed, after the expectation has
// reported the message.
std::unique_ptr<Database> createDatabase(const QString &path, int lessonSlots = 8)
{
    Result<std::unique_ptr<Database>> db = Database::create(path, lessonSlots);
    EXPECT_TRUE(db.ok()) << db.message().toStdString();
    return db ? std::move(*db) : nullptr;
}

// Gives the new record's id as text, or empty text when the insert failed.
QString insert(Database &db, const QString &table, const QString &value, const QString &column)
{
    const Result<QString> id = db.insertRecord(table, value, column);
    EXPECT_TRUE(id.ok()) << id.message().toStdString();
    return id ? *id : QString();
}

// The range covers the basic Cyrillic capitals and small letters; the two letters outside it are
// not needed by any message checked.
bool hasCyrillic(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x0410 && c.unicode() <= 0x044F)
            return true;
    }
    return false;
}

// A program folder with a fresh database file.
class DatabaseFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each fixture test starts from a newly created file in its own folder.
        db = createDatabase(path());
        ASSERT_NE(db, nullptr);
    }
    QString path() const { return folder.file(QStringLiteral("data.bcs")); }

    // Adds a class record and its column in "Nagruzka" and the grid tables.
    QString addClassColumns(const QString &name)
    {
        const QString id = insert(*db, kClassTable, name, QStringLiteral("klass"));
        // The column is named by the class id, so id 1 gives the column 1_kl in the load table and
        // in each grid table.
        EXPECT_TRUE(db->addColumn(kLoadTable, id + QStringLiteral("_kl")).ok());
        for (const QString &table : gridTables())
            EXPECT_TRUE(db->addColumn(table, id + QStringLiteral("_kl")).ok());
        return id;
    }

    TempFolder folder;
    std::unique_ptr<Database> db;
};

}  // namespace

TEST(Database, NewFileHoldsTheWholeSchema)
{
    TempFolder folder;
    // The default eight lesson slots, so each grid table has eight records.
    auto db = Database::create(folder.file(QStringLiteral("data.bcs")), 8);
    ASSERT_TRUE(db.ok()) << db.message().toStdString();
    for (const QString &table : gridTables()) {
        // A plain column read of nam counts the records, without the empty first row the grid read
        // adds.
        const Result<StringTable> records = (*db)->records(QStringLiteral("nam"), table);
        ASSERT_TRUE(records.ok());
        EXPECT_EQ(records->rowCount(), 8) << table.toStdString();
    }
    // The file is closed before it is opened again, so open reads what create left on disk.
    db->reset();
    EXPECT_TRUE(Database::open(folder.file(QStringLiteral("data.bcs"))).ok());
}

TEST(Database, NewFileHasEveryTableWithItsColumns)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("data.bcs"));
    ASSERT_NE(createDatabase(path), nullptr);

    RawFile raw(path);
    // The fixed tables with their columns in table order; class columns come only when classes are
    // added.
    QMap<QString, QStringList> expected{
        {QStringLiteral("Klass"), {QStringLiteral("id"), QStringLiteral("klass")}},
        {QStringLiteral("Nagruzka"), {QStringLiteral("id"), QStringLiteral("fio"), QStringLiteral("color")}},
        {QStringLiteral("SpisPredm"), {QStringLiteral("id"), QStringLiteral("nam")}},
        {QStringLiteral("Kab"), {QStringLiteral("id"), QStringLiteral("kab")}},
        {QStringLiteral("BlockPredm"), {QStringLiteral("id"), QStringLiteral("nam")}},
        {QStringLiteral("Setting"),
         {QStringLiteral("id"), QStringLiteral("set_1"), QStringLiteral("set_2"), QStringLiteral("set_3")}},
    };
    // One subject grid and one room grid per weekday, fourteen tables in all.
    for (int d = 1; d <= 7; ++d) {
        expected.insert(QStringLiteral("SetkaUr_%1").arg(d), {QStringLiteral("id"), QStringLiteral("nam")});
        expected.insert(QStringLiteral("SetkaKab_%1").arg(d), {QStringLiteral("id"), QStringLiteral("nam")});
    }
    QStringList tables = raw.column(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    tables.sort();
    QStringList expectedTables = expected.keys();
    expectedTables.sort();
    EXPECT_EQ(tables, expectedTables);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(raw.columnsOf(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(gridTables().size(), 14);
}

TEST(Database, NewFileHasNineValidSettingsRecords)
{
    TempFolder folder;
    auto db = createDatabase(folder.file(QStringLiteral("data.bcs")));
    ASSERT_NE(db, nullptr);
    // Each settings group is a column of the Setting table, and its records have ids 1 to 9.
    for (const char *group : {"set_1", "set_2", "set_3"}) {
        const Result<StringTable> records = db->records(QString::fromLatin1(group), QStringLiteral("Setting"));
        ASSERT_TRUE(records.ok());
        EXPECT_EQ(columnValues(*records, 0),
                  (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    }
    // Reads one settings value as text, the position being the record id.
    const auto stored = [&](const char *group, int position) {
        return db->readValue(QString::fromLatin1(group), QStringLiteral("Setting"), ReadAs::Text, QString::number(position));
    };
    EXPECT_EQ(stored("set_1", 1), QStringLiteral("0"));  // the old-version import has not run yet
    // The lesson slot count lies within the limits create accepts.
    const int slots = stored("set_2", 3).toInt();
    EXPECT_GE(slots, 6);
    EXPECT_LE(slots, 16);
    const int passes = stored("set_2", 9).toInt();
    EXPECT_GE(passes, 1);
    EXPECT_LE(passes, 40);
    EXPECT_EQ(normalisedNumber(stored("set_1", 4)), stored("set_1", 4));  // the port is a number
    // Options that are "0" or "1".
    const std::pair<const char *, int> flags[] = {{"set_1", 7}, {"set_1", 8}, {"set_1", 9}, {"set_2", 1},
                                                  {"set_2", 2}, {"set_2", 6}, {"set_2", 7}, {"set_2", 8},
                                                  {"set_3", 1}, {"set_3", 2}, {"set_3", 5}};
    for (const auto &[group, position] : flags) {
        const QString value = stored(group, position);
        EXPECT_TRUE(value == QLatin1String("0") || value == QLatin1String("1"))
            << group << "," << position << " = " << value.toStdString();
    }
    // Whole numbers: the second-shift boundary and the column width.
    for (const auto &[group, position] : {std::pair<const char *, int>{"set_2", 4}, {"set_2", 5}, {"set_3", 4}}) {
        const QString value = stored(group, position);
        // Printing the number gives the same text back, so the value has no sign, space or leading
        // zero; "08" would read as 8 and fail.
        EXPECT_EQ(QString::number(wholeNumber(value)), value) << group << "," << position;
        EXPECT_GE(wholeNumber(value), 0);
    }
    // The column width must be positive, not just non-negative.
    EXPECT_GT(wholeNumber(stored("set_3", 4)), 0);
}

TEST(Database, NewFileHasTheGivenNumberOfGridRecordsPerWeekday)
{
    // The two ends of the accepted range and the default.
    for (const int slots : {6, 8, 16}) {
        TempFolder folder;
        auto db = createDatabase(folder.file(QStringLiteral("data.bcs")), slots);
        ASSERT_NE(db, nullptr);
        for (const QString &table : gridTables()) {
            const Result<StringTable> records = db->records(QStringLiteral("nam"), table);
            ASSERT_TRUE(records.ok());
            ASSERT_EQ(records->rowCount(), slots) << table.toStdString();
            // Every new grid record holds a single dot in nam.
            for (int r = 0; r < slots; ++r)
                EXPECT_EQ(records->cell(r, 1), QStringLiteral("."));
        }
        // The stored number of lesson slots agrees with the records.
        EXPECT_EQ(db->readValue(QStringLiteral("set_2"), QStringLiteral("Setting"), ReadAs::Number, QStringLiteral("3")),
                  QString::number(slots));
    }
}

TEST(Database, CreateRefusesAnExistingFile)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("data.bcs"));
    // The file already exists; create must leave its contents alone.
    writeBytes(path, "keep me");
    const Result<std::unique_ptr<Database>> db = Database::create(path, 8);
    EXPECT_FALSE(db.ok());
    EXPECT_TRUE(hasCyrillic(db.message()));
    EXPECT_EQ(readBytes(path), QByteArray("keep me"));
}

TEST_F(DatabaseFile, IdsGrowAndAreNeverReused)
{
    // Room names are the values; the ids are what is compared.
    const QString a = insert(*db, kRoomTable, QStringLiteral("11"), QStringLiteral("kab"));
    const QString b = insert(*db, kRoomTable, QStringLiteral("12"), QStringLiteral("kab"));
    const QString c = insert(*db, kRoomTable, QStringLiteral("13"), QStringLiteral("kab"));
    EXPECT_LT(a.toInt(), b.toInt());
    EXPECT_LT(b.toInt(), c.toInt());

    // Deleting the highest id does not let the next insert take it again.
    ASSERT_TRUE(db->deleteRecords(kRoomTable, c).ok());
    const QString d = insert(*db, kRoomTable, QStringLiteral("14"), QStringLiteral("kab"));
    EXPECT_GT(d.toInt(), c.toInt());

    // deleteRecords with no id empties the table, and the next id still goes past every id used
    // before.
    ASSERT_TRUE(db->deleteRecords(kRoomTable).ok());
    const QString e = insert(*db, kRoomTable, QStringLiteral("15"), QStringLiteral("kab"));
    EXPECT_GT(e.toInt(), d.toInt());

    // Also across reopening the file.
    db.reset();
    Result<std::unique_ptr<Database>> reopened = Database::open(path());
    ASSERT_TRUE(reopened.ok()) << reopened.message().toStdString();
    ASSERT_TRUE((*reopened)->deleteRecords(kRoomTable, e).ok());
    // After reopening, the next id still goes past the deleted highest one.
    const QString f = insert(**reopened, kRoomTable, QStringLiteral("16"), QStringLiteral("kab"));
    EXPECT_GT(f.toInt(), e.toInt());
}

TEST_F(DatabaseFile, ReadsComeBackInAscendingIdOrder)
{
    // Names in an order where sorting by name would differ from sorting by id.
    for (const QString &name : {QStringLiteral("9Б"), QStringLiteral("10А"), QStringLiteral("1А"), QStringLiteral("5В")})
        insert(*db, kClassTable, name, QStringLiteral("klass"));
    // A deleted record and a renamed one do not change the order of the others.
    ASSERT_TRUE(db->deleteRecords(kClassTable, QStringLiteral("2")).ok());
    ASSERT_TRUE(db->writeValue(kClassTable, QStringLiteral("klass"), QStringLiteral("1"), QStringLiteral("11А")).ok());
    // The new record gets id 5, after the deleted id 2, so it comes last.
    insert(*db, kClassTable, QStringLiteral("2А"), QStringLiteral("klass"));

    const Result<StringTable> classes = db->records(QStringLiteral("klass"), kClassTable);
    ASSERT_TRUE(classes.ok());
    // The ids left after deleting id 2 are 1, 3, 4 and 5; the renamed record keeps its place.
    EXPECT_EQ(columnValues(*classes, 0), (QStringList{"1", "3", "4", "5"}));
    EXPECT_EQ(columnValues(*classes, 1), (QStringList{QStringLiteral("11А"), QStringLiteral("1А"),
                                                      QStringLiteral("5В"), QStringLiteral("2А")}));
}

TEST_F(DatabaseFile, RecordsOfOneColumnGivesIdAndValue)
{
    insert(*db, kLoadTable, QStringLiteral("Иванова"), QStringLiteral("fio"));
    insert(*db, kLoadTable, QStringLiteral("Петров"), QStringLiteral("fio"));
    // A plain column read gives two cells per row, the id and the column's value.
    const Result<StringTable> teachers = db->records(QStringLiteral("fio"), kLoadTable);
    ASSERT_TRUE(teachers.ok());
    ASSERT_EQ(teachers->rowCount(), 2);
    EXPECT_EQ(teachers->row(0), (QStringList{QStringLiteral("1"), QStringLiteral("Иванова")}));
    EXPECT_EQ(teachers->row(1), (QStringList{QStringLiteral("2"), QStringLiteral("Петров")}));

    // An empty table is no error; it gives zero rows.
    const Result<StringTable> none = db->records(QStringLiteral("kab"), kRoomTable);
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none->rowCount(), 0);
}

TEST_F(DatabaseFile, RecordsOfTheLoadTakesTheClassColumnsInTheGivenOrder)
{
    const QString first = addClassColumns(QStringLiteral("5А"));
    const QString second = addClassColumns(QStringLiteral("6Б"));
    const QString teacher = insert(*db, kLoadTable, QStringLiteral("Иванова"), QStringLiteral("fio"));
    ASSERT_TRUE(db->writeValue(kLoadTable, QStringLiteral("color"), teacher, QStringLiteral("3")).ok());
    // Entries end with a carriage return or with CRLF; each comes back exactly as stored.
    ASSERT_TRUE(db->writeValue(kLoadTable, first + QStringLiteral("_kl"), teacher, QStringLiteral("Алгебра\r")).ok());
    ASSERT_TRUE(db->writeValue(kLoadTable, second + QStringLiteral("_kl"), teacher, QStringLiteral("Химия\r\n")).ok());

    // The *Nagruzka read gives id, fio and color, then the class columns in the order asked, here
    // the second class before the first.
    const Result<StringTable> load = db->records(QStringLiteral("*Nagruzka"), kLoadTable,
                                                   {second + QStringLiteral("_kl"), first + QStringLiteral("_kl")});
    ASSERT_TRUE(load.ok());
    ASSERT_EQ(load->rowCount(), 1);
    EXPECT_EQ(load->row(0), (QStringList{teacher, QStringLiteral("Иванова"), QStringLiteral("3"),
                                         QStringLiteral("Химия\r\n"), QStringLiteral("Алгебра\r")}));

    // A class column that does not exist is an error, not an empty column.
    EXPECT_FALSE(db->records(QStringLiteral("*Nagruzka"), kLoadTable, {QStringLiteral("99_kl")}).ok());
}

TEST_F(DatabaseFile, RecordsOfAGridTableStartsWithAnEmptyRow)
{
    const QString classColumn = addClassColumns(QStringLiteral("5А"));
    const QString column = classColumn + QStringLiteral("_kl");
    ASSERT_TRUE(db->writeValue(QStringLiteral("SetkaUr_3"), column, QStringLiteral("2"), QStringLiteral("Химия")).ok());

    // The *Setka read puts an empty row before the records, so a row's index equals its record id:
    // nine rows for eight slots.
    const Result<StringTable> grid = db->records(QStringLiteral("*Setka"), QStringLiteral("SetkaUr_3"), {column});
    ASSERT_TRUE(grid.ok());
    ASSERT_EQ(grid->rowCount(), 9);
    // The extra first row has one empty cell per column returned.
    EXPECT_EQ(grid->row(0), (QStringList{QString(), QString()}));
    EXPECT_EQ(grid->row(1), (QStringList{QStringLiteral("1"), QString()}));
    EXPECT_EQ(grid->row(2), (QStringList{QStringLiteral("2"), QStringLiteral("Химия")}));
    EXPECT_EQ(grid->cell(8, 0), QStringLiteral("8"));

    // With no classes each row holds only the record id.
    const Result<StringTable> bare = db->records(QStringLiteral("*Setka"), QStringLiteral("SetkaKab_1"));
    ASSERT_TRUE(bare.ok());
    ASSERT_EQ(bare->rowCount(), 9);
    EXPECT_EQ(bare->row(3), QStringList{QStringLiteral("3")});
}

TEST_F(DatabaseFile, NullCellsReadAsEmptyText)
{
    const QString id = insert(*db, kLoadTable, QStringLiteral("Иванова"), QStringLiteral("fio"));
    {
        // The outside connection lives only in this scope and is closed before the Database reads.
        RawFile raw(path());
        // NULL is written from outside because nothing in the API stores it.
        raw.exec(QStringLiteral("UPDATE \"Nagruzka\" SET \"color\" = NULL"));
    }
    const Result<StringTable> load = db->records(QStringLiteral("color"), kLoadTable);
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(load->cell(0, 1), QString());
    // A NULL cell reads as empty text when read as text.
    EXPECT_EQ(db->readValue(QStringLiteral("color"), kLoadTable, ReadAs::Text, id), QString());
    // Read as a number, a NULL cell gives 0.
    EXPECT_EQ(db->readValue(QStringLiteral("color"), kLoadTable, ReadAs::Number, id), QStringLiteral("0"));
}

// Other programs read the file and compare with '': every way a cell is emptied stores ''.
TEST_F(DatabaseFile, EmptyCellsAreStoredAsEmptyTextNeverNull)
{
    // addClass, classColumnName and addTeacher are the schema helpers that add a class, name its
    // column and add a teacher with a cell for each class column.
    const Result<QString> classId = addClass(*db, QStringLiteral("5А"));
    ASSERT_TRUE(classId.ok()) << classId.message().toStdString();
    const QStringList columns{classColumnName(*classId)};
    const Result<QString> teacher = addTeacher(*db, QStringLiteral("Иванова"), columns);
    ASSERT_TRUE(teacher.ok()) << teacher.message().toStdString();
    ASSERT_TRUE(db->writeValue(kLoadTable, columns.at(0), *teacher, QStringLiteral("Алгебра\r")).ok());
    // Emptying a cell by writing a null QString.
    ASSERT_TRUE(db->writeValue(kLoadTable, columns.at(0), *teacher, QString()).ok());
    const Result<QString> other = addTeacher(*db, QStringLiteral("Петров"), columns);
    ASSERT_TRUE(other.ok());
    // emptyClassColumns empties the new teacher's class cells.
    ASSERT_TRUE(db->emptyClassColumns(kLoadTable, *other, columns).ok());
    // Growing the grid tables to ten slots adds records whose cells must be empty too.
    ASSERT_TRUE(ensureGridRecords(*db, 10, columns).ok());
    // A room record with no name.
    insert(*db, kRoomTable, QString(), QStringLiteral("kab"));

    ReferenceData reference;
    reference.classTable.appendRow({*classId, QStringLiteral("5А")});
    WeekGrid grid;
    ASSERT_TRUE(loadWeekGrid(*db, grid, reference).ok());
    // A lesson and its room cleared through the week grid, and further below a cell holding only a
    // space, then the whole grid saved back.
    grid.day(2).subjects.setCell(3, 1, QString());
    grid.day(2).rooms.setCell(3, 1, QString());
    grid.day(4).subjects.setCell(1, 1, QStringLiteral(" "));
    ASSERT_TRUE(saveWeekGrid(*db, grid, reference, 10).ok());

    RawFile raw(path());
    // Every column of every table that can hold an empty cell is checked for NULLs after all those
    // ways of emptying.
    for (const QString &table : tablesWithClassColumns() + QStringList{kRoomTable, QStringLiteral("Setting")}) {
        for (const QString &column : raw.columnsOf(table)) {
            EXPECT_EQ(raw.column(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" IS NULL").arg(table, column)),
                      QStringList{QStringLiteral("0")})
                << table.toStdString() << "." << column.toStdString();
        }
    }
}

TEST_F(DatabaseFile, RecordsRefusesUnknownTablesAndColumns)
{
    EXPECT_FALSE(db->records(QStringLiteral("klass"), QStringLiteral("Klasses")).ok());
    EXPECT_FALSE(db->records(QStringLiteral("nosuch"), kClassTable).ok());
    // A column name carrying SQL is refused like any other unknown column.
    EXPECT_FALSE(db->records(QStringLiteral("klass\" FROM Klass; --"), kClassTable).ok());
}

TEST_F(DatabaseFile, FindIdGivesTheFirstOfDuplicates)
{
    insert(*db, kRoomTable, QStringLiteral("12"), QStringLiteral("kab"));
    const QString first = insert(*db, kRoomTable, QStringLiteral("Спортзал"), QStringLiteral("kab"));
    insert(*db, kRoomTable, QStringLiteral("Спортзал"), QStringLiteral("kab"));
    const QString quote = insert(*db, kRoomTable, QStringLiteral("Кабинет 'А'"), QStringLiteral("kab"));

    // Two rooms share a name; the one with the lower id is found.
    EXPECT_EQ(db->findId(kRoomTable, QStringLiteral("kab"), QStringLiteral("Спортзал")), first);
    // A value with apostrophes is matched exactly.
    EXPECT_EQ(db->findId(kRoomTable, QStringLiteral("kab"), QStringLiteral("Кабинет 'А'")), quote);
    // Case matters: the lowercase name finds nothing.
    EXPECT_EQ(db->findId(kRoomTable, QStringLiteral("kab"), QStringLiteral("спортзал")), QString());
    EXPECT_EQ(db->findId(kRoomTable, QStringLiteral("kab"), QStringLiteral("99")), QString());
    EXPECT_EQ(db->findId(kRoomTable, QStringLiteral("nosuch"), QStringLiteral("12")), QString());
    // A column that does not exist matches nothing, not even its own name.
    EXPECT_EQ(db->findId(kRoomTable, QStringLiteral("nosuch"), QStringLiteral("nosuch")), QString());
    EXPECT_EQ(db->findId(QStringLiteral("Nosuch"), QStringLiteral("kab"), QStringLiteral("12")), QString());
}

TEST_F(DatabaseFile, ReadValueReadsTextOrNumberWithFallbacks)
{
    // A record with empty text, one with a decimal number and one with a word.
    const QString id = insert(*db, kRoomTable, QString(), QStringLiteral("kab"));
    const QString decimal = insert(*db, kRoomTable, QStringLiteral("3.5"), QStringLiteral("kab"));
    const QString word = insert(*db, kRoomTable, QStringLiteral("Спортзал"), QStringLiteral("kab"));
    const struct {
        QString column;
        QString table;
        QString id;
        QString asText;
        // What the value reads as under ReadAs::Text and under ReadAs::Number.
        QString asNumber;
    } cases[] = {
        {QStringLiteral("kab"), kRoomTable, id, QString(), QStringLiteral("0")},
        {QStringLiteral("kab"), kRoomTable, decimal, QStringLiteral("3.5"), QStringLiteral("3,5")},
        {QStringLiteral("kab"), kRoomTable, word, QStringLiteral("Спортзал"), QStringLiteral("0")},
        {QStringLiteral("kab"), kRoomTable, QStringLiteral("999"), QString(), QStringLiteral("0")},
        {QStringLiteral("kab"), kRoomTable, QStringLiteral("abc"), QString(), QStringLiteral("0")},
        {QStringLiteral("kab"), kRoomTable, QString(), QString(), QStringLiteral("0")},
        {QStringLiteral("nosuch"), kRoomTable, decimal, QString(), QStringLiteral("0")},
        {QStringLiteral("kab"), QStringLiteral("Nosuch"), decimal, QString(), QStringLiteral("0")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(db->readValue(c.column, c.table, ReadAs::Text, c.id), c.asText) << c.column.toStdString() << " " << c.id.toStdString();
        EXPECT_EQ(db->readValue(c.column, c.table, ReadAs::Number, c.id), c.asNumber) << c.column.toStdString() << " " << c.id.toStdString();
    }
}

TEST_F(DatabaseFile, ValuesThatLookLikeSqlAreStoredAsTheyAre)
{
    // Texts with quotes, SQL, brackets, backslashes, line breaks, only spaces and a question mark,
    // each of which would change a statement if joined into one.
    const QString texts[] = {
        QStringLiteral("O'Brien"),
        QStringLiteral("'); DROP TABLE \"Klass\"; --"),
        QStringLiteral("5'А"),
        QStringLiteral("\"Кабинет\" [12]"),
        QStringLiteral("a' OR '1'='1"),
        QStringLiteral("C:\\школа\\"),
        QStringLiteral("Алгебра\r\nГеометрия\r\n"),
        QStringLiteral("  "),
        QStringLiteral("?"),
    };
    QStringList ids;
    for (const QString &text : texts)
        ids << insert(*db, kClassTable, text, QStringLiteral("klass"));
    const QString room = insert(*db, kRoomTable, QStringLiteral("1"), QStringLiteral("kab"));

    const Result<StringTable> classes = db->records(QStringLiteral("klass"), kClassTable);
    ASSERT_TRUE(classes.ok());
    ASSERT_EQ(classes->rowCount(), int(std::size(texts)));
    for (int i = 0; i < int(std::size(texts)); ++i) {
        EXPECT_EQ(classes->cell(i, 1), texts[i]);
        EXPECT_EQ(db->readValue(QStringLiteral("klass"), kClassTable, ReadAs::Text, ids.at(i)), texts[i]);
        // findId gives back each text's own id, so the stored value equals the inserted one.
        EXPECT_EQ(db->findId(kClassTable, QStringLiteral("klass"), texts[i]), ids.at(i));
        // The same room record is overwritten with each text in turn and read back unchanged.
        ASSERT_TRUE(db->writeValue(kRoomTable, QStringLiteral("kab"), room, texts[i]).ok());
        EXPECT_EQ(db->readValue(QStringLiteral("kab"), kRoomTable, ReadAs::Text, room), texts[i]);
    }
    // Only the addressed record was written.
    EXPECT_EQ(db->records(QStringLiteral("kab"), kRoomTable)->rowCount(), 1);
}

TEST_F(DatabaseFile, WriteValueWritesOnlyTheAddressedCell)
{
    const QString a = insert(*db, kLoadTable, QStringLiteral("Иванова"), QStringLiteral("fio"));
    const QString b = insert(*db, kLoadTable, QStringLiteral("Петров"), QStringLiteral("fio"));
    // Only the second teacher's fio is changed; the first is read back as before.
    ASSERT_TRUE(db->writeValue(kLoadTable, QStringLiteral("fio"), b, QStringLiteral("Петрова")).ok());
    const Result<StringTable> teachers = db->records(QStringLiteral("fio"), kLoadTable);
    EXPECT_EQ(teachers->cell(0, 1), QStringLiteral("Иванова"));
    EXPECT_EQ(teachers->cell(1, 1), QStringLiteral("Петрова"));
    // The untouched colour cell of the first teacher is still empty.
    EXPECT_EQ(db->readValue(QStringLiteral("color"), kLoadTable, ReadAs::Text, a), QString());
    EXPECT_FALSE(db->writeValue(kLoadTable, QStringLiteral("nosuch"), a, QStringLiteral("x")).ok());
    // A table name carrying SQL is refused, and the next line shows the room table still exists.
    EXPECT_FALSE(db->writeValue(QStringLiteral("Klass\"; DROP TABLE \"Kab"), QStringLiteral("klass"), a, QStringLiteral("x")).ok());
    EXPECT_TRUE(db->records(QStringLiteral("kab"), kRoomTable).ok());
}

TEST_F(DatabaseFile, NewRecordGetsEmptyOtherColumns)
{
    const QString classColumn = addClassColumns(QStringLiteral("5А"));
    const QString id = insert(*db, kLoadTable, QStringLiteral("Иванова"), QStringLiteral("fio"));
    RawFile raw(path());
    // Both the colour and the class cell of the new teacher are empty text; a NULL would come back
    // as the marker.
    EXPECT_EQ(raw.rows(QStringLiteral("SELECT \"color\", \"%1_kl\" FROM \"Nagruzka\" WHERE \"id\" = %2").arg(classColumn, id)),
              (QList<QStringList>{{QString(), QString()}}));
}

TEST_F(DatabaseFile, NewColumnIsFilledWithEmptyText)
{
    insert(*db, kClassTable, QStringLiteral("5А"), QStringLiteral("klass"));
    insert(*db, kLoadTable, QStringLiteral("Иванова"), QStringLiteral("fio"));
    insert(*db, kLoadTable, QStringLiteral("Петров"), QStringLiteral("fio"));
    // Adding a column fills it for the records already there; one grid table is enough to show it
    // stays in that table alone.
    ASSERT_TRUE(db->addColumn(kLoadTable, QStringLiteral("1_kl")).ok());
    ASSERT_TRUE(db->addColumn(QStringLiteral("SetkaUr_4"), QStringLiteral("1_kl")).ok());

    RawFile raw(path());
    EXPECT_EQ(raw.column(QStringLiteral("SELECT \"1_kl\" FROM \"Nagruzka\" ORDER BY \"id\"")),
              (QStringList{QString(), QString()}));
    // All eight records of the grid table hold empty text in the new column.
    EXPECT_EQ(raw.column(QStringLiteral("SELECT COUNT(*) FROM \"SetkaUr_4\" WHERE \"1_kl\" = ''")),
              QStringList{QStringLiteral("8")});
    EXPECT_TRUE(raw.columnsOf(QStringLiteral("SetkaUr_4")).contains(QStringLiteral("1_kl")));
    // The next weekday's grid table did not get the column.
    EXPECT_FALSE(raw.columnsOf(QStringLiteral("SetkaUr_5")).contains(QStringLiteral("1_kl")));

    // The same column twice, and names that are no plain column name, are refused.
    EXPECT_FALSE(db->addColumn(kLoadTable, QStringLiteral("1_kl")).ok());
    EXPECT_FALSE(db->addColumn(kLoadTable, QStringLiteral("2_kl\" TEXT; DROP TABLE \"Kab")).ok());
    // An unknown table is refused, and the room table keeps its columns after the refused
    // attempts.
    EXPECT_FALSE(db->addColumn(QStringLiteral("Nosuch"), QStringLiteral("2_kl")).ok());
    EXPECT_TRUE(raw.columnsOf(kRoomTable).contains(QStringLiteral("kab")));
}

TEST_F(DatabaseFile, TeacherColoursCountOneToEighteenAndWrap)
{
    const QString classColumn = addClassColumns(QStringLiteral("5А"));
    const QString column = classColumn + QStringLiteral("_kl");
    // Twenty teachers, two more than the eighteen colours, so the count wraps.
    QStringList colours;
    for (int i = 0; i < 20; ++i) {
        const QString id = insert(*db, kLoadTable, QStringLiteral("Учитель %1").arg(i), QStringLiteral("fio"));
        ASSERT_TRUE(db->writeValue(kLoadTable, column, id, QStringLiteral("Химия\r")).ok());
        // emptyClassColumns on the load table empties the cells and gives the teacher the next
        // colour of the counter.
        ASSERT_TRUE(db->emptyClassColumns(kLoadTable, id, {column}).ok());
        colours << db->readValue(QStringLiteral("color"), kLoadTable, ReadAs::Text, id);
        EXPECT_EQ(db->readValue(column, kLoadTable, ReadAs::Text, id), QString());
    }
    QStringList expected;
    // Colour of teacher i is i mod 18 plus 1: 1 to 18 for the first eighteen, then 1 for the 19th
    // and 2 for the 20th.
    for (int i = 0; i < 20; ++i)
        expected << QString::number(i % 18 + 1);
    EXPECT_EQ(colours, expected);
    // The counter holds the last colour given, 2 after the twentieth teacher.
    EXPECT_EQ(db->lastTeacherColour(), 2);

    // The counter is not stored: a new run starts again at 1.
    db.reset();
    Result<std::unique_ptr<Database>> reopened = Database::open(path());
    ASSERT_TRUE(reopened.ok());
    // A freshly opened file starts the counter at 0, so the next teacher gets colour 1.
    EXPECT_EQ((*reopened)->lastTeacherColour(), 0);
    const QString id = insert(**reopened, kLoadTable, QStringLiteral("Новый"), QStringLiteral("fio"));
    ASSERT_TRUE((*reopened)->emptyClassColumns(kLoadTable, id, {column}).ok());
    EXPECT_EQ((*reopened)->readValue(QStringLiteral("color"), kLoadTable, ReadAs::Text, id), QStringLiteral("1"));
}

TEST_F(DatabaseFile, EmptyingAGridRecordLeavesTheColourCounterAlone)
{
    const QString first = addClassColumns(QStringLiteral("5А"));
    const QString second = addClassColumns(QStringLiteral("6Б"));
    const QStringList columns{first + QStringLiteral("_kl"), second + QStringLiteral("_kl")};
    // updateRecord writes several class cells of one grid record at once.
    ASSERT_TRUE(db->updateRecord(QStringLiteral("SetkaUr_2"), QStringLiteral("5"), columns,
                                 {QStringLiteral("Химия"), QStringLiteral("Физика")}).ok());
    ASSERT_TRUE(db->writeValue(QStringLiteral("SetkaUr_2"), columns.at(0), QStringLiteral("6"), QStringLiteral("Пение")).ok());
    // Emptying a grid record clears its class cells but assigns no colour, so the counter stays at
    // 0.
    ASSERT_TRUE(db->emptyClassColumns(QStringLiteral("SetkaUr_2"), QStringLiteral("5"), columns).ok());
    EXPECT_EQ(db->lastTeacherColour(), 0);
    const Result<StringTable> grid = db->records(QStringLiteral("*Setka"), QStringLiteral("SetkaUr_2"), columns);
    EXPECT_EQ(grid->row(5), (QStringList{QStringLiteral("5"), QString(), QString()}));
    // The neighbouring record keeps its value; only record 5 was emptied.
    EXPECT_EQ(grid->row(6), (QStringList{QStringLiteral("6"), QStringLiteral("Пение"), QString()}));
}

TEST_F(DatabaseFile, DeleteRecordsDeletesOneRecordOrAll)
{
    for (const char *room : {"11", "12", "13"})
        insert(*db, kRoomTable, QString::fromLatin1(room), QStringLiteral("kab"));
    // Deleting the middle record leaves the other two in order.
    ASSERT_TRUE(db->deleteRecords(kRoomTable, QStringLiteral("2")).ok());
    EXPECT_EQ(columnValues(*db->records(QStringLiteral("kab"), kRoomTable), 1), (QStringList{"11", "13"}));
    // Deleting an id that does not exist succeeds and removes nothing.
    ASSERT_TRUE(db->deleteRecords(kRoomTable, QStringLiteral("77")).ok());
    EXPECT_EQ(db->records(QStringLiteral("kab"), kRoomTable)->rowCount(), 2);
    ASSERT_TRUE(db->deleteRecords(kRoomTable).ok());
    EXPECT_EQ(db->records(QStringLiteral("kab"), kRoomTable)->rowCount(), 0);
    // Other tables are untouched.
    EXPECT_EQ(db->records(QStringLiteral("nam"), QStringLiteral("SetkaKab_1"))->rowCount(), 8);
    EXPECT_EQ(db->records(QStringLiteral("set_1"), QStringLiteral("Setting"))->rowCount(), 9);
}

TEST_F(DatabaseFile, DropColumnDropsOnlyThatColumn)
{
    const QString first = addClassColumns(QStringLiteral("5А"));
    const QString second = addClassColumns(QStringLiteral("6Б"));
    const QString teacher = insert(*db, kLoadTable, QStringLiteral("Иванова"), QStringLiteral("fio"));
    ASSERT_TRUE(db->writeValue(kLoadTable, second + QStringLiteral("_kl"), teacher, QStringLiteral("Химия\r")).ok());

    // The other class column, with its value, and the fixed columns stay.
    ASSERT_TRUE(db->dropColumn(kLoadTable, first + QStringLiteral("_kl")).ok());
    const Result<QStringList> columns = db->columnNames(kLoadTable);
    ASSERT_TRUE(columns.ok());
    // Column order is kept after the drop.
    EXPECT_EQ(*columns, (QStringList{QStringLiteral("id"), QStringLiteral("fio"), QStringLiteral("color"),
                                     second + QStringLiteral("_kl")}));
    EXPECT_EQ(db->readValue(second + QStringLiteral("_kl"), kLoadTable, ReadAs::Text, teacher), QStringLiteral("Химия\r"));
    EXPECT_EQ(db->readValue(QStringLiteral("fio"), kLoadTable, ReadAs::Text, teacher), QStringLiteral("Иванова"));
    // Dropping a column that is already gone fails.
    EXPECT_FALSE(db->dropColumn(kLoadTable, first + QStringLiteral("_kl")).ok());
}

TEST_F(DatabaseFile, RowHeightOfTheLoadGridFollowsTheLongestEntry)
{
    const QString a = addClassColumns(QStringLiteral("5А"));
    const QString b = addClassColumns(QStringLiteral("6Б"));
    const QStringList columns{a + QStringLiteral("_kl"), b + QStringLiteral("_kl")};
    const QString teacher = insert(*db, kLoadTable, QStringLiteral("Иванова"), QStringLiteral("fio"));
    ASSERT_TRUE(db->emptyClassColumns(kLoadTable, teacher, columns).ok());

    // One line is 19 pixels high; no entries, no columns or an unknown teacher all give the height
    // of one line.
    EXPECT_EQ(db->loadRowHeight(teacher, columns), 19);
    EXPECT_EQ(db->loadRowHeight(teacher, {}), 19);
    EXPECT_EQ(db->loadRowHeight(QStringLiteral("999"), columns), 19);

    ASSERT_TRUE(db->writeValue(kLoadTable, columns.at(0), teacher, QStringLiteral("Алгебра\r")).ok());
    // A single entry ended by a carriage return is still one line.
    EXPECT_EQ(db->loadRowHeight(teacher, columns), 19);
    ASSERT_TRUE(db->writeValue(kLoadTable, columns.at(1), teacher,
                             QStringLiteral("Алгебра\rГеометрия\rФизика\r")).ok());
    // Three entries in one cell: 3 lines times 19 is 57.
    EXPECT_EQ(db->loadRowHeight(teacher, columns), 57);
    ASSERT_TRUE(db->writeValue(kLoadTable, columns.at(0), teacher,
                             QStringLiteral("Алгебра\r\nГеометрия\r\nФизика\r\nХимия\r\n")).ok());
    // Four CRLF-ended entries in the other cell are the longest: 4 times 19 is 76.
    EXPECT_EQ(db->loadRowHeight(teacher, columns), 76);
}

TEST(DatabaseOpen, RefusesAFileThatIsNoUsableDatabaseAndLeavesItUnchanged)
{
    // A fixed seed makes the random bytes the same on every run.
    QByteArray randomBytes(8192, '\0');
    QRandomGenerator generator(20240901);
    for (char &byte : randomBytes)
        byte = char(generator.bounded(256));

    // Each case damages a file at the given path in its own way, from not being a database at all
    // to one missing piece of the schema.
    const struct {
        const char *what;
        std::function<void(const QString &)> damage;
    } cases[] = {
        {"random bytes", [&](const QString &path) { writeBytes(path, randomBytes); }},
        {"text", [](const QString &path) { writeBytes(path, "Расписание\r\n"); }},
        {"empty file", [](const QString &path) { writeBytes(path, QByteArray()); }},
        {"missing table",
         [](const QString &path) {
             ASSERT_NE(createDatabase(path), nullptr);
             RawFile(path).exec(QStringLiteral("DROP TABLE \"SetkaKab_7\""));
         }},
        {"missing fixed column",
         [](const QString &path) {
             ASSERT_NE(createDatabase(path), nullptr);
             RawFile(path).exec(QStringLiteral("ALTER TABLE \"Nagruzka\" DROP COLUMN \"color\""));
         }},
        {"missing class column",
         [](const QString &path) {
             auto db = createDatabase(path);
             ASSERT_NE(db, nullptr);
             const QString id = insert(*db, QStringLiteral("Klass"), QStringLiteral("5А"), QStringLiteral("klass"));
             ASSERT_TRUE(db->addColumn(QStringLiteral("Nagruzka"), id + QStringLiteral("_kl")).ok());
             for (const QString &table : gridTables()) {
                 if (table != QLatin1String("SetkaUr_5")) {
                     ASSERT_TRUE(db->addColumn(table, id + QStringLiteral("_kl")).ok());
                 }
             }
         }},
        {"missing settings record",
         [](const QString &path) {
             ASSERT_NE(createDatabase(path), nullptr);
             // The settings table keeps only eight of its nine records.
             RawFile(path).exec(QStringLiteral("DELETE FROM \"Setting\" WHERE \"id\" = 9"));
         }},
        {"only the first page",
         [](const QString &path) {
             ASSERT_NE(createDatabase(path), nullptr);
             const QByteArray bytes = readBytes(path);
             // The file cut down to its first 4096 bytes.
             writeBytes(path, bytes.left(4096));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const QString path = folder.file(QStringLiteral("data.bcs"));
        c.damage(path);
        const QByteArray before = readBytes(path);
        {
            const Result<std::unique_ptr<Database>> db = Database::open(path);
            EXPECT_FALSE(db.ok());
            EXPECT_TRUE(hasCyrillic(db.message())) << db.message().toStdString();
        }
        EXPECT_EQ(readBytes(path), before);
        // No rollback journal is left beside the file, so open began no write.
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
    }
}

TEST(DatabaseOpen, SaysInRussianThatAFileIsDamaged)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("data.bcs"));
    // A file filled with one repeated byte, which is no SQLite header.
    writeBytes(path, QByteArray(8192, '\x13'));
    const Result<std::unique_ptr<Database>> db = Database::open(path);
    ASSERT_FALSE(db.ok());
    EXPECT_TRUE(db.message().contains(QStringLiteral("файл поврежден или не является базой данных")))
        << db.message().toStdString();
    // The driver's English wording does not reach the message.
    EXPECT_FALSE(db.message().contains(QStringLiteral("not a database"))) << db.message().toStdString();

    const QString folderPath = folder.file(QStringLiteral("folder.bcs"));
    // A folder where the database file is expected gets its own message.
    ASSERT_TRUE(QDir().mkpath(folderPath));
    const Result<std::unique_ptr<Database>> folderDb = Database::open(folderPath);
    ASSERT_FALSE(folderDb.ok());
    EXPECT_TRUE(folderDb.message().contains(QStringLiteral("это папка, а не файл"))) << folderDb.message().toStdString();
}

TEST(DatabaseOpen, NamesWhatIsMissing)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("data.bcs"));
    ASSERT_NE(createDatabase(path), nullptr);
    // One fixed table is dropped from outside; the refusal must name it.
    RawFile(path).exec(QStringLiteral("DROP TABLE \"BlockPredm\""));
    const Result<std::unique_ptr<Database>> db = Database::open(path);
    ASSERT_FALSE(db.ok());
    EXPECT_TRUE(db.message().contains(QStringLiteral("BlockPredm"))) << db.message().toStdString();
}

// The driver's texts are English and some carry the whole statement.
void expectNoDriverTextOrStatement(const QString &message)
{
    // Driver wording and the parts a statement carries: keywords, quotes, brackets and the
    // placeholder character.
    for (const char *english : {"no such", "Unable", "unsupported", "UPDATE", "SELECT", "SET ", "WHERE", "[", "\"", "?"})
        EXPECT_FALSE(message.contains(QLatin1String(english))) << english << " in " << message.toStdString();
    EXPECT_TRUE(hasCyrillic(message)) << message.toStdString();
}

TEST(DatabaseErrors, AMissingColumnIsNamedInRussianWithItsTableAndNoStatement)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("data.bcs"));
    auto db = createDatabase(path);
    ASSERT_NE(db, nullptr);
    const QString teacher = insert(*db, QStringLiteral("Nagruzka"), QStringLiteral("Иванова"), QStringLiteral("fio"));
    const QString classId = insert(*db, kClassTable, QStringLiteral("5А"), QStringLiteral("klass"));
    // The class gets columns in the grid tables only, so writing it in the load table below names
    // a missing column.
    for (const QString &table : gridTables())
        ASSERT_TRUE(db->addColumn(table, classId + QStringLiteral("_kl")).ok());
    // Another program takes the column away while the database is open.
    RawFile(path).exec(QStringLiteral("ALTER TABLE [SetkaKab_3] DROP COLUMN [%1_kl]").arg(classId));

    // A write to a column that never existed, and an update and a read of the column dropped from
    // outside.
    const Status failures[] = {
        db->writeValue(QStringLiteral("Nagruzka"), QStringLiteral("99_kl"), teacher, QStringLiteral("Алгебра\r")),
        db->updateRecord(QStringLiteral("SetkaKab_3"), QStringLiteral("1"), {classId + QStringLiteral("_kl")}, {QStringLiteral("101")}),
        db->records(QStringLiteral("*Setka"), QStringLiteral("SetkaKab_3"), {classId + QStringLiteral("_kl")}).status(),
    };
    const QString expected[] = {
        QStringLiteral("Ошибка базы данных «data.bcs», таблица «Nagruzka»: в базе данных нет столбца «99_kl»"),
        QStringLiteral("Ошибка базы данных «data.bcs», таблица «SetkaKab_3»: в базе данных нет столбца «%1_kl»").arg(classId),
        QStringLiteral("Ошибка базы данных «data.bcs», таблица «SetkaKab_3»: в базе данных нет столбца «%1_kl»").arg(classId),
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(failures[i].ok());
        // The message must begin with the file, table and column; more may follow it.
        EXPECT_TRUE(failures[i].message().startsWith(expected[i])) << failures[i].message().toStdString();
        expectNoDriverTextOrStatement(failures[i].message());
    }
}

// A file whose schema format this engine does not know: written by a newer one, or damaged.
TEST(DatabaseErrors, AnUnsupportedFileFormatIsADamagedFileInRussian)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("data.bcs"));
    ASSERT_NE(createDatabase(path), nullptr);
    QByteArray bytes = readBytes(path);
    ASSERT_GT(bytes.size(), 48);
    bytes[47] = 9;  // the schema format number, bytes 44..47 of the header
    writeBytes(path, bytes);

    const Result<std::unique_ptr<Database>> db = Database::open(path);
    ASSERT_FALSE(db.ok());
    EXPECT_TRUE(db.message().contains(QStringLiteral("файл поврежден или не является базой данных"))) << db.message().toStdString();
    expectNoDriverTextOrStatement(db.message());
    // The refused file is left as it was written.
    EXPECT_EQ(readBytes(path), bytes);
}

TEST(DatabaseOpen, RefusesAMissingFileWithoutCreatingIt)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("data.bcs"));
    const Result<std::unique_ptr<Database>> db = Database::open(path);
    EXPECT_FALSE(db.ok());
    EXPECT_TRUE(hasCyrillic(db.message()));
    // open does not create the file it was asked for.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(DatabaseOpen, AcceptsADatabaseWithClassesAndTheirColumns)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("data.bcs"));
    {
        auto db = createDatabase(path);
        ASSERT_NE(db, nullptr);
        const QString id = insert(*db, QStringLiteral("Klass"), QStringLiteral("5А"), QStringLiteral("klass"));
        ASSERT_TRUE(db->addColumn(QStringLiteral("Nagruzka"), id + QStringLiteral("_kl")).ok());
        for (const QString &table : gridTables())
            ASSERT_TRUE(db->addColumn(table, id + QStringLiteral("_kl")).ok());
    }
    const Result<std::unique_ptr<Database>> db = Database::open(path);
    ASSERT_TRUE(db.ok()) << db.message().toStdString();
    EXPECT_EQ((*db)->records(QStringLiteral("klass"), QStringLiteral("Klass"))->cell(0, 1), QStringLiteral("5А"));
}

TEST_F(DatabaseFile, TransactionRollsBackWhenNotCommitted)
{
    {
        // A Transaction destroyed without commit rolls back everything done while it lived,
        // including the added column.
        Database::Transaction tx(*db);
        insert(*db, kRoomTable, QStringLiteral("12"), QStringLiteral("kab"));
        ASSERT_TRUE(db->addColumn(kLoadTable, QStringLiteral("1_kl")).ok());
        EXPECT_EQ(db->records(QStringLiteral("kab"), kRoomTable)->rowCount(), 1);
    }
    EXPECT_EQ(db->records(QStringLiteral("kab"), kRoomTable)->rowCount(), 0);
    EXPECT_FALSE(db->columnNames(kLoadTable)->contains(QStringLiteral("1_kl")));

    {
        Database::Transaction tx(*db);
        insert(*db, kRoomTable, QStringLiteral("14"), QStringLiteral("kab"));
        // A committed transaction keeps its work.
        ASSERT_TRUE(tx.commit().ok());
    }
    EXPECT_EQ(columnValues(*db->records(QStringLiteral("kab"), kRoomTable), 1), QStringList{QStringLiteral("14")});
    // Committed work is in the file, seen by another connection.
    RawFile raw(path());
    EXPECT_EQ(raw.column(QStringLiteral("SELECT \"kab\" FROM \"Kab\"")), QStringList{QStringLiteral("14")});
}

TEST_F(DatabaseFile, NestedTransactionsAreSavepoints)
{
    {
        Database::Transaction outer(*db);
        insert(*db, kRoomTable, QStringLiteral("A"), QStringLiteral("kab"));
        {
            // An inner transaction left without commit undoes only what it did; the outer one
            // keeps going.
            Database::Transaction inner(*db);
            insert(*db, kRoomTable, QStringLiteral("B"), QStringLiteral("kab"));
        }  // the inner step is undone, the outer goes on
        {
            Database::Transaction inner(*db);
            insert(*db, kRoomTable, QStringLiteral("C"), QStringLiteral("kab"));
            ASSERT_TRUE(inner.commit().ok());
        }
        ASSERT_TRUE(outer.commit().ok());
    }
    EXPECT_EQ(columnValues(*db->records(QStringLiteral("kab"), kRoomTable), 1), (QStringList{"A", "C"}));

    {
        // The inner step commits but the outer one is destroyed without commit.
        Database::Transaction outer(*db);
        {
            Database::Transaction inner(*db);
            insert(*db, kRoomTable, QStringLiteral("D"), QStringLiteral("kab"));
            ASSERT_TRUE(inner.commit().ok());
        }
    }  // a committed inner step goes with its outer transaction
    EXPECT_EQ(columnValues(*db->records(QStringLiteral("kab"), kRoomTable), 1), (QStringList{"A", "C"}));
}
