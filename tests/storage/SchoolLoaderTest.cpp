/*
 * Exercises loadSchool, which finds or creates the school database in a folder and returns a
 * SchoolData carrying the open database, reference lists, week grid, counters, settings and
 * warnings. Each test seeds a fresh TempFolder with databases made through the helpers below,
 * old-version load files or stray files. It then calls loadSchool and checks both the returned
 * data and the bytes left on disk. The helpers reach the "Setting" cell of group set_1 at position
 * 1 directly, and the tests treat that cell as the old-data import flag. Several tests call
 * loadSchool twice on one folder, so the second call shows what the first one saved.
 */
#include "storage/SchoolLoader.h"

#include "storage/DayFile.h"

#include "storage/ReferenceStore.h"
#include "storage/SchemaChanges.h"
#include "storage/SettingsStore.h"

#include "TestFiles.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

using namespace timetable;
using timetable::test::readBytes;
using timetable::test::TempFolder;
using timetable::test::writeBytes;
using timetable::test::writeWindows1251;

namespace {

// Returns the new database, or nullptr after a non-fatal failure that carries the error text.
// EXPECT is used here because gtest's ASSERT macros can only return from functions that return
// void.
std::unique_ptr<Database> createDatabase(const QString &path)
{
    Result<std::unique_ptr<Database>> db = Database::create(path, 8);
    EXPECT_TRUE(db.ok()) << db.message().toStdString();
    // The unique_ptr is moved out of the Result so the caller alone owns the database.
    return db ? std::move(*db) : nullptr;
}

// A database whose old-version import has already run, holding the given classes.
void writeSchool(const QString &path, const QStringList &classes, const QString &imported = QStringLiteral("1"))
{
    // The database object is destroyed when this helper returns, before loadSchool or the test
    // reopens the same path.
    auto db = createDatabase(path);
    // A failing ASSERT here ends only this helper; the calling test carries on past it.
    ASSERT_NE(db, nullptr);
    // The flag defaults to "1" so loadSchool skips any old-file import; tests pass "0" to make it
    // look for one.
    ASSERT_TRUE(db->writeValue(QStringLiteral("Setting"), QStringLiteral("set_1"), QStringLiteral("1"), imported).ok());
    for (const QString &name : classes)
        ASSERT_TRUE(addClass(*db, name).ok());
}

QString oldImportFlag(Database &db)
{
    // Read as text, so the tests compare against the stored string "0" or "1" exactly.
    return db.readValue(QStringLiteral("set_1"), QStringLiteral("Setting"), ReadAs::Text, QStringLiteral("1"));
}

QStringList classNames(const SchoolData &school)
{
    // Names are collected in reference order from index 0, so list comparisons also check that
    // loading kept the class order.
    QStringList names;
    for (int k = 0; k < school.reference.classCount(); ++k)
        names << school.reference.className(k);
    return names;
}

// An old-version load file: two classes, one teacher.
void writeOldLoad(const QString &path)
{
    // Written in Windows-1251: the two class names first, then the teacher with subjects, then
    // "~end~". The damaged-file test leaves out "~end~" to make the same data unreadable.
    writeWindows1251(path, {QStringLiteral("5А|6Б|"), QStringLiteral("Иванова|Алгебра;|Химия;|"), QStringLiteral("~end~")});
}

}  // namespace

TEST(LoadSchool, EmptyFolderGetsANewDatabaseWithTheWholeSchema)
{
    // A folder with no database, template or old files at all.
    TempFolder folder;
    Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    EXPECT_TRUE(school->warnings.isEmpty());
    // The database file and the three data folders all come from this one call.
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("data.bcs"))).isFile());
    for (const QString &name : {QStringLiteral("r_data"), QStringLiteral("setka"), QStringLiteral("raspisanie")})
        EXPECT_TRUE(QFileInfo(folder.file(name)).isDir()) << name.toStdString();

    EXPECT_EQ(school->reference.classCount(), 0);
    EXPECT_EQ(school->reference.teacherCount(), 0);
    EXPECT_EQ(school->counters.visibleClasses, 0);
    // The slot count comes from defaults and is not written here, so only the 6 to 16 range that
    // the settings reader keeps is checked.
    EXPECT_GE(school->counters.lessonSlots, 6);
    EXPECT_LE(school->counters.lessonSlots, 16);
    EXPECT_GE(school->counters.passes, 1);
    // Right after a load, the built count equals the chosen count.
    EXPECT_EQ(school->counters.builtLessonSlots, school->counters.lessonSlots);
    for (int d = 1; d <= 7; ++d) {
        const StringTable &subjects = school->grid.day(d).subjects;
        // Every day table has one row more than there are slots; with 8 slots that is 9 rows.
        ASSERT_EQ(subjects.rowCount(), school->counters.lessonSlots + 1) << d;
        EXPECT_EQ(subjects.columnCount(1), 1);  // only the record id
        // Row 1 already has its record id, so even a grid without classes is stored with ids.
        EXPECT_FALSE(subjects.cell(1, 0).isEmpty());
        EXPECT_EQ(school->grid.day(d).rooms.rowCount(), school->counters.lessonSlots + 1);
    }
    // The import found nothing to import and is never tried again.
    EXPECT_EQ(oldImportFlag(*school->db), QStringLiteral("1"));

    // The returned database is destroyed first, so the file is opened again through Database::open
    // alone.
    school->db.reset();
    EXPECT_TRUE(Database::open(folder.file(QStringLiteral("data.bcs"))).ok());
}

TEST(LoadSchool, ADamagedDatabaseIsRefusedAndLeftUntouched)
{
    // Two kinds of content that are not a database: a byte pattern repeated 300 times and a single
    // short text line.
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"binary", QByteArray::fromHex("1388fe01006e6f7420612064617461626173650a7f00ff").repeated(300)},
        {"text", QByteArray("data\r\n")},
    };
    for (const auto &c : cases) {
        // SCOPED_TRACE puts the case name on every failure message from this iteration.
        SCOPED_TRACE(c.what);
        TempFolder folder;
        writeBytes(folder.file(QStringLiteral("data.bcs")), c.bytes);
        const Result<SchoolData> school = loadSchool(folder.path());
        EXPECT_FALSE(school.ok());
        EXPECT_FALSE(school.message().isEmpty());
        // The file must be byte for byte what was written: a refused database is neither repaired
        // nor replaced.
        EXPECT_EQ(readBytes(folder.file(QStringLiteral("data.bcs"))), c.bytes);
    }
}

TEST(LoadSchool, ADatabaseMissingAClassColumnIsRefusedAndLeftUntouched)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("data.bcs"));
    writeSchool(path, {QStringLiteral("5А")});
    // A template beside it must not replace the damaged file either.
    writeSchool(folder.file(QStringLiteral("data.000")), {});
    {
        auto db = Database::open(path);
        ASSERT_TRUE(db.ok());
        // Removes only the class column 1_kl from SetkaUr_3, so everything else in the file stays
        // as writeSchool made it.
        ASSERT_TRUE((*db)->dropColumn(QStringLiteral("SetkaUr_3"), QStringLiteral("1_kl")).ok());
    }
    // The snapshot is taken after the drop, so the comparison only catches changes made by
    // loadSchool.
    const QByteArray before = readBytes(path);
    const Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_FALSE(school.ok());
    // The refusal message names the damaged table.
    EXPECT_TRUE(school.message().contains(QStringLiteral("SetkaUr_3"))) << school.message().toStdString();
    EXPECT_EQ(readBytes(path), before);
}

// A database changed outside the class editor may hold a class name with "#", which would give
// every day file saved one class field too many.
TEST(LoadSchool, ClassNamesWithForbiddenCharactersAreRenamedInTheDatabaseAndToldOnce)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("data.bcs"));
    // Only "5-а" and "6а" are kept as they are; the other two hold characters that the day file
    // cannot store.
    writeSchool(path, {QStringLiteral("5#а"), QStringLiteral("5-а"), QStringLiteral("6а"), QStringLiteral("7*б\"")});
    // "5#а" becomes "5-а", which clashes with the class already named "5-а", so " (2)" is
    // appended. In "7*б\"", each of the two forbidden characters becomes "-".
    const QStringList renamed{QStringLiteral("5-а (2)"), QStringLiteral("5-а"), QStringLiteral("6а"), QStringLiteral("7-б-")};
    {
        const Result<SchoolData> school = loadSchool(folder.path());
        ASSERT_TRUE(school.ok()) << school.message().toStdString();
        EXPECT_EQ(classNames(*school), renamed);
        // A single warning lists only the renamed classes, in class order, as «old» — «new» pairs
        // separated by commas.
        ASSERT_EQ(school->warnings.size(), 1);
        const QString warning = school->warnings.first();
        EXPECT_TRUE(warning.contains(QStringLiteral("«5#а» — «5-а (2)», «7*б\"» — «7-б-»"))) << warning.toStdString();

        // Saved and read back, every class keeps its own lessons.
        DayFileContent content;
        content.classNames = classNames(*school);
        content.subjects = {{QStringLiteral("Алгебра"), QStringLiteral("Физика"), QStringLiteral("Химия"), QStringLiteral("Пение")}};
        content.rooms = {{QString(), QString(), QString(), QString()}};
        const QString dayFile = folder.file(QStringLiteral("r_data/01.09.2025.ini"));
        ASSERT_TRUE(writeDayFile(dayFile, content).ok());
        // Reads the file back and checks each class column c from 1 to 4 against index c-1 of the
        // names and subjects written.
        const Result<DayFileBuffer> read = readDayFile(dayFile, 1, 4);
        ASSERT_TRUE(read.ok()) << read.message().toStdString();
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(read->className(c), renamed.at(c - 1));
            EXPECT_EQ(read->subject(1, c), content.subjects.first().at(c - 1));
        }
    }
    // Saved in the database: the next start renames nothing and says nothing.
    const Result<SchoolData> again = loadSchool(folder.path());
    ASSERT_TRUE(again.ok()) << again.message().toStdString();
    EXPECT_EQ(classNames(*again), renamed);
    EXPECT_TRUE(again->warnings.isEmpty()) << again->warnings.join(QLatin1Char('\n')).toStdString();
}

TEST(LoadSchool, TemplateIsUsedWhenThereIsNoDatabase)
{
    TempFolder folder;
    // Only the template exists; its two classes must arrive in a database named data.bcs.
    writeSchool(folder.file(QStringLiteral("data.000")), {QStringLiteral("5А"), QStringLiteral("5Б")});
    const QByteArray templateBytes = readBytes(folder.file(QStringLiteral("data.000")));
    Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    EXPECT_EQ(classNames(*school), (QStringList{QStringLiteral("5А"), QStringLiteral("5Б")}));
    EXPECT_EQ(school->counters.visibleClasses, 2);
    EXPECT_EQ(QFileInfo(school->db->filePath()).fileName(), QStringLiteral("data.bcs"));
    // The working database is data.bcs, while the template keeps its bytes.
    EXPECT_EQ(readBytes(folder.file(QStringLiteral("data.000"))), templateBytes);
}

TEST(LoadSchool, DemoDatabaseIsUsedWhenPresent)
{
    TempFolder folder;
    writeSchool(folder.file(QStringLiteral("data.bcs")), {QStringLiteral("5А")});
    // Both a normal and a demo database exist; the demo one wins.
    writeSchool(folder.file(QStringLiteral("dataDemo.bcs")), {QStringLiteral("Демо")});
    Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    EXPECT_EQ(classNames(*school), QStringList{QStringLiteral("Демо")});
    EXPECT_EQ(QFileInfo(school->db->filePath()).fileName(), QStringLiteral("dataDemo.bcs"));
}

TEST(LoadSchool, ReadsClassesTeachersLoadAndGrid)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("data.bcs"));
    {
        // Two classes, whose columns are 1_kl and 2_kl in the writes below.
        writeSchool(path, {QStringLiteral("5А"), QStringLiteral("6Б")});
        auto db = Database::open(path);
        ASSERT_TRUE(db.ok());
        const QStringList columns{QStringLiteral("1_kl"), QStringLiteral("2_kl")};
        const Result<QString> teacher = addTeacher(**db, QStringLiteral("Иванова"), columns);
        ASSERT_TRUE(teacher.ok());
        // The load cell of 2_kl is stored with CRLF line ends.
        ASSERT_TRUE((*db)->writeValue(QStringLiteral("Nagruzka"), QStringLiteral("2_kl"), *teacher,
                                    QStringLiteral("Химия\r\nФизика\r\n")).ok());
        // SetkaUr_3, record "4", column 2_kl is read back as day 3, slot row 4, class column 2.
        ASSERT_TRUE((*db)->writeValue(QStringLiteral("SetkaUr_3"), QStringLiteral("2_kl"), QStringLiteral("4"),
                                    QStringLiteral("Химия")).ok());
        // "Черчение" is locked but appears in no teacher's load.
        for (const QString &subject : {QStringLiteral("Химия"), QStringLiteral("Черчение")})
            ASSERT_TRUE((*db)->insertRecord(QStringLiteral("BlockPredm"), subject, QStringLiteral("nam")).ok());
        // Rooms are inserted as 31 and then 12.
        ASSERT_TRUE((*db)->insertRecord(QStringLiteral("Kab"), QStringLiteral("31"), QStringLiteral("kab")).ok());
        ASSERT_TRUE((*db)->insertRecord(QStringLiteral("Kab"), QStringLiteral("12"), QStringLiteral("kab")).ok());
    }
    Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    EXPECT_EQ(school->counters.visibleClasses, 2);
    // loadEntry(0, 1) is the first teacher's entry for 2_kl; each stored "\r\n" comes back as a
    // single "\r".
    EXPECT_EQ(school->reference.loadEntry(0, 1), QStringLiteral("Химия\rФизика\r"));
    // The subject index holds the load's subjects in the order they first appear.
    EXPECT_EQ(school->reference.subjectIndex.subjects, (QStringList{QStringLiteral("Химия"), QStringLiteral("Физика")}));
    // Room names come back as 12, 31 although 31 was inserted first.
    EXPECT_EQ(school->reference.roomNames, (QStringList{QStringLiteral("12"), QStringLiteral("31")}));
    EXPECT_EQ(school->grid.day(3).subjects.cell(4, 2), QStringLiteral("Химия"));
    // A locked subject that nobody teaches is gone.
    ASSERT_EQ(school->blockedSubjects.rowCount(), 1);
    EXPECT_EQ(school->blockedSubjects.cell(0, 1), QStringLiteral("Химия"));
}

TEST(LoadSchool, TheStoredNumberOfSlotsSizesTheGrid)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("data.bcs"));
    writeSchool(path, {QStringLiteral("5А")});
    {
        auto db = Database::open(path);
        ASSERT_TRUE(db.ok());
        // set_2 position 3 is the LessonSlots cell; it is set to 10 directly.
        ASSERT_TRUE((*db)->writeValue(QStringLiteral("Setting"), QStringLiteral("set_2"), QStringLiteral("3"),
                                    QStringLiteral("10")).ok());
    }
    Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    EXPECT_EQ(school->counters.lessonSlots, 10);
    // 10 slots give 11 rows, and row 10 holds the record id plus one column for the single class.
    EXPECT_EQ(school->grid.day(7).rooms.rowCount(), 11);
    EXPECT_EQ(school->grid.day(7).rooms.columnCount(10), 2);
    // Every grid table on disk is resized to 10 records as well.
    for (const QString &table : gridTables())
        EXPECT_EQ(school->db->records(QStringLiteral("nam"), table)->rowCount(), 10) << table.toStdString();
}

TEST(LoadSchool, OldFilesAreImportedOnceWhileTheFlagIsZero)
{
    TempFolder folder;
    // Only the old load file exists; there is no database yet.
    writeOldLoad(folder.file(QStringLiteral("nagruz.ini")));
    {
        Result<SchoolData> school = loadSchool(folder.path());
        ASSERT_TRUE(school.ok()) << school.message().toStdString();
        EXPECT_TRUE(school->warnings.isEmpty()) << school->warnings.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(school->reference.classCount(), 2);
        EXPECT_EQ(school->reference.teacherCount(), 1);
        EXPECT_EQ(oldImportFlag(*school->db), QStringLiteral("1"));
    }
    // The next start does not import again.
    Result<SchoolData> again = loadSchool(folder.path());
    ASSERT_TRUE(again.ok()) << again.message().toStdString();
    // The counts stay at 2 and 1 instead of doubling, so the import ran only once.
    EXPECT_EQ(again->reference.classCount(), 2);
    EXPECT_EQ(again->reference.teacherCount(), 1);
}

TEST(LoadSchool, OldFilesAreIgnoredOnceTheFlagIsSet)
{
    TempFolder folder;
    writeSchool(folder.file(QStringLiteral("data.bcs")), {}, QStringLiteral("1"));
    // The flag is already "1", so this file is never read.
    writeOldLoad(folder.file(QStringLiteral("nagruz.ini")));
    Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    EXPECT_EQ(school->reference.classCount(), 0);
    EXPECT_TRUE(school->warnings.isEmpty());
}

TEST(LoadSchool, FlagBecomesOneWhenThereIsNothingToImport)
{
    TempFolder folder;
    // The flag is "0" but there is no nagruz.ini, so there is nothing to import.
    writeSchool(folder.file(QStringLiteral("data.bcs")), {QStringLiteral("5А")}, QStringLiteral("0"));
    Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    EXPECT_EQ(oldImportFlag(*school->db), QStringLiteral("1"));
    // The existing class is left untouched.
    EXPECT_EQ(classNames(*school), QStringList{QStringLiteral("5А")});
    EXPECT_TRUE(school->warnings.isEmpty());
}

TEST(LoadSchool, ADamagedOldFileLeavesNothingBehindAndIsTriedAgain)
{
    TempFolder folder;
    // The flag is "0" so loadSchool tries the old file.
    writeSchool(folder.file(QStringLiteral("data.bcs")), {}, QStringLiteral("0"));
    // Classes but no "~end~" after the teachers.
    writeWindows1251(folder.file(QStringLiteral("nagruz.ini")), {QStringLiteral("5А|6Б|"), QStringLiteral("Иванова|Алгебра;|")});
    {
        Result<SchoolData> school = loadSchool(folder.path());
        ASSERT_TRUE(school.ok()) << school.message().toStdString();
        // A damaged old file gives a warning, not a load failure.
        ASSERT_EQ(school->warnings.size(), 1);
        EXPECT_TRUE(school->warnings.at(0).contains(QStringLiteral("nagruz.ini"))) << school->warnings.at(0).toStdString();
        // No classes remain: the two class names read before the failure are not kept.
        EXPECT_EQ(school->reference.classCount(), 0);
        // The flag stays "0", so the next start tries the file again.
        EXPECT_EQ(oldImportFlag(*school->db), QStringLiteral("0"));
        EXPECT_EQ(school->counters.visibleClasses, 0);
    }
    // Mended, the file is imported at the next start.
    writeOldLoad(folder.file(QStringLiteral("nagruz.ini")));
    Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    EXPECT_TRUE(school->warnings.isEmpty());
    EXPECT_EQ(school->reference.classCount(), 2);
    EXPECT_EQ(oldImportFlag(*school->db), QStringLiteral("1"));
}

// A data folder that cannot be made does not stop the start; the operations that need it say
// which folder is missing.
TEST(LoadSchool, AFolderThatCannotBeMadeFailsOnlyTheOperationsThatNeedIt)
{
    TempFolder folder;
    writeSchool(folder.file(QStringLiteral("data.bcs")), {QStringLiteral("5А")});
    // A plain file named r_data blocks making the folder of that name.
    writeBytes(folder.file(QStringLiteral("r_data")), "not a folder");
    Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    EXPECT_EQ(classNames(*school), QStringList{QStringLiteral("5А")});
    EXPECT_TRUE(addClass(*school->db, QStringLiteral("6Б")).ok()) << "the database stays usable";
    // The other two folders are still made.
    for (const QString &name : {QStringLiteral("setka"), QStringLiteral("raspisanie")})
        EXPECT_TRUE(QFileInfo(folder.file(name)).isDir()) << name.toStdString();

    DayFileContent content;
    content.classNames = QStringList{QStringLiteral("5А")};
    content.subjects = {QStringList{QStringLiteral("Алгебра")}};
    content.rooms = {QStringList{QString()}};
    // Saving a day file is the first operation that needs r_data, and it reports that folder and
    // the file name.
    const Status saved = writeDayFile(folder.file(QStringLiteral("r_data/02.09.2024.ini")), content);
    ASSERT_FALSE(saved.ok());
    EXPECT_TRUE(saved.message().contains(QStringLiteral("«r_data»"))) << saved.message().toStdString();
    EXPECT_TRUE(saved.message().contains(QStringLiteral("02.09.2024.ini"))) << saved.message().toStdString();

    // With a cutoff date far ahead, the cleanup fails on the folder, and the blocking file keeps
    // its bytes.
    const Result<int> cleaned = deleteOldTimetableFiles(folder.path(), QDate(2030, 1, 1));
    ASSERT_FALSE(cleaned.ok());
    EXPECT_TRUE(cleaned.message().contains(QStringLiteral("«r_data»"))) << cleaned.message().toStdString();
    EXPECT_EQ(readBytes(folder.file(QStringLiteral("r_data"))), QByteArray("not a folder"));

    // Once the folder can be made again, saving makes it.
    QFile::remove(folder.file(QStringLiteral("r_data")));
    // Once the blocking file is removed, writeDayFile makes r_data itself.
    EXPECT_TRUE(writeDayFile(folder.file(QStringLiteral("r_data/02.09.2024.ini")), content).ok());
}

TEST(LoadSchool, TheSecondShiftBoundaryStaysOnTheBoard)
{
    // stored (held-back slots, first-shift classes) -> as read, on a board of 8 slots and 3 classes
    const struct {
        const char *slots;
        const char *classes;
        int heldBack;
        int firstShift;
    } cases[] = {
        {"2", "1", 2, 1},
        {"2147483647", "2147483647", 8, 3},
        {"2147483646", "2147483640", 8, 3},
        {"-2147483648", "-2147483648", 0, 0},
        {"99999999999", "99999999999", 0, 0},  // no whole number of the machine
        {"9", "4", 8, 3},
    };
    // Held-back slots are kept within 0..8 and first-shift classes within 0..3. INT_MAX and
    // near-max values clamp to the top. INT_MIN and a number too long for an int read as 0. For
    // example, "9" and "4" become 8 and 3.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slots);
        TempFolder folder;
        const QString path = folder.file(QStringLiteral("data.bcs"));
        writeSchool(path, {QStringLiteral("5А"), QStringLiteral("6Б"), QStringLiteral("7В")});
        {
            auto db = Database::open(path);
            ASSERT_TRUE(db.ok());
            SettingsStore settings(**db);
            ASSERT_TRUE(settings.write(SettingId::SecondShiftSlots, QString::fromLatin1(c.slots)).ok());
            ASSERT_TRUE(settings.write(SettingId::SecondShiftClasses, QString::fromLatin1(c.classes)).ok());
        }
        Result<SchoolData> school = loadSchool(folder.path());
        ASSERT_TRUE(school.ok()) << school.message().toStdString();
        // Both the counters and the settings copy carry the clamped values, not the stored text.
        EXPECT_EQ(school->counters.heldBackSlots, c.heldBack);
        EXPECT_EQ(school->counters.firstShiftClasses, c.firstShift);
        EXPECT_EQ(school->settings.secondShiftSlots, c.heldBack);
        EXPECT_EQ(school->settings.secondShiftClasses, c.firstShift);
    }
}
