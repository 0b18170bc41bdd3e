/*
 * Checks how SettingsStore maps each SettingId to its cell in the table "Setting", which holds
 * groups set_1 to set_3 with positions 1 to 9. Checks the reading rules that load() uses to turn
 * stored text into typed Settings. Also checks changeLessonSlots and changePasses, which resize
 * the grid tables and the variant list. The fixture gives each test its own database and reads or
 * writes cells past the store, so every store write and read is compared with the raw text.
 * LessonSlotsTest adds two classes and a grid with a distinct mark in every cell, so any row that
 * moves or is lost shows.
 */
#include "storage/SettingsStore.h"

#include "storage/SchemaChanges.h"
#include "storage/WeekGridStore.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace timetable;
using timetable::test::TempFolder;

namespace {

const QString kSetting = QStringLiteral("Setting");

// Where each option lives in the table "Setting" and how it is read.
struct Place {
    SettingId id;
    const char *group;
    int position;
    // True when the option is read by the number rule, false for the text rule.
    bool number;
};
// set_1 position 6 is not listed because it holds the sealed server password; set_3 positions 3
// and 9 are not listed either.
const Place kPlaces[] = {
    {SettingId::OldDataImported, "set_1", 1, false},
    {SettingId::Organisation, "set_1", 2, false},
    {SettingId::ServerHost, "set_1", 3, false},
    {SettingId::ServerPort, "set_1", 4, true},
    {SettingId::ServerLogin, "set_1", 5, false},
    {SettingId::UseServer, "set_1", 7, false},
    {SettingId::WordOrientation, "set_1", 8, true},
    {SettingId::ClassNamesLayout, "set_1", 9, true},
    {SettingId::RoomsFromGrid, "set_2", 1, true},
    {SettingId::AnimateDrag, "set_2", 2, true},
    {SettingId::LessonSlots, "set_2", 3, true},
    {SettingId::SecondShiftSlots, "set_2", 4, true},
    {SettingId::SecondShiftClasses, "set_2", 5, true},
    {SettingId::SecondShift, "set_2", 6, true},
    {SettingId::SecondShiftOneTable, "set_2", 7, true},
    {SettingId::KeepPairs, "set_2", 8, true},
    {SettingId::Passes, "set_2", 9, true},
    {SettingId::RoomsInGridExport, "set_3", 1, true},
    {SettingId::KeepWindowSize, "set_3", 2, true},
    {SettingId::ColumnWidth, "set_3", 4, true},
    {SettingId::ClassNameCapitals, "set_3", 5, true},
    {SettingId::ReduceGaps, "set_3", 6, false},
    {SettingId::ReduceGapsSeconds, "set_3", 7, true},
    {SettingId::WeekSeconds, "set_3", 8, true},
};

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own database in its own TempFolder.
        Result<std::unique_ptr<Database>> created = Database::create(folder.file(QStringLiteral("data.bcs")), 8);
        ASSERT_TRUE(created.ok()) << created.message().toStdString();
        db = std::move(*created);
        store = std::make_unique<SettingsStore>(*db, protector());
    }

    // Each call builds a new protector on the same key path, so a store rebuilt after reopening
    // can open values sealed earlier.
    SecretProtector protector() const { return SecretProtector(folder.file(QStringLiteral("key/secret.key"))); }

    // The stored text of a cell, written and read past the store.
    void setCell(const char *group, int position, const QString &value)
    {
        // Database::writeValue takes the table, group, position and value in that order.
        ASSERT_TRUE(db->writeValue(kSetting, QString::fromLatin1(group), QString::number(position), value).ok());
    }
    QString cell(const char *group, int position) const
    {
        // readValue takes the group before the table, the reverse of writeValue.
        return db->readValue(QString::fromLatin1(group), kSetting, ReadAs::Text, QString::number(position));
    }
    // Every cell of the table: 9 records x 3 groups.
    QStringList allCells() const
    {
        // Group set_N position p lands at index (N-1)*9+p-1; for example, set_2 position 3 is
        // index 11.
        QStringList cells;
        for (const char *group : {"set_1", "set_2", "set_3"}) {
            for (int position = 1; position <= 9; ++position)
                cells << cell(group, position);
        }
        return cells;
    }
    // A failing ASSERT here ends only this helper.
    void set(SettingId id, const QString &value) { ASSERT_TRUE(store->write(id, value).ok()); }

    // Declared first, so it is destroyed last: store goes first, then db, then the folder.
    TempFolder folder;
    std::unique_ptr<Database> db;
    std::unique_ptr<SettingsStore> store;
};

}  // namespace

TEST_F(SettingsStoreTest, EveryOptionIsWrittenToItsOwnCell)
{
    for (const Place &place : kPlaces) {
        SCOPED_TRACE(std::string(place.group) + "," + std::to_string(place.position));
        const QStringList before = allCells();
        // "7" followed by the position, e.g. "73", so no two positions of one group share a value.
        const QString value = QStringLiteral("7%1").arg(place.position);
        ASSERT_TRUE(store->write(place.id, value).ok());
        EXPECT_EQ(cell(place.group, place.position), value);
        // All 27 cells are compared before and after, so a write that spills into another cell
        // shows.
        QStringList after = allCells();
        QStringList expected = before;
        // group[4] is the digit after "set_".
        const int index = (place.group[4] - '1') * 9 + place.position - 1;
        expected[index] = value;
        EXPECT_EQ(after, expected);
        // The descriptor must agree with the table above.
        EXPECT_EQ(descriptor(place.id).group, std::string(place.group));
        EXPECT_EQ(descriptor(place.id).position, place.position);
    }
    EXPECT_EQ(allSettings().size(), std::size(kPlaces) + 1);  // and the server password
}

TEST_F(SettingsStoreTest, EveryOptionIsReadByItsRule)
{
    const struct {
        QString stored;
        QString asText;
        QString asNumber;
    } values[] = {
        {QStringLiteral("2.50"), QStringLiteral("2.50"), QStringLiteral("2,5")},
        {QString(), QString(), QStringLiteral("0")},
        {QStringLiteral("80a"), QStringLiteral("80a"), QStringLiteral("0")},
        {QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("12")},
        {QStringLiteral("сервер"), QStringLiteral("сервер"), QStringLiteral("0")},
    };
    // The text rule returns the cell as stored. The number rule turns "2.50" into "2,5" and reads
    // empty, "80a" and Cyrillic text as "0".
    for (const Place &place : kPlaces) {
        for (const auto &v : values) {
            // setCell bypasses the store, so only the read rule is under test.
            setCell(place.group, place.position, v.stored);
            EXPECT_EQ(store->read(place.id), place.number ? v.asNumber : v.asText)
                << place.group << "," << place.position << " holding " << v.stored.toStdString();
        }
    }
}

TEST_F(SettingsStoreTest, ReducingGapsReadsAsTickedForOneSecondFromARowWithoutIt)
{
    const struct {
        const char *flag;
        const char *seconds;
        bool reduce;
        int readSeconds;
    } cases[] = {
        {"", "", true, 1},     // a settings row of an older version
        {"1", "3", true, 3},
        {"0", "10", false, 10},
        {"1", "30", true, 30},
        {"yes", "7", true, 1},  // a time the list does not offer
        {"0", "abc", false, 1},
    };
    // The flag is off only for "0"; empty and "yes" read as ticked. Seconds of 3, 10 and 30 are
    // kept even with the flag off, while empty, 7 and "abc" read as 1.
    for (const auto &c : cases) {
        setCell("set_3", 6, QString::fromLatin1(c.flag));
        setCell("set_3", 7, QString::fromLatin1(c.seconds));
        const Settings loaded = store->load();
        EXPECT_EQ(loaded.reduceGaps, c.reduce) << c.flag;
        EXPECT_EQ(loaded.reduceGapsSeconds, c.readSeconds) << c.seconds;
    }
    // A new database has it ticked, for one second.
    setCell("set_3", 6, QString::fromLatin1(descriptor(SettingId::ReduceGaps).initialValue));
    setCell("set_3", 7, QString::fromLatin1(descriptor(SettingId::ReduceGapsSeconds).initialValue));
    EXPECT_TRUE(store->load().reduceGaps);
    EXPECT_EQ(store->load().reduceGapsSeconds, 1);
}

TEST_F(SettingsStoreTest, TheWeeksTimeReadsAsThirtySecondsFromARowWithoutIt)
{
    const struct {
        const char *stored;
        int read;
    } cases[] = {
        {"", 30},  // a settings row of an older version
        {"10", 10},
        {"60", 60},
        {"300", 300},
        {"45", 30},  // a time the list does not offer
        {"abc", 30},
    };
    // 10, 60 and 300 are kept; empty, 45 and "abc" read as 30.
    for (const auto &c : cases) {
        setCell("set_3", 8, QString::fromLatin1(c.stored));
        EXPECT_EQ(store->load().weekSeconds, c.read) << c.stored;
    }
    setCell("set_3", 8, QString::fromLatin1(descriptor(SettingId::WeekSeconds).initialValue));
    EXPECT_EQ(store->load().weekSeconds, 30);
}

TEST_F(SettingsStoreTest, PortWithALetterReadsAsZero)
{
    set(SettingId::ServerPort, QStringLiteral("80a"));
    // The store writes the text unchanged; only load applies the number rule, giving "0" and 0.
    EXPECT_EQ(cell("set_1", 4), QStringLiteral("80a"));
    const Settings s = store->load();
    EXPECT_EQ(s.serverPortText, QStringLiteral("0"));
    EXPECT_EQ(s.serverPort, 0);

    set(SettingId::ServerPort, QStringLiteral("8080"));
    EXPECT_EQ(store->load().serverPort, 8080);
    EXPECT_EQ(store->load().serverPortText, QStringLiteral("8080"));
}

TEST_F(SettingsStoreTest, ServerPasswordIsStoredSealedAndReadOpen)
{
    set(SettingId::ServerPassword, QStringLiteral("секрет'1"));
    // The sealed form sits in set_1 position 6.
    EXPECT_NE(cell("set_1", 6), QStringLiteral("секрет'1"));
    EXPECT_FALSE(cell("set_1", 6).contains(QStringLiteral("секрет")));
    EXPECT_EQ(store->read(SettingId::ServerPassword), QStringLiteral("секрет'1"));
    EXPECT_EQ(store->load().serverPassword, QStringLiteral("секрет'1"));

    // Another computer's key cannot open it: the password reads as empty, with a reason.
    const SettingsStore elsewhere(*db, SecretProtector(folder.file(QStringLiteral("other/secret.key"))));
    EXPECT_TRUE(elsewhere.read(SettingId::ServerPassword).isEmpty());
    EXPECT_FALSE(elsewhere.readServerPassword().ok());
}

TEST_F(SettingsStoreTest, LoadGivesTypedValues)
{
    set(SettingId::OldDataImported, QStringLiteral("1"));
    set(SettingId::ServerHost, QStringLiteral("192.168.0.5"));
    set(SettingId::ServerPort, QStringLiteral("2024"));
    set(SettingId::ServerLogin, QStringLiteral("завуч"));
    set(SettingId::UseServer, QStringLiteral("1"));
    set(SettingId::WordOrientation, QStringLiteral("0"));
    set(SettingId::ClassNamesLayout, QStringLiteral("1"));
    set(SettingId::RoomsFromGrid, QStringLiteral("1"));
    set(SettingId::AnimateDrag, QStringLiteral("0"));
    set(SettingId::LessonSlots, QStringLiteral("12"));
    set(SettingId::SecondShiftSlots, QStringLiteral("2"));
    set(SettingId::SecondShiftClasses, QStringLiteral("5"));
    set(SettingId::SecondShift, QStringLiteral("1"));
    set(SettingId::SecondShiftOneTable, QStringLiteral("0"));
    set(SettingId::KeepPairs, QStringLiteral("0"));
    set(SettingId::Passes, QStringLiteral("25"));
    set(SettingId::RoomsInGridExport, QStringLiteral("0"));
    set(SettingId::KeepWindowSize, QStringLiteral("1"));
    set(SettingId::ColumnWidth, QStringLiteral("64"));
    set(SettingId::ClassNameCapitals, QStringLiteral("0"));

    const Settings s = store->load();
    EXPECT_TRUE(s.oldDataImported);
    EXPECT_EQ(s.serverHost, QStringLiteral("192.168.0.5"));
    EXPECT_EQ(s.serverPort, 2024);
    EXPECT_EQ(s.serverLogin, QStringLiteral("завуч"));
    EXPECT_TRUE(s.useServer);
    // "0" and "1" give set optionals: false for WordOrientation, true for ClassNamesLayout.
    EXPECT_EQ(s.wordPortrait, std::optional<bool>(false));
    EXPECT_EQ(s.classNamesInRow, std::optional<bool>(true));
    EXPECT_TRUE(s.roomsFromGrid);
    EXPECT_FALSE(s.animateDrag);
    EXPECT_EQ(s.lessonSlots, 12);
    EXPECT_EQ(s.secondShiftSlots, 2);
    EXPECT_EQ(s.secondShiftClasses, 5);
    EXPECT_TRUE(s.secondShift);
    EXPECT_FALSE(s.secondShiftOneTable);
    EXPECT_FALSE(s.keepPairs);
    EXPECT_EQ(s.passes, 25);
    EXPECT_FALSE(s.roomsInGridExport);
    EXPECT_TRUE(s.keepWindowSize);
    EXPECT_EQ(s.columnWidth, 64);
    EXPECT_FALSE(s.classNameCapitals);

    TimetableCounters counters;
    // applySettings copies lessonSlots into both lessonSlots and builtLessonSlots,
    // secondShiftSlots into heldBackSlots, secondShiftClasses into firstShiftClasses, and passes
    // into passes.
    applySettings(s, counters);
    EXPECT_EQ(counters.lessonSlots, 12);
    EXPECT_EQ(counters.builtLessonSlots, 12);
    EXPECT_EQ(counters.heldBackSlots, 2);
    EXPECT_EQ(counters.firstShiftClasses, 5);
    EXPECT_EQ(counters.passes, 25);
}

TEST_F(SettingsStoreTest, FlagsFollowTheirReadingRules)
{
    // value stored -> (use server [text, "1" = yes], rooms from grid [number, "1" = yes],
    // keep pairs [number, "0" = no], capitals [number, "0" = lower case], Word portrait)
    const struct {
        QString stored;
        bool yesWhenOne;
        bool numberOneIsYes;
        bool notZero;
        std::optional<bool> portrait;
    } cases[] = {
        {QStringLiteral("1"), true, true, true, true},
        {QStringLiteral("0"), false, false, false, false},
        {QString(), false, false, false, false},         // an empty number cell reads as "0"
        {QStringLiteral("1.0"), false, true, true, true},  // "1" once normalised as a number
        {QStringLiteral("2"), false, false, true, std::nullopt},
        {QStringLiteral("да"), false, false, false, false},
    };
    // useServer is yes only for exactly "1". Number-rule flags such as roomsFromGrid are yes when
    // the value normalises to 1, so "1.0" counts. keepPairs and classNameCapitals are yes for any
    // nonzero number such as "2". "да" reads as 0. The two optionals are true for 1, false for 0
    // and empty, and unset for 2.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        for (const SettingId id : {SettingId::UseServer, SettingId::RoomsFromGrid, SettingId::KeepPairs,
                                   SettingId::ClassNameCapitals, SettingId::WordOrientation,
                                   SettingId::ClassNamesLayout, SettingId::AnimateDrag,
                                   SettingId::SecondShift, SettingId::SecondShiftOneTable,
                                   SettingId::RoomsInGridExport, SettingId::KeepWindowSize})
            set(id, c.stored);
        const Settings s = store->load();
        EXPECT_EQ(s.useServer, c.yesWhenOne);
        EXPECT_EQ(s.roomsFromGrid, c.numberOneIsYes);
        EXPECT_EQ(s.animateDrag, c.numberOneIsYes);
        EXPECT_EQ(s.secondShift, c.numberOneIsYes);
        EXPECT_EQ(s.secondShiftOneTable, c.numberOneIsYes);
        EXPECT_EQ(s.roomsInGridExport, c.numberOneIsYes);
        EXPECT_EQ(s.keepWindowSize, c.numberOneIsYes);
        EXPECT_EQ(s.keepPairs, c.notZero);
        EXPECT_EQ(s.classNameCapitals, c.notZero);
        EXPECT_EQ(s.wordPortrait, c.portrait);
        EXPECT_EQ(s.classNamesInRow, c.portrait);
    }
}

TEST_F(SettingsStoreTest, LessonSlotsAndPassesStayWithinTheModel)
{
    const struct {
        QString stored;
        int slots;
        int passes;
    } cases[] = {
        {QStringLiteral("6"), 6, 6},   {QStringLiteral("16"), 16, 16}, {QStringLiteral("0"), 6, 1},
        {QString(), 6, 1},             {QStringLiteral("90"), 16, 40}, {QStringLiteral("41"), 16, 40},
        {QStringLiteral("1"), 6, 1},   {QStringLiteral("40"), 16, 40}, {QStringLiteral("abc"), 6, 1},
        {QStringLiteral("-5"), 6, 1},  {QStringLiteral("8.5"), 6, 1},
    };
    // Slots are kept within 6..16 and passes within 1..40. Empty text, "abc", "8.5" and values
    // below the range all fall to the minimum, so "8.5" gives 6, not 8. "90" caps at 16 and 40.
    for (const auto &c : cases) {
        set(SettingId::LessonSlots, c.stored);
        set(SettingId::Passes, c.stored);
        const Settings s = store->load();
        EXPECT_EQ(s.lessonSlots, c.slots) << c.stored.toStdString();
        EXPECT_EQ(s.passes, c.passes) << c.stored.toStdString();
    }
    set(SettingId::SecondShiftSlots, QStringLiteral("-2"));
    // Negative held-back slots read as 0.
    EXPECT_EQ(store->load().secondShiftSlots, 0);
}

TEST_F(SettingsStoreTest, ADamagedTableReadsAsOffAndZero)
{
    // Empties all 27 cells.
    for (const char *group : {"set_1", "set_2", "set_3"}) {
        for (int position = 1; position <= 9; ++position)
            setCell(group, position, QString());
    }
    const Settings s = store->load();
    EXPECT_FALSE(s.useServer);
    EXPECT_EQ(s.serverPort, 0);
    EXPECT_EQ(s.serverPortText, QStringLiteral("0"));
    EXPECT_TRUE(s.serverHost.isEmpty());
    EXPECT_FALSE(s.roomsFromGrid);
    EXPECT_FALSE(s.secondShift);
    EXPECT_EQ(s.secondShiftSlots, 0);
    // Empty slots and passes read as 6 and 1, the range floors, not as 0.
    EXPECT_EQ(s.lessonSlots, 6);
    EXPECT_EQ(s.passes, 1);
}

TEST_F(SettingsStoreTest, OptionsSurviveReopeningTheFile)
{
    set(SettingId::RoomsFromGrid, QStringLiteral("1"));
    set(SettingId::RoomsInGridExport, QStringLiteral("0"));
    // The store is dropped before the database it was built on, and the file is then opened anew
    // so the values come from disk.
    store.reset();
    db.reset();
    Result<std::unique_ptr<Database>> reopened = Database::open(folder.file(QStringLiteral("data.bcs")));
    ASSERT_TRUE(reopened.ok());
    const Settings s = SettingsStore(**reopened, protector()).load();
    EXPECT_TRUE(s.roomsFromGrid);
    EXPECT_FALSE(s.roomsInGridExport);
}

namespace {

// A school of two classes whose grid holds a subject in every cell.
class LessonSlotsTest : public SettingsStoreTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that db exists.
        SettingsStoreTest::SetUp();
        for (const QString &name : {QStringLiteral("5А"), QStringLiteral("6Б")})
            ASSERT_TRUE(addClass(*db, name).ok());
        // The Klass records become reference.classTable, which gives the class columns that
        // loadWeekGrid and saveWeekGrid use.
        Result<StringTable> classes = db->records(QStringLiteral("klass"), QStringLiteral("Klass"));
        ASSERT_TRUE(classes.ok());
        reference.classTable = *classes;
        // Both counters start at 8, matching the saved grid.
        counters.lessonSlots = counters.builtLessonSlots = 8;
        ASSERT_TRUE(loadWeekGrid(*db, grid, reference).ok());
        // Each cell gets "У<day>.<slot>.<class>"; for example, "У4.6.2" is day 4, slot 6, class 2.
        for (int d = 1; d <= 7; ++d) {
            for (int slot = 1; slot <= 8; ++slot) {
                for (int c = 1; c <= 2; ++c)
                    grid.day(d).subjects.setCell(slot, c, QStringLiteral("У%1.%2.%3").arg(d).arg(slot).arg(c));
            }
        }
        // Written with 8 slots, so every grid table starts with 8 slot records.
        ASSERT_TRUE(saveWeekGrid(*db, grid, reference, 8).ok());
    }

    // Every grid table as read from the file.
    QList<StringTable> gridFile() const
    {
        QList<StringTable> tables;
        // Each grid table is read with the reference's class columns.
        for (const QString &table : gridTables())
            tables << *db->records(QStringLiteral("*Setka"), table, reference.classColumns());
        return tables;
    }

    ReferenceData reference;
    TimetableCounters counters;
    WeekGrid grid;
};

}  // namespace

TEST_F(LessonSlotsTest, ChoosingTheSameNumberChangesNoGridTable)
{
    const QList<StringTable> before = gridFile();
    // Choosing the current count, 8.
    ASSERT_TRUE(changeLessonSlots(*db, counters, grid, reference, 8).ok());
    EXPECT_EQ(gridFile(), before);
    EXPECT_EQ(counters.lessonSlots, 8);
    // The setting cell still holds "8".
    EXPECT_EQ(cell("set_2", 3), QStringLiteral("8"));
}

TEST_F(LessonSlotsTest, LoweringAndRaisingTheSlotsFollowsInEveryGridTable)
{
    const QList<StringTable> before = gridFile();
    ASSERT_TRUE(changeLessonSlots(*db, counters, grid, reference, 6).ok());
    EXPECT_EQ(cell("set_2", 3), QStringLiteral("6"));
    EXPECT_EQ(counters.lessonSlots, 6);
    // builtLessonSlots holds the count from before the change: 8 here, and 6 after raising back to
    // 8 below.
    EXPECT_EQ(counters.builtLessonSlots, 8);
    const QList<StringTable> lowered = gridFile();
    // gridTables gives 14 tables, each read with 7 rows once there are 6 slots.
    ASSERT_EQ(lowered.size(), 14);
    for (int t = 0; t < 14; ++t) {
        ASSERT_EQ(lowered.at(t).rowCount(), 7) << gridTables().at(t).toStdString();
        for (int r = 0; r <= 6; ++r)
            EXPECT_EQ(lowered.at(t).row(r), before.at(t).row(r));  // slots 1..6 keep ids and contents
    }
    // The grid in memory was read again.
    EXPECT_EQ(grid.day(4).subjects.rowCount(), 7);
    // The grid in memory keeps slot 6's mark.
    EXPECT_EQ(grid.day(4).subjects.cell(6, 2), QStringLiteral("У4.6.2"));

    ASSERT_TRUE(changeLessonSlots(*db, counters, grid, reference, 8).ok());
    EXPECT_EQ(counters.lessonSlots, 8);
    EXPECT_EQ(counters.builtLessonSlots, 6);
    const QList<StringTable> raised = gridFile();
    for (int t = 0; t < 14; ++t) {
        SCOPED_TRACE(gridTables().at(t).toStdString());
        ASSERT_EQ(raised.at(t).rowCount(), 9);
        for (int r = 0; r <= 6; ++r)
            EXPECT_EQ(raised.at(t).row(r), before.at(t).row(r));
        // Two empty records with ids never used before in that table.
        for (int r = 7; r <= 8; ++r) {
            // New ids are above 8 and the cells are empty: the contents of slots 7 and 8 removed
            // by lowering are not restored.
            EXPECT_GT(raised.at(t).cell(r, 0).toInt(), 8);
            EXPECT_EQ(raised.at(t).cell(r, 1), QString());
            EXPECT_EQ(raised.at(t).cell(r, 2), QString());
        }
    }
    // The grid in memory follows the raise.
    EXPECT_EQ(grid.day(7).rooms.rowCount(), 9);
}

TEST_F(LessonSlotsTest, SlotsAreKeptBetweenSixAndSixteen)
{
    // 20 clamps to 16, and SetkaUr_1 gets 16 records.
    ASSERT_TRUE(changeLessonSlots(*db, counters, grid, reference, 20).ok());
    EXPECT_EQ(counters.lessonSlots, 16);
    EXPECT_EQ(cell("set_2", 3), QStringLiteral("16"));
    EXPECT_EQ(db->records(QStringLiteral("nam"), QStringLiteral("SetkaUr_1"))->rowCount(), 16);
    // 2 clamps to 6, and SetkaKab_7 shrinks to 6 records.
    ASSERT_TRUE(changeLessonSlots(*db, counters, grid, reference, 2).ok());
    EXPECT_EQ(counters.lessonSlots, 6);
    EXPECT_EQ(db->records(QStringLiteral("nam"), QStringLiteral("SetkaKab_7"))->rowCount(), 6);
}

TEST_F(SettingsStoreTest, ChangingPassesResizesTheVariants)
{
    TimetableCounters counters;
    // One arrangement is shared by all cases, so each case resizes what the previous case left.
    ArrangementStore arrangement;
    const struct {
        int chosen;
        int kept;
    } cases[] = {{5, 5}, {1, 1}, {40, 40}, {0, 1}, {41, 40}};
    for (const auto &c : cases) {
        // Variants hold passes plus one entries; 0 becomes 1 and 41 becomes 40, and set_2 position
        // 9 stores the clamped value.
        ASSERT_TRUE(changePasses(*db, counters, arrangement, c.chosen).ok());
        EXPECT_EQ(counters.passes, c.kept);
        EXPECT_EQ(arrangement.variants.size(), std::size_t(c.kept + 1));
        EXPECT_EQ(cell("set_2", 9), QString::number(c.kept));
    }
}
