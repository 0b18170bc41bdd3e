/*
 * Tests how teacher availability is written to and read from the SvobodUch table of the school
 * database. A fixture loads a school from a temporary folder with loadSchool. Tests write slots
 * with saveTeacherAvailability, change them with the rename and remove functions, and read them
 * either with loadTeacherAvailability or by loading the whole school again. An empty
 * TeacherAvailability reads as everyone available, and values are built by marking slots
 * unavailable. The checks cover a file without the table, per-teacher replacement, out-of-range
 * records and a save that fails partway.
 */
#include "storage/TeacherAvailabilityStore.h"

#include "storage/SchoolLoader.h"

#include "TestFiles.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::TempFolder;

namespace {

// Table the store writes. It is passed as the first argument of execute and expected in the
// message of a failed save.
const QString kTable = QStringLiteral("SvobodUch");

// Lists the file's tables from sqlite_master, sorted by name, so two lists can be compared to
// prove that a read or an edit created no table. A failed query records a test failure and yields
// an empty list.
QStringList tableNames(Database &db)
{
    const Result<StringTable> rows =
        db.select(QString(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    EXPECT_TRUE(rows.ok()) << rows.message().toStdString();
    QStringList names;
    // The rows check ends the loop at once on an error result, so rows-> is reached only for a
    // good result.
    for (int i = 0; rows && i < rows->rowCount(); ++i)
        names << rows->cell(i, 0);
    return names;
}

// Marks the teacher unavailable in each listed weekday and slot; every other slot stays available.
TeacherAvailability availabilityOf(const QString &teacher, const QList<TeacherAvailability::Slot> &slots)
{
    TeacherAvailability availability;
    for (const TeacherAvailability::Slot &s : slots)
        availability.setAvailable(teacher, s.weekday, s.slot, false);
    return availability;
}

class TeacherAvailabilityStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT stops the test before any body runs if the folder cannot be loaded.
        Result<SchoolData> loaded = loadSchool(folder.path());
        ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
        school = std::move(*loaded);
    }

    Database &db() { return *school.db; }

    // The school as the next start reads it.
    TeacherAvailability reloaded()
    {
        // The current school is released before loading again. Afterwards school holds an empty
        // SchoolData, not the reloaded one.
        school = SchoolData();
        Result<SchoolData> loaded = loadSchool(folder.path());
        EXPECT_TRUE(loaded.ok()) << loaded.message().toStdString();
        // A failed load reads as empty availability after the EXPECT has recorded the failure.
        return loaded ? loaded->reference.availability : TeacherAvailability();
    }

    TempFolder folder;
    SchoolData school;
};

}  // namespace

TEST_F(TeacherAvailabilityStoreTest, AFileWithoutTheTableReadsAsEveryoneAvailableAndStaysAsItWas)
{
    // Table list taken before any availability call, to prove afterwards that nothing created
    // SvobodUch.
    const QStringList before = tableNames(db());
    ASSERT_FALSE(before.contains(kTable));
    EXPECT_TRUE(school.reference.availability.isEmpty());

    const Result<TeacherAvailability> read = loadTeacherAvailability(db());
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    EXPECT_TRUE(read->isEmpty());
    EXPECT_TRUE(reloaded().isEmpty());
    // A further load of the same folder must leave its tables exactly as they were.
    Result<SchoolData> again = loadSchool(folder.path());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(tableNames(*again->db), before);

    // Renaming or removing teachers has nothing to carry over and adds no table either.
    EXPECT_TRUE(renameTeacherAvailability(*again->db, QStringLiteral("А"), QStringLiteral("Б")).ok());
    EXPECT_TRUE(removeTeacherAvailability(*again->db, QStringLiteral("А")).ok());
    EXPECT_TRUE(removeAllTeacherAvailability(*again->db).ok());
    EXPECT_EQ(tableNames(*again->db), before);
}

TEST_F(TeacherAvailabilityStoreTest, SavedSlotsReadBackAtTheNextStart)
{
    // Two teachers in one value; each save gets the whole value plus one name, and only after both
    // saves does the table read back equal.
    TeacherAvailability both = availabilityOf(QStringLiteral("Иванова А.П."), {{1, 1}, {1, 2}, {5, 16}});
    both.setAvailable(QStringLiteral("Петров И.И."), 3, 4, false);
    ASSERT_TRUE(saveTeacherAvailability(db(), QStringLiteral("Иванова А.П."), both).ok());
    ASSERT_TRUE(saveTeacherAvailability(db(), QStringLiteral("Петров И.И."), both).ok());
    // The first save is what creates the table.
    EXPECT_TRUE(tableNames(db()).contains(kTable));

    EXPECT_EQ(reloaded(), both);
}

TEST_F(TeacherAvailabilityStoreTest, ASaveReplacesTheTeachersSlotsAndLeavesTheOthers)
{
    TeacherAvailability stored = availabilityOf(QStringLiteral("Иванова А.П."), {{1, 1}, {2, 2}});
    stored.setAvailable(QStringLiteral("Петров И.И."), 3, 4, false);
    ASSERT_TRUE(saveTeacherAvailability(db(), QStringLiteral("Иванова А.П."), stored).ok());
    ASSERT_TRUE(saveTeacherAvailability(db(), QStringLiteral("Петров И.И."), stored).ok());

    // Иванова is free on Wednesday's first lesson only now, and then never.
    TeacherAvailability changed = stored;
    // Dropping the teacher and marking one new slot (weekday 3, slot 1) means the save must
    // replace the old rows, not add to them.
    changed.removeTeacher(QStringLiteral("Иванова А.П."));
    changed.setAvailable(QStringLiteral("Иванова А.П."), 3, 1, false);
    ASSERT_TRUE(saveTeacherAvailability(db(), QStringLiteral("Иванова А.П."), changed).ok());
    EXPECT_EQ(*loadTeacherAvailability(db()), changed);

    // With no slots left, the save must remove the teacher from the table while the other
    // teacher's single slot stays.
    changed.removeTeacher(QStringLiteral("Иванова А.П."));
    ASSERT_TRUE(saveTeacherAvailability(db(), QStringLiteral("Иванова А.П."), changed).ok());
    EXPECT_EQ(reloaded(), changed);
    EXPECT_EQ(changed.teachers(), QStringList{QStringLiteral("Петров И.И.")});
}

TEST_F(TeacherAvailabilityStoreTest, RenameAndRemovalFollowTheTeacher)
{
    TeacherAvailability stored = availabilityOf(QStringLiteral("Иванова А.П."), {{1, 1}, {2, 2}});
    stored.setAvailable(QStringLiteral("Петров И.И."), 3, 4, false);
    ASSERT_TRUE(saveTeacherAvailability(db(), QStringLiteral("Иванова А.П."), stored).ok());
    ASSERT_TRUE(saveTeacherAvailability(db(), QStringLiteral("Петров И.И."), stored).ok());

    // After these two calls only the renamed teacher's two slots may remain.
    ASSERT_TRUE(renameTeacherAvailability(db(), QStringLiteral("Иванова А.П."), QStringLiteral("Сидорова А.П.")).ok());
    ASSERT_TRUE(removeTeacherAvailability(db(), QStringLiteral("Петров И.И.")).ok());

    const Result<TeacherAvailability> read = loadTeacherAvailability(db());
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    EXPECT_EQ(*read, availabilityOf(QStringLiteral("Сидорова А.П."), {{1, 1}, {2, 2}}));

    // Clearing everything must read back as empty.
    ASSERT_TRUE(removeAllTeacherAvailability(db()).ok());
    EXPECT_TRUE(loadTeacherAvailability(db())->isEmpty());
}

TEST_F(TeacherAvailabilityStoreTest, RecordsOutsideTheWeekOrTheSlotsTakeNothingAway)
{
    ASSERT_TRUE(saveTeacherAvailability(db(), QStringLiteral("Иванова А.П."),
                                        availabilityOf(QStringLiteral("Иванова А.П."), {{2, 3}}))
                    .ok());
    // Raw rows written past the store, with weekday 0, 8 or -1, or slot 0, 17 or 120. Loading must
    // ignore each of them, so only weekday 2 slot 3 stays unavailable.
    for (const auto &[weekday, slot] : {std::pair{0, 1}, {8, 1}, {1, 0}, {1, 17}, {-1, 120}}) {
        ASSERT_TRUE(db().execute(kTable, QStringLiteral("INSERT INTO [SvobodUch] ([fio], [den], [urok]) VALUES (?, ?, ?)"),
                                 {QStringLiteral("Иванова А.П."), weekday, slot})
                        .ok());
    }
    EXPECT_EQ(reloaded(), availabilityOf(QStringLiteral("Иванова А.П."), {{2, 3}}));
}

TEST_F(TeacherAvailabilityStoreTest, AFailedSaveLeavesTheStoredSlots)
{
    // Starting state: one unavailable slot, weekday 1 slot 1.
    const TeacherAvailability stored = availabilityOf(QStringLiteral("Иванова А.П."), {{1, 1}});
    ASSERT_TRUE(saveTeacherAvailability(db(), QStringLiteral("Иванова А.П."), stored).ok());
    // A trigger refuses the second record of the next save, after the old ones are gone.
    ASSERT_TRUE(db().execute(kTable, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON [SvobodUch] "
                                                    "WHEN NEW.[urok] = 5 BEGIN SELECT RAISE(ABORT, 'refused'); END"))
                    .ok());
    // The new value holds slots 4 and 5 of weekday 1, so the trigger lets the first insert through
    // and aborts on the second.
    const Status s = saveTeacherAvailability(db(), QStringLiteral("Иванова А.П."),
                                             availabilityOf(QStringLiteral("Иванова А.П."), {{1, 4}, {1, 5}}));
    ASSERT_FALSE(s.ok());
    // The message must name the table and be in Russian.
    EXPECT_TRUE(s.message().contains(QStringLiteral("SvobodUch"))) << s.message().toStdString();
    EXPECT_TRUE(timetable::test::hasCyrillic(s.message())) << s.message().toStdString();
    // Reading back the single old slot proves that the delete and the first insert were undone
    // along with the failed one.
    EXPECT_EQ(reloaded(), stored);
}
