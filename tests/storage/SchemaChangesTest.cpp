/*
 * Checks the operations that change the database's tables: addClass, removeClass, exchangeClasses,
 * addTeacher, changeGridRecordCount, removeEverything and addEmptyGridRecord. A class owns a
 * column named by its id plus _kl in every table tablesWithClassColumns lists, so a class change
 * must alter all of those tables or none. The tests expect ids not to be handed out again after
 * removals. Each grid table starts with eight records here, and results are read back through
 * Database::records and readValue, then the file is reopened to show it is still accepted.
 */
#include "storage/SchemaChanges.h"

#include "storage/ReferenceStore.h"
#include "storage/WeekGridStore.h"

#include "TableColumns.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace timetable;
using timetable::test::columnValues;
using timetable::test::tablesWithClassColumns;
using timetable::test::TempFolder;

namespace {

const QString kClassTable = QStringLiteral("Klass");
const QString kLoadTable = QStringLiteral("Nagruzka");

class SchemaChangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests below find eight records in each grid table after this setup.
        Result<std::unique_ptr<Database>> created = Database::create(folder.file(QStringLiteral("data.bcs")), 8);
        ASSERT_TRUE(created.ok()) << created.message().toStdString();
        db = std::move(*created);
    }

    QString newClass(const QString &name)
    {
        const Result<QString> id = addClass(*db, name);
        EXPECT_TRUE(id.ok()) << id.message().toStdString();
        return id ? *id : QString();
    }
    QStringList columnsOf(const QString &table) { return *db->columnNames(table); }
    QStringList classColumns()
    {
        ReferenceData r;
        EXPECT_TRUE(loadTeachersAndClasses(*db, r).ok());
        return r.classColumns();
    }
    StringTable classes() { return *db->records(QStringLiteral("klass"), kClassTable); }
    int records(const QString &table) { return db->records(QStringLiteral("nam"), table)->rowCount(); }

    TempFolder folder;
    std::unique_ptr<Database> db;
};

}  // namespace

TEST_F(SchemaChangesTest, NewClassGetsANewIdAndAColumnInFifteenTables)
{
    const QString first = newClass(QStringLiteral("5А"));
    for (const QString &name : {QStringLiteral("5Б"), QStringLiteral("5В"), QStringLiteral("5Г")})
        newClass(name);
    const QString fifth = newClass(QStringLiteral("6А"));
    ASSERT_EQ(first, QStringLiteral("1"));
    // Ids run from 1 in creation order, so the fifth class gets 5.
    ASSERT_EQ(fifth, QStringLiteral("5"));
    for (const QString &id : {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")})
        ASSERT_TRUE(removeClass(*db, id).ok());
    // Removing 2, 3 and 4 leaves a gap below the highest id.
    ASSERT_EQ(columnValues(classes(), 0), (QStringList{"1", "5"}));

    const QString third = newClass(QStringLiteral("7А"));
    // The new id lies above 5, so freed ids are not reused.
    EXPECT_GT(third.toInt(), 5);
    EXPECT_EQ(columnValues(classes(), 0), (QStringList{QStringLiteral("1"), QStringLiteral("5"), third}));
    EXPECT_EQ(columnValues(classes(), 1), (QStringList{QStringLiteral("5А"), QStringLiteral("6А"), QStringLiteral("7А")}));
    const QString column = third + QStringLiteral("_kl");
    for (const QString &table : tablesWithClassColumns()) {
        EXPECT_TRUE(columnsOf(table).contains(column)) << table.toStdString();
        // Removed class 2 left no column behind in any of these tables.
        EXPECT_FALSE(columnsOf(table).contains(QStringLiteral("2_kl"))) << table.toStdString();
    }
    // The new column is empty in every existing grid record.
    const Result<StringTable> grid = db->records(QStringLiteral("*Setka"), QStringLiteral("SetkaKab_6"), {column});
    // Nine rows come back for the eight grid records; rows 1 to 8 are the records, and the new
    // column is empty in each.
    ASSERT_EQ(grid->rowCount(), 9);
    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(grid->cell(r, 1), QString());
    // Tables without class columns do not get one.
    for (const QString &table : {kClassTable, QStringLiteral("Kab"), QStringLiteral("SpisPredm"), QStringLiteral("BlockPredm"),
                                 QStringLiteral("Setting")})
        EXPECT_FALSE(columnsOf(table).contains(column)) << table.toStdString();
    // The database is still accepted as a whole.
    db.reset();
    // The closed file must open again after the change.
    EXPECT_TRUE(Database::open(folder.file(QStringLiteral("data.bcs"))).ok());
}

TEST_F(SchemaChangesTest, AddingAClassIsAllOrNothing)
{
    newClass(QStringLiteral("5А"));
    // A stray column that the next class would need makes the change fail half-way.
    ASSERT_TRUE(db->addColumn(QStringLiteral("SetkaKab_7"), QStringLiteral("2_kl")).ok());
    const Result<QString> id = addClass(*db, QStringLiteral("5Б"));
    EXPECT_FALSE(id.ok());
    EXPECT_FALSE(id.message().isEmpty());
    // The class record is not kept either.
    EXPECT_EQ(columnValues(classes(), 1), QStringList{QStringLiteral("5А")});
    for (const QString &table : tablesWithClassColumns()) {
        // SetkaKab_7 is skipped because the stray column was put there on purpose; every other
        // table must be back without 2_kl.
        if (table != QLatin1String("SetkaKab_7")) {
            EXPECT_FALSE(columnsOf(table).contains(QStringLiteral("2_kl"))) << table.toStdString();
        }
    }
}

TEST_F(SchemaChangesTest, RemovingAClassDropsItsColumnEverywhere)
{
    const QString a = newClass(QStringLiteral("5А"));
    const QString b = newClass(QStringLiteral("6Б"));
    const Result<QString> teacher = addTeacher(*db, QStringLiteral("Иванова"), classColumns());
    ASSERT_TRUE(teacher.ok());
    // Content in b's column of the load and of a grid table shows that removing a leaves it in
    // place.
    ASSERT_TRUE(db->writeValue(kLoadTable, b + QStringLiteral("_kl"), *teacher, QStringLiteral("Химия\r")).ok());
    ASSERT_TRUE(db->writeValue(QStringLiteral("SetkaUr_2"), b + QStringLiteral("_kl"), QStringLiteral("3"),
                             QStringLiteral("Химия")).ok());

    ASSERT_TRUE(removeClass(*db, a).ok());
    EXPECT_EQ(columnValues(classes(), 0), QStringList{b});
    for (const QString &table : tablesWithClassColumns()) {
        EXPECT_FALSE(columnsOf(table).contains(a + QStringLiteral("_kl"))) << table.toStdString();
        EXPECT_TRUE(columnsOf(table).contains(b + QStringLiteral("_kl"))) << table.toStdString();
    }
    EXPECT_EQ(db->readValue(b + QStringLiteral("_kl"), kLoadTable, ReadAs::Text, *teacher), QStringLiteral("Химия\r"));
    EXPECT_EQ(db->readValue(b + QStringLiteral("_kl"), QStringLiteral("SetkaUr_2"), ReadAs::Text, QStringLiteral("3")),
              QStringLiteral("Химия"));
    // Dropping a column keeps the grid's eight records.
    EXPECT_EQ(records(QStringLiteral("SetkaUr_2")), 8);
}

TEST_F(SchemaChangesTest, ExchangingClassesSwapsNamesAndColumnContents)
{
    const QString a = newClass(QStringLiteral("5А"));
    const QString b = newClass(QStringLiteral("6Б"));
    const QString c = newClass(QStringLiteral("7В"));
    const QStringList columns = classColumns();
    const Result<QString> teacher = addTeacher(*db, QStringLiteral("Иванова"), columns);
    ASSERT_TRUE(teacher.ok());
    // Each class column gets its own text in the load row and in every slot of every grid table,
    // so a swap shows in each cell.
    ASSERT_TRUE(db->updateRecord(kLoadTable, *teacher, columns,
                                 {QStringLiteral("Алгебра\r"), QStringLiteral("Химия\r"), QStringLiteral("Физика\r")}).ok());
    for (const QString &table : gridTables()) {
        for (int slot = 1; slot <= 8; ++slot)
            ASSERT_TRUE(db->updateRecord(table, QString::number(slot), columns,
                                         {table + QStringLiteral("/%1/A").arg(slot), table + QStringLiteral("/%1/B").arg(slot),
                                          table + QStringLiteral("/%1/C").arg(slot)}).ok());
    }

    // Ids stay in their rows; names and column contents change places.
    ASSERT_TRUE(exchangeClasses(*db, a, b).ok());

    EXPECT_EQ(columnValues(classes(), 0), (QStringList{a, b, c}));
    EXPECT_EQ(columnValues(classes(), 1), (QStringList{QStringLiteral("6Б"), QStringLiteral("5А"), QStringLiteral("7В")}));
    // A load row is id, name, colour, then the class columns; the first two entries are swapped,
    // the third is untouched.
    EXPECT_EQ(db->records(QStringLiteral("*Nagruzka"), kLoadTable, columns)->row(0),
              (QStringList{*teacher, QStringLiteral("Иванова"), QStringLiteral("1"), QStringLiteral("Химия\r"),
                           QStringLiteral("Алгебра\r"), QStringLiteral("Физика\r")}));
    for (const QString &table : gridTables()) {
        const Result<StringTable> grid = db->records(QStringLiteral("*Setka"), table, columns);
        ASSERT_EQ(grid->rowCount(), 9);
        for (int slot = 1; slot <= 8; ++slot) {
            EXPECT_EQ(grid->row(slot), (QStringList{QString::number(slot), table + QStringLiteral("/%1/B").arg(slot),
                                                    table + QStringLiteral("/%1/A").arg(slot),
                                                    table + QStringLiteral("/%1/C").arg(slot)}));
        }
    }
    // Exchanging back restores everything.
    ASSERT_TRUE(exchangeClasses(*db, b, a).ok());
    EXPECT_EQ(columnValues(classes(), 1), (QStringList{QStringLiteral("5А"), QStringLiteral("6Б"), QStringLiteral("7В")}));
    // Slot 4 of SetkaKab_5 in the first column holds its A text again after swapping back.
    EXPECT_EQ(db->readValue(columns.at(0), QStringLiteral("SetkaKab_5"), ReadAs::Text, QStringLiteral("4")),
              QStringLiteral("SetkaKab_5/4/A"));
}

TEST_F(SchemaChangesTest, NewTeacherGetsAnEmptyLoadAndTheNextColour)
{
    newClass(QStringLiteral("5А"));
    newClass(QStringLiteral("6Б"));
    const QStringList columns = classColumns();
    const Result<QString> first = addTeacher(*db, QStringLiteral("Иванова"), columns);
    const Result<QString> second = addTeacher(*db, QStringLiteral("Петров"), columns);
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(second.ok());
    // Teacher ids rise with each addition; colours come out 1 then 2, and every load entry starts
    // empty.
    EXPECT_GT(second->toInt(), first->toInt());
    const Result<StringTable> load = db->records(QStringLiteral("*Nagruzka"), kLoadTable, columns);
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(load->row(0), (QStringList{*first, QStringLiteral("Иванова"), QStringLiteral("1"), QString(), QString()}));
    EXPECT_EQ(load->row(1), (QStringList{*second, QStringLiteral("Петров"), QStringLiteral("2"), QString(), QString()}));
}

TEST_F(SchemaChangesTest, GridRecordCountFollowsTheSlotsInEveryTable)
{
    newClass(QStringLiteral("5А"));
    ReferenceData reference;
    ASSERT_TRUE(loadTeachersAndClasses(*db, reference).ok());
    const QStringList columns = reference.classColumns();
    for (const QString &table : gridTables())
        ASSERT_TRUE(db->writeValue(table, columns.at(0), QStringLiteral("6"), QStringLiteral("Химия")).ok());
    WeekGrid grid;
    // changeGridRecordCount works from the loaded grid, so the grid is reloaded before each call.
    ASSERT_TRUE(loadWeekGrid(*db, grid, reference).ok());

    ASSERT_TRUE(changeGridRecordCount(*db, grid, 8, 6, columns).ok());
    for (const QString &table : gridTables()) {
        const Result<StringTable> rows = db->records(QStringLiteral("*Setka"), table, columns);
        // Row 0 has an empty id; records 1 to 6 remain and 7 and 8 are gone, with Химия still in
        // record 6.
        EXPECT_EQ(columnValues(*rows, 0), (QStringList{QString(), "1", "2", "3", "4", "5", "6"})) << table.toStdString();
        EXPECT_EQ(rows->cell(6, 1), QStringLiteral("Химия"));
    }

    ASSERT_TRUE(loadWeekGrid(*db, grid, reference).ok());
    ASSERT_TRUE(changeGridRecordCount(*db, grid, 6, 8, columns).ok());
    for (const QString &table : gridTables()) {
        const Result<StringTable> rows = db->records(QStringLiteral("*Setka"), table, columns);
        ASSERT_EQ(rows->rowCount(), 9) << table.toStdString();
        EXPECT_EQ(rows->cell(6, 1), QStringLiteral("Химия"));
        for (int r = 7; r <= 8; ++r) {
            // The appended records get ids above 8 rather than the freed 7 and 8, and empty class
            // cells.
            EXPECT_GT(rows->cell(r, 0).toInt(), 8) << table.toStdString();
            EXPECT_EQ(rows->cell(r, 1), QString());
        }
        // An appended record's nam field is a single dot.
        EXPECT_EQ(db->readValue(QStringLiteral("nam"), table, ReadAs::Text, rows->cell(8, 0)), QStringLiteral("."));
    }
    // Equal counts change nothing.
    ASSERT_TRUE(loadWeekGrid(*db, grid, reference).ok());
    // With equal counts the tables keep their eight records.
    ASSERT_TRUE(changeGridRecordCount(*db, grid, 8, 8, columns).ok());
    EXPECT_EQ(records(QStringLiteral("SetkaUr_1")), 8);
}

TEST_F(SchemaChangesTest, RemovingEverythingKeepsGridRoomsLocksAndSettings)
{
    newClass(QStringLiteral("5А"));
    newClass(QStringLiteral("6Б"));
    const QStringList columns = classColumns();
    ASSERT_TRUE(addTeacher(*db, QStringLiteral("Иванова"), columns).ok());
    ASSERT_TRUE(db->insertRecord(QStringLiteral("Kab"), QStringLiteral("12"), QStringLiteral("kab")).ok());
    ASSERT_TRUE(db->insertRecord(QStringLiteral("BlockPredm"), QStringLiteral("Химия"), QStringLiteral("nam")).ok());
    // A room, a lock and a setting value are stored to show that removeEverything keeps them.
    ASSERT_TRUE(db->writeValue(QStringLiteral("Setting"), QStringLiteral("set_1"), QStringLiteral("3"),
                             QStringLiteral("10.0.0.1")).ok());

    ASSERT_TRUE(removeEverything(*db, columns).ok());
    EXPECT_EQ(classes().rowCount(), 0);
    EXPECT_EQ(db->records(QStringLiteral("fio"), kLoadTable)->rowCount(), 0);
    // The load table is back to its id, fio and color columns with no teachers; grid tables keep
    // only id and nam, but all eight records.
    EXPECT_EQ(columnsOf(kLoadTable), (QStringList{QStringLiteral("id"), QStringLiteral("fio"), QStringLiteral("color")}));
    for (const QString &table : gridTables()) {
        EXPECT_EQ(columnsOf(table), (QStringList{QStringLiteral("id"), QStringLiteral("nam")})) << table.toStdString();
        EXPECT_EQ(records(table), 8);
    }
    EXPECT_EQ(columnValues(*db->records(QStringLiteral("kab"), QStringLiteral("Kab")), 1), QStringList{QStringLiteral("12")});
    EXPECT_EQ(columnValues(*db->records(QStringLiteral("nam"), QStringLiteral("BlockPredm")), 1),
              QStringList{QStringLiteral("Химия")});
    EXPECT_EQ(db->readValue(QStringLiteral("set_1"), QStringLiteral("Setting"), ReadAs::Text, QStringLiteral("3")),
              QStringLiteral("10.0.0.1"));
    // The settings table still has nine rows.
    EXPECT_EQ(db->records(QStringLiteral("set_1"), QStringLiteral("Setting"))->rowCount(), 9);

    // A class added afterwards starts a fresh column with a new id.
    const QString next = newClass(QStringLiteral("1А"));
    // Ids 1 and 2 were used before the removal, so the new class gets a higher one.
    EXPECT_GT(next.toInt(), 2);
    db.reset();
    EXPECT_TRUE(Database::open(folder.file(QStringLiteral("data.bcs"))).ok());
}

TEST_F(SchemaChangesTest, EmptyGridRecordIsAddedWithEveryClassColumnEmpty)
{
    newClass(QStringLiteral("5А"));
    const QStringList columns = classColumns();
    const Result<QString> id = addEmptyGridRecord(*db, QStringLiteral("SetkaUr_3"), columns);
    ASSERT_TRUE(id.ok());
    // After eight records the added one gets id 9.
    EXPECT_EQ(id->toInt(), 9);
    EXPECT_EQ(db->readValue(QStringLiteral("nam"), QStringLiteral("SetkaUr_3"), ReadAs::Text, *id), QStringLiteral("."));
    EXPECT_EQ(db->readValue(columns.at(0), QStringLiteral("SetkaUr_3"), ReadAs::Text, *id), QString());
    EXPECT_EQ(records(QStringLiteral("SetkaUr_3")), 9);
    // Only the named table grows; SetkaKab_3 keeps eight records.
    EXPECT_EQ(records(QStringLiteral("SetkaKab_3")), 8);
    // No teacher exists in this test, and lastTeacherColour reports 0.
    EXPECT_EQ(db->lastTeacherColour(), 0);
}
