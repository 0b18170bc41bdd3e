/*
 * Tests loading and saving the week grid, which has seven weekdays. Each weekday has a subjects
 * table and a rooms table, whose rows are lesson slots and whose columns are classes, after a
 * column 0 of record ids. Each test builds a new database file with eight slots and three classes,
 * then loads the reference data to learn the class columns. It then checks loadWeekGrid,
 * saveWeekGrid and the record-count helpers against what the database holds afterwards, often
 * reading a table back through stored(). Saving is expected to write only what changed, to address
 * records by id, and to write nothing when any table fails.
 */
#include "storage/WeekGridStore.h"

#include "storage/ReferenceStore.h"
#include "storage/SchemaChanges.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace timetable;
using timetable::test::TempFolder;

namespace {

// Gives each cell a text unique to its weekday, slot and class, so a value found in the wrong
// place shows which cell it came from. roomOf does the same with digits only: weekday 2, slot 7,
// class 1 gives 271.
QString subjectOf(int d, int slot, int c) { return QStringLiteral("П%1.%2.%3").arg(d).arg(slot).arg(c); }
QString roomOf(int d, int slot, int c) { return QStringLiteral("%1%2%3").arg(d).arg(slot).arg(c); }

// A school of three classes with an 8-slot grid.
class WeekGridStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The 8 is the number of lesson slots, so every grid table starts with records whose ids
        // are 1 to 8.
        Result<std::unique_ptr<Database>> created = Database::create(folder.file(QStringLiteral("data.bcs")), 8);
        ASSERT_TRUE(created.ok()) << created.message().toStdString();
        db = std::move(*created);
        for (const QString &name : {QStringLiteral("5А"), QStringLiteral("5Б"), QStringLiteral("6А")})
            ASSERT_TRUE(addClass(*db, name).ok());
        // Must come after the classes are added, since every test takes its class columns from
        // this reference data.
        ASSERT_TRUE(loadTeachersAndClasses(*db, reference).ok());
    }

    // Fills every cell of the grid in memory with a text naming it.
    void fillGrid(WeekGrid &grid)
    {
        for (int d = 1; d <= 7; ++d) {
            for (int slot = 1; slot <= 8; ++slot) {
                for (int c = 1; c <= 3; ++c) {
                    grid.day(d).subjects.setCell(slot, c, subjectOf(d, slot, c));
                    grid.day(d).rooms.setCell(slot, c, roomOf(d, slot, c));
                }
            }
        }
    }
    StringTable stored(const QString &table)
    {
        // Reads a stored grid table with one column per class, in the same shape as a WeekGrid
        // table, so the two can be compared as a whole.
        Result<StringTable> t = db->records(QStringLiteral("*Setka"), table, reference.classColumns());
        EXPECT_TRUE(t.ok()) << t.message().toStdString();
        return t ? *t : StringTable();
    }

    TempFolder folder;
    std::unique_ptr<Database> db;
    ReferenceData reference;
};

}  // namespace

TEST_F(WeekGridStoreTest, LoadGivesAnEmptyRowZeroAndRecordIdsInColumnZero)
{
    // classColumn(1) is the second class, which sits in table column 2 because column 0 holds the
    // record id.
    const QString column = reference.classColumn(1);
    ASSERT_TRUE(db->writeValue(QStringLiteral("SetkaUr_5"), column, QStringLiteral("3"), QStringLiteral("Химия")).ok());
    ASSERT_TRUE(db->writeValue(QStringLiteral("SetkaKab_5"), column, QStringLiteral("3"), QStringLiteral("12/14")).ok());

    WeekGrid grid;
    ASSERT_TRUE(loadWeekGrid(*db, grid, reference).ok());
    for (int d = 1; d <= 7; ++d) {
        for (const StringTable *t : {&grid.day(d).subjects, &grid.day(d).rooms}) {
            // Row 0 plus one row per slot: 8 slots give 9 rows.
            ASSERT_EQ(t->rowCount(), 9);
            // QStringList(4) is four empty strings: the id column and three classes.
            EXPECT_EQ(t->row(0), QStringList(4));
            for (int slot = 1; slot <= 8; ++slot) {
                EXPECT_EQ(t->columnCount(slot), 4);
                // New records carry ids 1 to 8, so here the id of each slot equals its number.
                EXPECT_EQ(t->cell(slot, 0), QString::number(slot));
            }
        }
    }
    EXPECT_EQ(grid.day(5).subjects.cell(3, 2), QStringLiteral("Химия"));
    EXPECT_EQ(grid.day(5).rooms.cell(3, 2), QStringLiteral("12/14"));
    // The value written for weekday 5 must not show up under another weekday.
    EXPECT_TRUE(grid.day(4).subjects.cell(3, 2).isEmpty());
}

TEST_F(WeekGridStoreTest, LoadReplacesWhatWasInMemory)
{
    WeekGrid grid;
    // A cell far beyond the grid makes the table grow in memory; loading must bring it back to 9
    // rows.
    grid.day(2).subjects.setCell(20, 9, QStringLiteral("старое"));
    ASSERT_TRUE(loadWeekGrid(*db, grid, reference).ok());
    EXPECT_EQ(grid.day(2).subjects.rowCount(), 9);
    EXPECT_TRUE(grid.day(2).subjects.cell(20, 9).isEmpty());
}

TEST_F(WeekGridStoreTest, SaveWritesEveryCellOfEveryWeekday)
{
    WeekGrid grid;
    ASSERT_TRUE(loadWeekGrid(*db, grid, reference).ok());
    fillGrid(grid);
    ASSERT_TRUE(saveWeekGrid(*db, grid, reference, 8).ok());

    WeekGrid reread;
    ASSERT_TRUE(loadWeekGrid(*db, reread, reference).ok());
    for (int d = 1; d <= 7; ++d) {
        EXPECT_EQ(reread.day(d).subjects, grid.day(d).subjects) << d;
        EXPECT_EQ(reread.day(d).rooms, grid.day(d).rooms) << d;
    }
    // Stored tables use the same row and column numbers as memory: row 8, column 3 is slot 8 of
    // the third class on weekday 7.
    EXPECT_EQ(stored(QStringLiteral("SetkaUr_7")).cell(8, 3), subjectOf(7, 8, 3));
    EXPECT_EQ(stored(QStringLiteral("SetkaKab_1")).cell(1, 1), roomOf(1, 1, 1));
}

TEST_F(WeekGridStoreTest, SaveStoresASingleBlankSubjectAsEmpty)
{
    WeekGrid grid;
    ASSERT_TRUE(loadWeekGrid(*db, grid, reference).ok());
    fillGrid(grid);
    // One blank and two blanks in subjects, and one blank in rooms, so the three cases can be told
    // apart.
    grid.day(3).subjects.setCell(2, 1, QStringLiteral(" "));
    grid.day(3).subjects.setCell(2, 2, QStringLiteral("  "));
    grid.day(3).rooms.setCell(2, 1, QStringLiteral(" "));
    ASSERT_TRUE(saveWeekGrid(*db, grid, reference, 8).ok());

    // Saving also clears the single-blank subject in the grid passed in, not just in the database.
    EXPECT_EQ(grid.day(3).subjects.cell(2, 1), QString());  // in memory too
    const StringTable subjects = stored(QStringLiteral("SetkaUr_3"));
    EXPECT_EQ(subjects.cell(2, 1), QString());
    // Only exactly one blank counts as empty, and only for subjects.
    EXPECT_EQ(subjects.cell(2, 2), QStringLiteral("  "));
    EXPECT_EQ(stored(QStringLiteral("SetkaKab_3")).cell(2, 1), QStringLiteral(" "));
}

TEST_F(WeekGridStoreTest, SaveWritesWhatChangedAndKeepsWhatAnotherWriterStored)
{
    WeekGrid grid;
    ASSERT_TRUE(loadWeekGrid(*db, grid, reference).ok());
    fillGrid(grid);
    ASSERT_TRUE(saveWeekGrid(*db, grid, reference, 8).ok());

    // Weekday 3 is edited on the board; meanwhile another writer stores something else for weekday 1.
    grid.day(3).subjects.setCell(4, 2, QStringLiteral("Физика"));
    grid.day(3).rooms.setCell(4, 2, QStringLiteral("30"));
    // Written straight to the database after the first save, into the first class, record 1 of
    // weekday 1; the grid in memory still holds its own text there.
    ASSERT_TRUE(db->writeValue(QStringLiteral("SetkaUr_1"), reference.classColumn(0), QStringLiteral("1"),
                             QStringLiteral("чужое")).ok());
    ASSERT_TRUE(saveWeekGrid(*db, grid, reference, 8).ok());

    EXPECT_EQ(stored(QStringLiteral("SetkaUr_3")).cell(4, 2), QStringLiteral("Физика"));
    EXPECT_EQ(stored(QStringLiteral("SetkaKab_3")).cell(4, 2), QStringLiteral("30"));
    // The second save leaves weekday 1 alone, because nothing in it changed in memory since the
    // first save, so the other writer's value survives.
    EXPECT_EQ(stored(QStringLiteral("SetkaUr_1")).cell(1, 1), QStringLiteral("чужое"));
    for (int d = 2; d <= 7; ++d) {
        EXPECT_EQ(stored(gridSubjectTable(d)), grid.day(d).subjects) << d;
        EXPECT_EQ(stored(gridRoomTable(d)), grid.day(d).rooms) << d;
    }
}

TEST_F(WeekGridStoreTest, TwoWritersOfDifferentWeekdaysBothKeepTheirWork)
{
    // Two programs read the grid, each changes its own weekday, both save.
    Result<std::unique_ptr<Database>> other = Database::open(db->filePath());
    ASSERT_TRUE(other.ok()) << other.message().toStdString();
    WeekGrid mondays;
    WeekGrid tuesdays;
    ASSERT_TRUE(loadWeekGrid(*db, mondays, reference).ok());
    ASSERT_TRUE(loadWeekGrid(**other, tuesdays, reference).ok());
    for (int slot = 1; slot <= 8; ++slot) {
        for (int c = 1; c <= 3; ++c) {
            mondays.day(1).subjects.setCell(slot, c, subjectOf(1, slot, c));
            tuesdays.day(2).subjects.setCell(slot, c, subjectOf(2, slot, c));
            tuesdays.day(2).rooms.setCell(slot, c, roomOf(2, slot, c));
        }
    }
    ASSERT_TRUE(saveWeekGrid(*db, mondays, reference, 8).ok());
    // This save comes after the first connection saved weekday 1. It must not write back the empty
    // weekday 1 it loaded, or the first writer's work would be lost.
    ASSERT_TRUE(saveWeekGrid(**other, tuesdays, reference, 8).ok());

    EXPECT_EQ(stored(gridSubjectTable(1)), mondays.day(1).subjects);
    EXPECT_EQ(stored(gridSubjectTable(2)), tuesdays.day(2).subjects);
    EXPECT_EQ(stored(gridRoomTable(2)), tuesdays.day(2).rooms);
}

TEST_F(WeekGridStoreTest, SaveWritesByTheRecordIdsOfColumnZero)
{
    // After slots were lowered and raised the ids are no longer 1..8.
    WeekGrid grid;
    ASSERT_TRUE(loadWeekGrid(*db, grid, reference).ok());
    ASSERT_TRUE(changeGridRecordCount(*db, grid, 8, 6, reference.classColumns()).ok());
    ASSERT_TRUE(loadWeekGrid(*db, grid, reference).ok());
    ASSERT_TRUE(changeGridRecordCount(*db, grid, 6, 8, reference.classColumns()).ok());
    ASSERT_TRUE(loadWeekGrid(*db, grid, reference).ok());
    // Lowering to 6 slots and raising back to 8 leaves slot 8 with record id 10, so saving by slot
    // position would hit the wrong record.
    ASSERT_EQ(grid.day(2).subjects.cell(8, 0), QStringLiteral("10"));

    fillGrid(grid);
    ASSERT_TRUE(saveWeekGrid(*db, grid, reference, 8).ok());
    // Reads record 10 of the third class directly, showing that slot 8 was written to the record
    // whose id is 10.
    EXPECT_EQ(db->readValue(reference.classColumn(2), QStringLiteral("SetkaUr_2"), ReadAs::Text, QStringLiteral("10")),
              subjectOf(2, 8, 3));
    EXPECT_EQ(stored(QStringLiteral("SetkaKab_2")).cell(7, 1), roomOf(2, 7, 1));
}

TEST_F(WeekGridStoreTest, SaveWritesOnlyTheFirstLessonSlots)
{
    WeekGrid grid;
    ASSERT_TRUE(loadWeekGrid(*db, grid, reference).ok());
    fillGrid(grid);
    // The last argument limits the save to slots 1 to 6; slots 7 and 8, though filled in memory,
    // stay empty in the database.
    ASSERT_TRUE(saveWeekGrid(*db, grid, reference, 6).ok());
    const StringTable subjects = stored(QStringLiteral("SetkaUr_4"));
    EXPECT_EQ(subjects.cell(6, 3), subjectOf(4, 6, 3));
    EXPECT_EQ(subjects.cell(7, 3), QString());
    EXPECT_EQ(subjects.cell(8, 1), QString());
}

TEST_F(WeekGridStoreTest, AFailedSaveWritesNothing)
{
    WeekGrid grid;
    ASSERT_TRUE(loadWeekGrid(*db, grid, reference).ok());
    fillGrid(grid);
    // The last table lacks the column of the last class.
    ASSERT_TRUE(db->dropColumn(QStringLiteral("SetkaKab_7"), reference.classColumn(2)).ok());
    EXPECT_FALSE(saveWeekGrid(*db, grid, reference, 8).ok());
    // Reads Monday through a copy of the reference whose class table is cut down, then checks that
    // the first class column holds no text in any slot.
    ReferenceData twoClasses = reference;
    twoClasses.classTable.resize(2, 2);
    const Result<StringTable> monday = db->records(QStringLiteral("*Setka"), QStringLiteral("SetkaUr_1"),
                                                     twoClasses.classColumns());
    ASSERT_TRUE(monday.ok());
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_EQ(monday->cell(slot, 1), QString()) << slot;
}

TEST_F(WeekGridStoreTest, MissingGridRecordsAreAddedEmpty)
{
    ASSERT_TRUE(db->deleteRecords(QStringLiteral("SetkaUr_2"), QStringLiteral("8")).ok());
    ASSERT_TRUE(db->deleteRecords(QStringLiteral("SetkaUr_2"), QStringLiteral("7")).ok());
    // Two records are deleted from one table and all 8 from another, so 10 records must be added
    // in total.
    ASSERT_TRUE(db->deleteRecords(QStringLiteral("SetkaKab_6")).ok());

    const Result<int> added = ensureGridRecords(*db, 8, reference.classColumns());
    ASSERT_TRUE(added.ok()) << added.message().toStdString();
    EXPECT_EQ(*added, 10);
    for (const QString &table : gridTables())
        EXPECT_EQ(db->records(QStringLiteral("nam"), table)->rowCount(), 8) << table.toStdString();
    const StringTable tuesday = stored(QStringLiteral("SetkaUr_2"));
    // The re-added last record of weekday 2 gets a new id above 8 instead of 8 again.
    EXPECT_GT(tuesday.cell(8, 0).toInt(), 8);
    EXPECT_EQ(tuesday.cell(8, 3), QString());

    // Surplus records are kept; nothing to add gives 0.
    EXPECT_EQ(*ensureGridRecords(*db, 6, reference.classColumns()), 0);
    // Asking for 6 added nothing, and all 8 records already there stay.
    EXPECT_EQ(db->records(QStringLiteral("nam"), QStringLiteral("SetkaUr_1"))->rowCount(), 8);
}

TEST_F(WeekGridStoreTest, FitGridRecordsAddsOrDropsTheLastRecords)
{
    Result<int> changed = fitGridRecords(*db, 6, reference.classColumns());
    ASSERT_TRUE(changed.ok());
    // Cutting 8 records to 6 in each of the 14 grid tables (7 weekdays, subjects and rooms) drops
    // 2 × 14 = 28 records; the last record left has id 6.
    EXPECT_EQ(*changed, 28);
    for (const QString &table : gridTables()) {
        const Result<StringTable> records = db->records(QStringLiteral("nam"), table);
        ASSERT_EQ(records->rowCount(), 6);
        EXPECT_EQ(records->cell(5, 0), QStringLiteral("6"));
    }
    changed = fitGridRecords(*db, 9, reference.classColumns());
    ASSERT_TRUE(changed.ok());
    // Growing from 6 to 9 adds 3 × 14 = 42 records.
    EXPECT_EQ(*changed, 42);
    EXPECT_EQ(db->records(QStringLiteral("nam"), QStringLiteral("SetkaKab_7"))->rowCount(), 9);
    // The tables already have 9 records, so nothing changes and the count is 0.
    EXPECT_EQ(*fitGridRecords(*db, 9, reference.classColumns()), 0);
}
