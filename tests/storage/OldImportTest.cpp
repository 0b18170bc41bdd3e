/*
 * Tests the import of files from the earlier program version. The files are setting.ini (a room
 * list, a list of locked subjects and 18 numbered settings), nagruz.ini (classes and each
 * teacher's subjects per class), setka/<weekday>.ini (the week grid) and old day files, which are
 * read into a DayFileBuffer. Test files are written in Windows-1251 into a temporary folder, and
 * each import is checked in memory and again after the database is reopened from disk. A damaged
 * file must fail with a Russian message naming it and leave the database as it was. loadSchool
 * runs all the imports once at start-up, undoes all of them if any file is damaged, and tries
 * again on the next start.
 */
#include "storage/OldImport.h"

#include "storage/Database.h"
#include "storage/DayFile.h"
#include "storage/ReferenceStore.h"
#include "storage/SchemaChanges.h"
#include "storage/SchoolLoader.h"
#include "storage/SecretProtector.h"
#include "storage/SettingsStore.h"
#include "storage/WeekGridStore.h"

#include "model/DayFileBuffer.h"
#include "model/NameTables.h"

#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::hasCyrillic;
using timetable::test::readBytes;
using timetable::test::readWindows1251;
using timetable::test::TempFolder;
using timetable::test::writeBytes;
using timetable::test::writeWindows1251;

namespace {

// The marker line that closes each list in the old files.
const QString kEnd = QStringLiteral("~end~");

// Gathers one column across every row; column 1 holds the name in the tables used here, column 0
// the row's number.
QStringList column(const StringTable &table, int col)
{
    QStringList values;
    for (int r = 0; r < table.rowCount(); ++r)
        values << table.cell(r, col);
    return values;
}

// Reads the raw stored text at a numbered position of a settings group, bypassing SettingsStore,
// so the tests see exactly what the import wrote.
QString rawSetting(Database &db, const char *group, int position)
{
    return db.readValue(QString::fromLatin1(group), QStringLiteral("Setting"), ReadAs::Text, QString::number(position));
}

QStringList rooms(Database &db)
{
    // Room names are column 1 of the kab records of table Kab. A failed read is reported and gives
    // an empty list, so later comparisons fail plainly.
    const Result<StringTable> t = db.records(QStringLiteral("kab"), QStringLiteral("Kab"));
    EXPECT_TRUE(t.ok()) << t.message().toStdString();
    return t.ok() ? column(*t, 1) : QStringList();
}

QStringList lockedSubjects(Database &db)
{
    // Locked subjects are column 1 of the nam records of table BlockPredm.
    const Result<StringTable> t = db.records(QStringLiteral("nam"), QStringLiteral("BlockPredm"));
    EXPECT_TRUE(t.ok()) << t.message().toStdString();
    return t.ok() ? column(*t, 1) : QStringList();
}

// A grid table holds one record per lesson slot, so this count shows the slot count the tables
// were sized to; -1 marks a failed read.
int gridRecords(Database &db, const QString &table)
{
    const Result<StringTable> t = db.records(QStringLiteral("nam"), table);
    EXPECT_TRUE(t.ok()) << t.message().toStdString();
    return t.ok() ? t->rowCount() : -1;
}

// The fixture gives each test a new database with 6 lesson slots in its own temporary folder.
class OldImport : public ::testing::Test {
protected:
    void SetUp() override { openNew(6); }

    void openNew(int slots)
    {
        // The open database is released before its file is deleted, so the file can be removed and
        // created again with the new slot count.
        db.reset();
        QFile::remove(dbPath());
        Result<std::unique_ptr<Database>> created = Database::create(dbPath(), slots);
        ASSERT_TRUE(created.ok()) << created.message().toStdString();
        db = std::move(*created);
    }

    void reopen()
    {
        // Releasing and reopening makes the following checks read only what reached the file, not
        // state held by the old connection.
        db.reset();
        Result<std::unique_ptr<Database>> opened = Database::open(dbPath());
        ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
        db = std::move(*opened);
    }

    QString dbPath() const { return folder.file(QStringLiteral("data.bcs")); }

    // Classes are added one by one and then read back, so the returned ReferenceData holds the
    // classes with the ids the database gave them.
    ReferenceData addClasses(const QStringList &names)
    {
        for (const QString &name : names) {
            const Result<QString> id = addClass(*db, name);
            EXPECT_TRUE(id.ok()) << id.message().toStdString();
        }
        ReferenceData reference;
        EXPECT_TRUE(loadTeachersAndClasses(*db, reference).ok());
        return reference;
    }

    WeekGrid grid(const ReferenceData &reference)
    {
        WeekGrid g;
        // The grid is loaded against the given classes; a failure is reported, and an empty grid
        // is returned so the test continues.
        const Status s = loadWeekGrid(*db, g, reference);
        EXPECT_TRUE(s.ok()) << s.message().toStdString();
        return g;
    }

    TempFolder folder;
    std::unique_ptr<Database> db;
    // Importers append their warnings here. Tests expecting one or none check the size, so the
    // list must start empty in each test.
    QStringList warnings;
};

// ---- setting.ini ----

// Lines 1..18 after the two lists and where each lands.
struct SettingPlace {
    const char *group;
    int position;
};
const SettingPlace kPlaces[18] = {
    {"set_1", 3}, {"set_1", 4}, {"set_1", 5}, {"set_1", 6}, {"set_1", 7}, {"set_1", 8},
    {"set_1", 9}, {"set_2", 1}, {"set_2", 2}, {"set_2", 3}, {"set_2", 4}, {"set_2", 5},
    {"set_2", 6}, {"set_2", 7}, {"set_2", 8}, {"set_2", 9}, {"set_3", 1}, {"set_3", 2},
};

// The file is the room names, a closing marker, the locked subjects, a closing marker and then the
// numbered lines, which have no marker after them.
QStringList settingFile(const QStringList &roomList, const QStringList &locked, const QStringList &numbered)
{
    return roomList + QStringList{kEnd} + locked + QStringList{kEnd} + numbered;
}

TEST_F(OldImport, SettingsFileGivesRoomsLockedSubjectsAndEveryNumberedLine)
{
    const QStringList numbered{
        QStringLiteral("192.168.1.10"), QStringLiteral("5000"), QStringLiteral("zavuch"), QStringLiteral("пароль"),
        QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
        QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"),
        QStringLiteral("не используется"), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("1"),
    };
    const QString path = folder.file(QStringLiteral("setting.ini"));
    writeWindows1251(path, settingFile({QStringLiteral("101"), QStringLiteral("с/з 1"), QStringLiteral("Мастерская")},
                                       {QStringLiteral("Физкультура"), QStringLiteral("Технология")}, numbered));
    const QString keepPairsBefore = rawSetting(*db, "set_2", 8);

    const Status s = importOldSettings(*db, path, warnings);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();

    EXPECT_EQ(rooms(*db), (QStringList{QStringLiteral("101"), QStringLiteral("с/з 1"), QStringLiteral("Мастерская")}));
    EXPECT_EQ(lockedSubjects(*db), (QStringList{QStringLiteral("Физкультура"), QStringLiteral("Технология")}));
    for (int line = 1; line <= 18; ++line) {
        // The password is stored sealed, so its raw text differs from the file's; it is checked
        // through SettingsStore below.
        if (line == 4)
            continue;  // the password is kept sealed
        const SettingPlace &p = kPlaces[line - 1];
        const QString expected = line == 15 ? keepPairsBefore : numbered.at(line - 1);
        EXPECT_EQ(rawSetting(*db, p.group, p.position), expected) << "line " << line;
    }
    // Reading through SettingsStore unseals the password to the file's plain text, using the
    // protector the import uses when none is passed.
    EXPECT_EQ(SettingsStore(*db).read(SettingId::ServerPassword), QStringLiteral("пароль"));
    EXPECT_FALSE(rawSetting(*db, "set_1", 6).contains(QStringLiteral("пароль")));
    // Seven lesson slots now: every weekday's grid tables follow.
    for (const QString &table : gridTables())
        EXPECT_EQ(gridRecords(*db, table), 7) << table.toStdString();
    EXPECT_EQ(SettingsStore(*db).load().lessonSlots, 7);
}

TEST_F(OldImport, EmptyNumberedLinesTakeTheirDefaults)
{
    openNew(8);
    const QString path = folder.file(QStringLiteral("setting.ini"));
    // QStringList(18) gives 18 empty lines after two empty lists.
    writeWindows1251(path, settingFile({}, {}, QStringList(18)));
    const QString keepPairsBefore = rawSetting(*db, "set_2", 8);

    const Status s = importOldSettings(*db, path, warnings);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();

    const QStringList expected{
        QString(), QString(), QString(), QString(),                  // server address .. password
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"),  // use server, orientation, layout
        QString(), QString(),                                          // rooms from grid, animation
        QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
        keepPairsBefore, QStringLiteral("1"), QString(), QString(),
    };
    for (int line = 1; line <= 18; ++line) {
        const SettingPlace &p = kPlaces[line - 1];
        EXPECT_EQ(rawSetting(*db, p.group, p.position), expected.at(line - 1)) << "line " << line;
    }
    EXPECT_TRUE(rooms(*db).isEmpty());
    EXPECT_TRUE(lockedSubjects(*db).isEmpty());
    // The grid tables shrink from 8 records to the default 6.
    for (const QString &table : gridTables())
        EXPECT_EQ(gridRecords(*db, table), 6) << table.toStdString();
}

TEST_F(OldImport, SettingsFileEndingRightAfterTheListsTakesTheDefaults)
{
    const QString path = folder.file(QStringLiteral("setting.ini"));
    writeWindows1251(path, settingFile({QStringLiteral("12")}, {}, {QStringLiteral("server")}));
    const Status s = importOldSettings(*db, path, warnings);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
    EXPECT_EQ(rawSetting(*db, "set_1", 3), QStringLiteral("server"));
    EXPECT_EQ(rawSetting(*db, "set_2", 3), QStringLiteral("6"));
    EXPECT_EQ(rawSetting(*db, "set_2", 9), QStringLiteral("1"));
    EXPECT_EQ(rooms(*db), QStringList{QStringLiteral("12")});
}

class OldImportSecondShiftInExports : public OldImport,
                                      public ::testing::WithParamInterface<std::pair<QString, QString>> {};

TEST_P(OldImportSecondShiftInExports, OnlyOneStaysOne)
{
    QStringList numbered(18);
    numbered[13] = GetParam().first;
    const QString path = folder.file(QStringLiteral("setting.ini"));
    writeWindows1251(path, settingFile({}, {}, numbered));
    const Status s = importOldSettings(*db, path, warnings);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
    EXPECT_EQ(rawSetting(*db, "set_2", 7), GetParam().second);
}

// Only the exact text "1" is stored as 1; "0", "2", an empty line, " 1" with a blank and a word
// are all stored as 0.
INSTANTIATE_TEST_SUITE_P(OldImport, OldImportSecondShiftInExports,
                         ::testing::Values(std::pair{QStringLiteral("1"), QStringLiteral("1")},
                                           std::pair{QStringLiteral("0"), QStringLiteral("0")},
                                           std::pair{QStringLiteral("2"), QStringLiteral("0")},
                                           std::pair{QString(), QStringLiteral("0")},
                                           std::pair{QStringLiteral(" 1"), QStringLiteral("0")},
                                           std::pair{QStringLiteral("да"), QStringLiteral("0")}));

struct DamagedSettings {
    const char *name;
    QStringList lines;
};

class OldImportDamagedSettings : public OldImport, public ::testing::WithParamInterface<DamagedSettings> {};

TEST_P(OldImportDamagedSettings, ChangeNothing)
{
    // Slots, rooms, a locked subject and a setting are given values first, so a refused import is
    // seen to leave them as they were rather than just add nothing.
    openNew(8);
    ASSERT_TRUE(db->insertRecord(QStringLiteral("Kab"), QStringLiteral("Старый"), QStringLiteral("kab")).ok());
    ASSERT_TRUE(db->insertRecord(QStringLiteral("BlockPredm"), QStringLiteral("ИЗО"), QStringLiteral("nam")).ok());
    ASSERT_TRUE(db->writeValue(QStringLiteral("Setting"), QStringLiteral("set_1"), QStringLiteral("3"), QStringLiteral("old.host")).ok());
    QStringList settingsBefore;
    // Snapshot of all 18 numbered places before the import.
    for (const SettingPlace &p : kPlaces)
        settingsBefore << rawSetting(*db, p.group, p.position);

    const QString path = folder.file(QStringLiteral("setting.ini"));
    writeWindows1251(path, GetParam().lines);
    const Status s = importOldSettings(*db, path, warnings);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(hasCyrillic(s.message())) << s.message().toStdString();
    // The message must name the file and contain Cyrillic text.
    EXPECT_TRUE(s.message().contains(QStringLiteral("setting.ini"))) << s.message().toStdString();

    // Reopened so that what is checked is what reached the file after the refused import.
    reopen();
    EXPECT_EQ(rooms(*db), QStringList{QStringLiteral("Старый")});
    EXPECT_EQ(lockedSubjects(*db), QStringList{QStringLiteral("ИЗО")});
    QStringList settingsAfter;
    for (const SettingPlace &p : kPlaces)
        settingsAfter << rawSetting(*db, p.group, p.position);
    EXPECT_EQ(settingsAfter, settingsBefore);
    // The grid tables keep their 8 records: a refused file does not resize them.
    for (const QString &table : gridTables())
        EXPECT_EQ(gridRecords(*db, table), 8) << table.toStdString();
}

QStringList numberedWith(int line, const QString &value)
{
    QStringList numbered(18);
    numbered[9] = QStringLiteral("7");
    numbered[line - 1] = value;
    return numbered;
}

INSTANTIATE_TEST_SUITE_P(
    OldImport, OldImportDamagedSettings,
    ::testing::Values(
        DamagedSettings{"NoSecondEnd", {QStringLiteral("101"), kEnd, QStringLiteral("Физкультура"), QStringLiteral("7")}},
        DamagedSettings{"NoEndAtAll", {QStringLiteral("101"), QStringLiteral("102")}},
        DamagedSettings{"SlotsNotANumber",
                        settingFile({QStringLiteral("101")}, {QStringLiteral("ИЗО")}, numberedWith(10, QStringLiteral("шесть")))},
        DamagedSettings{"PassesNotANumber",
                        settingFile({QStringLiteral("101")}, {}, numberedWith(16, QStringLiteral("много")))},
        DamagedSettings{"SecondShiftSlotsNotANumber",
                        settingFile({QStringLiteral("101")}, {}, numberedWith(11, QStringLiteral("два")))}),
    [](const ::testing::TestParamInfo<DamagedSettings> &info) { return std::string(info.param.name); });

// The numbered line, the text written to it, and the text that must be stored at that line's
// place.
struct ClampedNumber {
    const char *name;
    int line;
    QString value;
    QString stored;
};

class OldImportClampedNumbers : public OldImport, public ::testing::WithParamInterface<ClampedNumber> {};

// Numbers out of range are brought into range rather than refused, and the rest of the file, here
// the room, is still imported.
TEST_P(OldImportClampedNumbers, AreBroughtIntoTheRangeOfTheOptions)
{
    const QString path = folder.file(QStringLiteral("setting.ini"));
    writeWindows1251(path, settingFile({QStringLiteral("101")}, {}, numberedWith(GetParam().line, GetParam().value)));
    const Status s = importOldSettings(*db, path, warnings);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
    const SettingPlace &p = kPlaces[GetParam().line - 1];
    EXPECT_EQ(rawSetting(*db, p.group, p.position), GetParam().stored);
    EXPECT_EQ(rooms(*db), QStringList{QStringLiteral("101")});
}

INSTANTIATE_TEST_SUITE_P(
    OldImport, OldImportClampedNumbers,
    ::testing::Values(ClampedNumber{"ManySlots", 10, QStringLiteral("20"), QStringLiteral("16")},
                      ClampedNumber{"FewSlots", 10, QStringLiteral("3"), QStringLiteral("6")},
                      ClampedNumber{"ManyPasses", 16, QStringLiteral("100"), QStringLiteral("40")},
                      ClampedNumber{"NoPasses", 16, QStringLiteral("0"), QStringLiteral("1")},
                      ClampedNumber{"NegativeSecondShiftSlots", 11, QStringLiteral("-2"), QStringLiteral("0")},
                      ClampedNumber{"LargeFirstShiftClasses", 12, QStringLiteral("5000"), QStringLiteral("5000")}),
    [](const ::testing::TestParamInfo<ClampedNumber> &info) { return std::string(info.param.name); });

TEST_F(OldImport, APasswordThatCannotBeSealedIsLeftOutAndTheRestImported)
{
    // A file where the key's folder should be: the key cannot be made.
    writeBytes(folder.file(QStringLiteral("config")), "not a folder");
    // The key would live under config, which is an ordinary file here, so nothing can be sealed
    // with this protector.
    const SecretProtector protector(folder.file(QStringLiteral("config/timetable/secret.key")));
    QStringList numbered = numberedWith(10, QStringLiteral("8"));
    numbered[0] = QStringLiteral("school.local");
    numbered[3] = QStringLiteral("пароль");
    const QString path = folder.file(QStringLiteral("setting.ini"));
    writeWindows1251(path, settingFile({QStringLiteral("101")}, {QStringLiteral("ИЗО")}, numbered));

    // The protector is passed explicitly; without it the import uses its own, which would succeed.
    const Status s = importOldSettings(*db, path, warnings, protector);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
    // Exactly one warning, asking for the server password to be entered again; the password alone
    // is left out.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("Введите пароль сервера еще раз"))) << warnings.first().toStdString();
    EXPECT_EQ(rooms(*db), QStringList{QStringLiteral("101")});
    EXPECT_EQ(lockedSubjects(*db), QStringList{QStringLiteral("ИЗО")});
    EXPECT_EQ(rawSetting(*db, "set_1", 3), QStringLiteral("school.local"));
    EXPECT_EQ(rawSetting(*db, "set_2", 3), QStringLiteral("8"));
    EXPECT_FALSE(rawSetting(*db, "set_1", 6).contains(QStringLiteral("пароль")));
}

TEST_F(OldImport, EmptyOrBinarySettingsFileIsRefused)
{
    const QString path = folder.file(QStringLiteral("setting.ini"));
    // An empty file, and a file that starts like a valid one and then holds NUL bytes. The length
    // 17 is given because the literal's NULs would otherwise end it early.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("101\r\n~end~\r\n\0\0\0\r\n", 17)}) {
        writeBytes(path, bytes);
        const Status s = importOldSettings(*db, path, warnings);
        EXPECT_FALSE(s.ok());
        EXPECT_TRUE(hasCyrillic(s.message())) << s.message().toStdString();
        // Neither file stores any room.
        EXPECT_TRUE(rooms(*db).isEmpty());
    }
}

// ---- nagruz.ini ----

TEST_F(OldImport, LoadFileGivesClassesTeachersColoursAndLoads)
{
    const QString path = folder.file(QStringLiteral("nagruz.ini"));
    // The first line names the classes, each followed by "|". Each teacher line holds a name and
    // then one field per class, with subjects each ended by ";". The closing marker ends the file.
    writeWindows1251(path, {
                               QStringLiteral(" 5 А|6Б|7 В|"),
                               QStringLiteral("Иванова А.Б.|Алгебра;Геометрия;||Алгебра;|"),
                               QStringLiteral("Петров В.Г.|Физика;|Физика;Астрономия;|Физика;|"),
                               QStringLiteral("Сидорова Е.Ж.||Русский язык;Литература;Риторика|"),
                               kEnd,
                           });
    ReferenceData reference;
    // The import fills the ReferenceData passed in with what it stored.
    const Status s = importOldLoad(*db, path, reference, warnings);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();

    // Each class name loses its first blank and becomes lower case: " 5 А" → "5 а" and "7 В" →
    // "7в".
    EXPECT_EQ(column(reference.classTable, 1),
              (QStringList{QStringLiteral("5 а"), QStringLiteral("6б"), QStringLiteral("7в")}));
    EXPECT_EQ(column(reference.teacherTable, 1), (QStringList{QStringLiteral("Иванова А.Б."), QStringLiteral("Петров В.Г."),
                                                         QStringLiteral("Сидорова Е.Ж.")}));
    // The import leaves the subject index empty; loadTeachingLoad builds it below.
    EXPECT_EQ(reference.subjectIndex.count, 0);

    reopen();
    ReferenceData stored;
    ASSERT_TRUE(loadTeachersAndClasses(*db, stored).ok());
    EXPECT_EQ(column(stored.classTable, 1), column(reference.classTable, 1));
    // Load records are read with one column for each class in the reference.
    const Result<StringTable> load = db->records(QStringLiteral("*Nagruzka"), QStringLiteral("Nagruzka"), stored.classColumns());
    ASSERT_TRUE(load.ok()) << load.message().toStdString();
    ASSERT_EQ(load->rowCount(), 3);
    // After the first column each row is the teacher's name, a colour number and one field per
    // class, where each ";" became "\r". A subject without its ";" is dropped:
    // "…Литература;Риторика" keeps only "Русский язык\rЛитература\r". A field missing at the end
    // of a line stays empty.
    const QStringList expected[3] = {
        {QStringLiteral("Иванова А.Б."), QStringLiteral("1"), QStringLiteral("Алгебра\rГеометрия\r"), QString(),
         QStringLiteral("Алгебра\r")},
        {QStringLiteral("Петров В.Г."), QStringLiteral("2"), QStringLiteral("Физика\r"),
         QStringLiteral("Физика\rАстрономия\r"), QStringLiteral("Физика\r")},
        {QStringLiteral("Сидорова Е.Ж."), QStringLiteral("3"), QString(), QStringLiteral("Русский язык\rЛитература\r"),
         QString()},
    };
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(load->row(t).mid(1), expected[t]) << "teacher " << t;
    // The import writes no SpisPredm records.
    const Result<StringTable> subjects = db->records(QStringLiteral("nam"), QStringLiteral("SpisPredm"));
    ASSERT_TRUE(subjects.ok());
    EXPECT_EQ(subjects->rowCount(), 0);

    // The subject index built from the imported load has every subject once.
    ASSERT_TRUE(loadTeachingLoad(*db, stored).ok());
    // Subjects are listed in order of first appearance, each once. Физика appears once although
    // three fields hold it, and Риторика is absent because it was dropped above.
    EXPECT_EQ(stored.subjectIndex.subjects,
              (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Геометрия"), QStringLiteral("Физика"),
                           QStringLiteral("Астрономия"), QStringLiteral("Русский язык"), QStringLiteral("Литература")}));
}

struct ClassNameCase {
    QString field;
    QString stored;
};

class OldImportClassNames : public OldImport, public ::testing::WithParamInterface<ClassNameCase> {};

TEST_P(OldImportClassNames, LoseOnlyTheFirstBlankAndBecomeLowerCase)
{
    const QString path = folder.file(QStringLiteral("nagruz.ini"));
    // A load file with one class and no teacher lines.
    writeWindows1251(path, {GetParam().field + QLatin1Char('|'), kEnd});
    ReferenceData reference;
    const Status s = importOldLoad(*db, path, reference, warnings);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
    EXPECT_EQ(column(reference.classTable, 1), QStringList{GetParam().stored});
}

// Only the first blank goes: "11 Б класс" → "11б класс". A Latin letter is lower-cased too: "9 A"
// → "9a".
INSTANTIATE_TEST_SUITE_P(OldImport, OldImportClassNames,
                         ::testing::Values(ClassNameCase{QStringLiteral(" 5 А"), QStringLiteral("5 а")},
                                           ClassNameCase{QStringLiteral("5 А"), QStringLiteral("5а")},
                                           ClassNameCase{QStringLiteral("10Б"), QStringLiteral("10б")},
                                           ClassNameCase{QStringLiteral("11 Б класс"), QStringLiteral("11б класс")},
                                           ClassNameCase{QStringLiteral("9 A"), QStringLiteral("9a")}));

// Day files find classes by name and write one "#" field per class: a class name the class
// editor would refuse would make two columns one, or shift every later class of a saved day.
TEST_F(OldImport, ClassNamesTheEditorWouldRefuseAreStoredAsNamesItTakesAndToldInOneWarning)
{
    const QString path = folder.file(QStringLiteral("nagruz.ini"));
    // "5А" and "5 а" become "5а" like "5 А" does and so clash with it; "#" and the brackets are
    // characters a class name may not hold.
    writeWindows1251(path, {
                               QStringLiteral("5 А|5А|5#Б|6 [a]|5 а|"),
                               QStringLiteral("Иванова А.Б.|Алгебра;|Физика;|Химия;|Музыка;|Пение;|"),
                               kEnd,
                           });
    ReferenceData reference;
    const Status s = importOldLoad(*db, path, reference, warnings);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();

    // The first of a clashing name keeps it, and later ones get " (2)", " (3)". Refused characters
    // become "-": "6 [a]" loses its first blank and then both brackets, giving "6-a-".
    const QStringList expected{QStringLiteral("5а"), QStringLiteral("5а (2)"), QStringLiteral("5-б"),
                               QStringLiteral("6-a-"), QStringLiteral("5а (3)")};
    EXPECT_EQ(column(reference.classTable, 1), expected);
    ReferenceData stored;
    ASSERT_TRUE(loadTeachersAndClasses(*db, stored).ok());
    EXPECT_EQ(column(stored.classTable, 1), expected);
    const Result<StringTable> load = db->records(QStringLiteral("*Nagruzka"), QStringLiteral("Nagruzka"), stored.classColumns());
    ASSERT_TRUE(load.ok()) << load.message().toStdString();
    // Columns from the fourth on are the classes' subject fields, in class order. Renaming must
    // not move a class's subjects to another class.
    EXPECT_EQ(load->row(0).mid(3), (QStringList{QStringLiteral("Алгебра\r"), QStringLiteral("Физика\r"),
                                                QStringLiteral("Химия\r"), QStringLiteral("Музыка\r"), QStringLiteral("Пение\r")}));

    ASSERT_EQ(warnings.size(), 1);
    const QString warning = warnings.first();
    // One warning lists each renaming as «old» — «new» and names the file.
    for (const QString &renaming : {QStringLiteral("«5А» — «5а (2)»"), QStringLiteral("«5#Б» — «5-б»"),
                                    QStringLiteral("«6 [a]» — «6-a-»"), QStringLiteral("«5 а» — «5а (3)»"),
                                    QStringLiteral("nagruz.ini")})
        EXPECT_TRUE(warning.contains(renaming)) << renaming.toStdString() << " in " << warning.toStdString();
    EXPECT_FALSE(warning.contains(QStringLiteral("«5 А»"))) << "a name only made lower case is no renaming";
}

TEST_F(OldImport, TeacherColoursCycleFromOneToEighteen)
{
    QStringList lines{QStringLiteral("5а|")};
    // With 20 teachers, colours run (t-1)%18+1, so teacher 19 gets colour 1 and teacher 20 gets
    // colour 2.
    for (int t = 1; t <= 20; ++t)
        lines << QStringLiteral("Учитель %1|Музыка;|").arg(t);
    lines << kEnd;
    const QString path = folder.file(QStringLiteral("nagruz.ini"));
    writeWindows1251(path, lines);
    ReferenceData reference;
    ASSERT_TRUE(importOldLoad(*db, path, reference, warnings).ok());
    const Result<StringTable> colours = db->records(QStringLiteral("color"), QStringLiteral("Nagruzka"));
    ASSERT_TRUE(colours.ok());
    QStringList expected;
    for (int t = 1; t <= 20; ++t)
        expected << QString::number((t - 1) % 18 + 1);
    EXPECT_EQ(column(*colours, 1), expected);
}

// The first line of a load file naming that many classes.
QString classLine(int classes)
{
    // Class names "к1|к2|…", one field per class.
    QString line;
    for (int k = 1; k <= classes; ++k)
        line += QStringLiteral("к%1|").arg(k);
    return line;
}

TEST_F(OldImport, TheClassesOfALoadFileMustFitTheTimetableWithTheSchoolsOwn)
{
    // At most 200 classes, counting those the school already has: 200+0 and 2+198 fit, while 201+0
    // and 2+199 do not.
    const struct {
        int fileClasses;
        int classesNow;
        bool fits;
    } cases[] = {
        {200, 0, true}, {201, 0, false}, {2, 198, true}, {2, 199, false}, {100000, 0, false}, {0, 200, true},
    };
    const QString path = folder.file(QStringLiteral("nagruz.ini"));
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileClasses << " + " << c.classesNow);
        // Empty fields name no class.
        writeWindows1251(path, {QStringLiteral("||") + classLine(c.fileClasses), kEnd});
        // The check reads only the file and the given class count, with no database.
        const Status s = checkOldLoadFits(path, c.classesNow);
        EXPECT_EQ(s.ok(), c.fits) << s.message().toStdString();
        if (!s.ok()) {
            EXPECT_TRUE(s.message().contains(QStringLiteral("nagruz.ini"))) << s.message().toStdString();
            // A refusal names the file and the limit of 200.
            EXPECT_TRUE(s.message().contains(QStringLiteral("200"))) << s.message().toStdString();
        }
    }
}

struct DamagedLoad {
    const char *name;
    QStringList lines;
};

class OldImportDamagedLoad : public OldImport, public ::testing::WithParamInterface<DamagedLoad> {};

TEST_P(OldImportDamagedLoad, WritesNothing)
{
    const QString path = folder.file(QStringLiteral("nagruz.ini"));
    writeWindows1251(path, GetParam().lines);
    ReferenceData reference;
    const Status s = importOldLoad(*db, path, reference, warnings);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(hasCyrillic(s.message())) << s.message().toStdString();
    EXPECT_TRUE(s.message().contains(QStringLiteral("nagruz.ini"))) << s.message().toStdString();
    // The ReferenceData passed in stays without classes.
    EXPECT_EQ(reference.classCount(), 0);

    // After reopening, no class, no teacher and no class column added for the load must remain.
    reopen();  // the schema is whole: no class column was left behind
    const Result<StringTable> classes = db->records(QStringLiteral("klass"), QStringLiteral("Klass"));
    ASSERT_TRUE(classes.ok());
    EXPECT_EQ(classes->rowCount(), 0);
    const Result<StringTable> teachers = db->records(QStringLiteral("fio"), QStringLiteral("Nagruzka"));
    ASSERT_TRUE(teachers.ok());
    EXPECT_EQ(teachers->rowCount(), 0);
    const Result<QStringList> columns = db->columnNames(QStringLiteral("Nagruzka"));
    ASSERT_TRUE(columns.ok());
    // No column ending in "_kl" may be left in Nagruzka by the refused import.
    for (const QString &c : *columns)
        EXPECT_FALSE(c.endsWith(QStringLiteral("_kl"))) << c.toStdString();
}

// The cases are a teacher line with more fields than there are classes (first with a later line,
// then with the last line only), no closing marker, the marker on the first line, and more classes
// than the timetable holds. Every one of them stores nothing.
INSTANTIATE_TEST_SUITE_P(
    OldImport, OldImportDamagedLoad,
    ::testing::Values(
        DamagedLoad{"MoreFieldsThanClasses",
                    {QStringLiteral("5а|6а|"), QStringLiteral("Иванова А.Б.|Алгебра;|Алгебра;|"),
                     QStringLiteral("Петров В.Г.|Физика;|Физика;|Химия;|"), kEnd}},
        DamagedLoad{"MoreFieldsInTheLastLine",
                    {QStringLiteral("5а|"), QStringLiteral("Иванова А.Б.|Алгебра;|"),
                     QStringLiteral("Петров В.Г.|Физика;|Физика;|"), kEnd}},
        DamagedLoad{"NoEnd", {QStringLiteral("5а|6а|"), QStringLiteral("Иванова А.Б.|Алгебра;|Алгебра;|")}},
        DamagedLoad{"EndInTheFirstLine", {kEnd, QStringLiteral("5а|")}},
        DamagedLoad{"MoreClassesThanTheTimetableHolds", {classLine(100000), QStringLiteral("Иванова А.Б.|Алгебра;|"), kEnd}}),
    [](const ::testing::TestParamInfo<DamagedLoad> &info) { return std::string(info.param.name); });

// ---- setka/<weekday>.ini ----

QStringList gridFile(int slots, const QStringList &subjectsOfSlotOne, const QString &prefix)
{
    // The file has `slots` lines of "i|" followed by one subject per class: the given subjects on
    // slot 1 and "<prefix> i-c" elsewhere. Then come `slots` lines of rooms "ic|" with no leading
    // field. For example, with prefix "Пн", slot 4 of class 2 reads "Пн 4-2" with room "42".
    QStringList lines;
    for (int i = 1; i <= slots; ++i) {
        QString line = QString::number(i) + QLatin1Char('|');
        for (int c = 0; c < subjectsOfSlotOne.size(); ++c)
            line += (i == 1 ? subjectsOfSlotOne.at(c) : QStringLiteral("%1 %2-%3").arg(prefix).arg(i).arg(c + 1)) + QLatin1Char('|');
        lines << line;
    }
    for (int i = 1; i <= slots; ++i) {
        QString line;
        for (int c = 0; c < subjectsOfSlotOne.size(); ++c)
            line += QStringLiteral("%1%2").arg(i).arg(c + 1) + QLatin1Char('|');
        lines << line;
    }
    return lines;
}

TEST_F(OldImport, GridFilesAreNamedMondayFirstAndSkipTheLeadingField)
{
    const ReferenceData reference = addClasses({QStringLiteral("5а"), QStringLiteral("5б"), QStringLiteral("6а")});
    // Понедельник is weekday 1 and Пятница weekday 5, as the checks below read them.
    writeWindows1251(folder.file(QStringLiteral("setka/Понедельник.ini")),
                     gridFile(6, {QStringLiteral("Алгебра"), QStringLiteral("Физика"), QStringLiteral("История")},
                              QStringLiteral("Пн")));
    writeWindows1251(folder.file(QStringLiteral("setka/Пятница.ini")),
                     gridFile(6, {QStringLiteral("ИЗО"), QString(), QStringLiteral("Химия")}, QStringLiteral("Пт")));

    // The folder passed is the root; the grid files are looked for in its setka folder.
    const Status s = importOldGrid(*db, folder.path(), 6, reference);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();

    reopen();
    const WeekGrid g = grid(reference);
    const GridDay &monday = g.day(1);
    // Cells are addressed by slot and by class from 1; the file's leading slot-number field is not
    // taken as a class.
    EXPECT_EQ(monday.subjects.cell(1, 1), QStringLiteral("Алгебра"));
    EXPECT_EQ(monday.subjects.cell(1, 2), QStringLiteral("Физика"));
    EXPECT_EQ(monday.subjects.cell(1, 3), QStringLiteral("История"));
    EXPECT_EQ(monday.subjects.cell(4, 2), QStringLiteral("Пн 4-2"));
    EXPECT_EQ(monday.subjects.cell(6, 3), QStringLiteral("Пн 6-3"));
    EXPECT_EQ(monday.rooms.cell(1, 1), QStringLiteral("11"));
    EXPECT_EQ(monday.rooms.cell(6, 3), QStringLiteral("63"));
    const GridDay &friday = g.day(5);
    EXPECT_EQ(friday.subjects.cell(1, 1), QStringLiteral("ИЗО"));
    // An empty field in the file gives an empty cell.
    EXPECT_EQ(friday.subjects.cell(1, 2), QString());
    EXPECT_EQ(friday.subjects.cell(2, 2), QStringLiteral("Пт 2-2"));
    EXPECT_EQ(friday.rooms.cell(3, 1), QStringLiteral("31"));
    // Weekdays without a file hold empty subjects and rooms.
    for (int d : {2, 3, 4, 6, 7}) {
        for (int slot = 1; slot <= 6; ++slot) {
            for (int c = 1; c <= 3; ++c) {
                EXPECT_EQ(g.day(d).subjects.cell(slot, c), QString()) << d << " " << slot << " " << c;
                EXPECT_EQ(g.day(d).rooms.cell(slot, c), QString()) << d << " " << slot << " " << c;
            }
        }
    }
}

TEST_F(OldImport, GridFileWithEightSlotsFillsSlotsSevenAndEight)
{
    const ReferenceData reference = addClasses({QStringLiteral("5а"), QStringLiteral("5б")});
    writeWindows1251(folder.file(QStringLiteral("setka/Среда.ini")),
                     gridFile(8, {QStringLiteral("Музыка"), QStringLiteral("ИЗО")}, QStringLiteral("Ср")));

    // Importing with 8 slots makes the tables for this weekday hold 8 records, so slots 7 and 8
    // have rows to land in.
    const Status s = importOldGrid(*db, folder.path(), 8, reference);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();

    reopen();
    EXPECT_EQ(gridRecords(*db, gridSubjectTable(3)), 8);
    EXPECT_EQ(gridRecords(*db, gridRoomTable(3)), 8);
    const WeekGrid g = grid(reference);
    for (int slot : {7, 8}) {
        for (int c = 1; c <= 2; ++c) {
            EXPECT_EQ(g.day(3).subjects.cell(slot, c), QStringLiteral("Ср %1-%2").arg(slot).arg(c));
            EXPECT_EQ(g.day(3).rooms.cell(slot, c), QStringLiteral("%1%2").arg(slot).arg(c));
        }
    }
    EXPECT_EQ(g.day(3).subjects.cell(1, 1), QStringLiteral("Музыка"));
    EXPECT_EQ(g.day(3).rooms.cell(6, 2), QStringLiteral("62"));
}

TEST_F(OldImport, AWeekdayWithoutAFileIsEmptyButHasAColumnForEveryClass)
{
    const QString load = folder.file(QStringLiteral("nagruz.ini"));
    // The three classes come from the load import, so the grid must gain columns for classes made
    // in the same run.
    writeWindows1251(load, {QStringLiteral("5А|5Б|6А|"), QStringLiteral("Иванова А.Б.|Алгебра;|Алгебра;|Алгебра;|"), kEnd});
    ReferenceData reference;
    ASSERT_TRUE(importOldLoad(*db, load, reference, warnings).ok());
    writeWindows1251(folder.file(QStringLiteral("setka/Вторник.ini")),
                     gridFile(6, {QStringLiteral("Алгебра"), QStringLiteral("Алгебра"), QStringLiteral("Алгебра")},
                              QStringLiteral("Вт")));
    ASSERT_TRUE(importOldGrid(*db, folder.path(), 6, reference).ok());

    reopen();  // opening checks that every grid table has every class column
    for (const QString &table : gridTables()) {
        const Result<QStringList> columns = db->columnNames(table);
        ASSERT_TRUE(columns.ok()) << columns.message().toStdString();
        for (const QString &c : reference.classColumns())
            EXPECT_TRUE(columns->contains(c)) << table.toStdString() << " " << c.toStdString();
    }
    const WeekGrid g = grid(reference);
    EXPECT_EQ(g.day(2).subjects.cell(1, 3), QStringLiteral("Алгебра"));
    EXPECT_EQ(g.day(1).subjects.cell(1, 3), QString());
    // Three classes give four columns; the first is not a class, since classes are read from
    // column 1 on.
    EXPECT_EQ(g.day(1).subjects.columnCount(1), 4);
}

TEST_F(OldImport, ADamagedGridFileLeavesEveryWeekdayAsItWas)
{
    const ReferenceData reference = addClasses({QStringLiteral("5а"), QStringLiteral("5б")});
    writeWindows1251(folder.file(QStringLiteral("setka/Понедельник.ini")),
                     gridFile(6, {QStringLiteral("Музыка"), QStringLiteral("ИЗО")}, QStringLiteral("Пн")));
    // Tuesday's file is no text file.
    writeBytes(folder.file(QStringLiteral("setka/Вторник.ini")), QByteArray("1|\0\0|\r\n", 8));

    // Tuesday's failure undoes Monday's file too: no weekday keeps anything from the import.
    const Status s = importOldGrid(*db, folder.path(), 6, reference);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(hasCyrillic(s.message())) << s.message().toStdString();

    reopen();
    const WeekGrid g = grid(reference);
    for (int d = 1; d <= 7; ++d) {
        for (int slot = 1; slot <= 6; ++slot) {
            for (int c = 1; c <= 2; ++c)
                EXPECT_EQ(g.day(d).subjects.cell(slot, c), QString()) << d << " " << slot << " " << c;
        }
    }
}

// The grid holds what a day file may hold: a cell as long as one can type, or a name of the
// school's lists, which the pick lists put into cells whole.
TEST_F(OldImport, GridCellsLongerThanADayFileHoldsRefuseTheImport)
{
    ReferenceData reference = addClasses({QStringLiteral("5а"), QStringLiteral("5б")});
    const QString longSubject = QStringLiteral("Основы безопасности жизнедеятельности");
    const QString longRoom = QStringLiteral("Актовый зал, сцена");
    // The pick lists are given a subject and a room longer than can be typed; cells equal to such
    // names are taken whole.
    reference.subjectIndex.subjects = {longSubject};
    reference.roomNames = {longRoom};
    // A subject of 21 or more characters, a room of 11 or more, and a list name with "!" appended
    // are refused. Up to 20 and 10 characters, or a name exactly as in the lists, is taken.
    const struct {
        QString subject;
        QString room;
        bool taken;
    } cases[] = {
        // The refused first: a refused file leaves the grid empty.
        {QString(21, QChar(u'ж')), QStringLiteral("101"), false},
        {QString(1000000, QChar(u'ж')), QStringLiteral("101"), false},
        {QStringLiteral("Алгебра"), QString(11, QLatin1Char('1')), false},
        {longSubject + QLatin1Char('!'), QStringLiteral("101"), false},
        {QString(20, QChar(u'ж')), QString(10, QLatin1Char('1')), true},
        {longSubject, longRoom, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.subject.size() << " " << c.room.size());
        QStringList lines = gridFile(6, {QStringLiteral("Музыка"), QStringLiteral("ИЗО")}, QStringLiteral("Ср"));
        // Line index 2 is slot 3's subjects: class 1 gets "Химия" and class 2 the case's subject.
        lines[2] = QStringLiteral("3|Химия|") + c.subject + QLatin1Char('|');
        // Line index 9 is the room line of slot 4, after the 6 subject lines; class 1 gets "41"
        // and class 2 the case's room.
        lines[6 + 3] = QStringLiteral("41|") + c.room + QLatin1Char('|');
        writeWindows1251(folder.file(QStringLiteral("setka/Среда.ini")), lines);

        const Status s = importOldGrid(*db, folder.path(), 6, reference);
        // Long messages are cut to 300 characters for printing.
        EXPECT_EQ(s.ok(), c.taken) << s.message().left(300).toStdString();
        const WeekGrid g = grid(reference);
        if (c.taken) {
            EXPECT_EQ(g.day(3).subjects.cell(3, 2), c.subject);
            EXPECT_EQ(g.day(3).rooms.cell(4, 2), c.room);
            continue;
        }
        EXPECT_TRUE(s.message().contains(QStringLiteral("Среда.ini"))) << s.message().left(300).toStdString();
        // The refusal names the slot and class, class 2 being "5б", and whether the subject or the
        // room is too long. Subjects are checked first here, because a case with a long subject
        // has a short room.
        EXPECT_TRUE(s.message().contains(c.subject.size() > 20 ? QStringLiteral("урок 3 класса «5б»: предмет длиной")
                                                               : QStringLiteral("урок 4 класса «5б»: кабинет длиной")))
            << s.message().left(300).toStdString();
        // Even for a cell of a million characters the message stays under 300, so the cell is not
        // quoted whole.
        EXPECT_LT(s.message().size(), 300);
        EXPECT_EQ(g.day(3).subjects.cell(1, 1), QString()) << "nothing of a refused file is stored";
    }
}

TEST_F(OldImport, GridLinesWithMoreFieldsThanClassesKeepTheFirstFields)
{
    const ReferenceData reference = addClasses({QStringLiteral("5а"), QStringLiteral("5б")});
    writeWindows1251(folder.file(QStringLiteral("setka/Вторник.ini")),
                     gridFile(6, {QStringLiteral("Музыка"), QStringLiteral("ИЗО"), QStringLiteral("Химия")},
                              QStringLiteral("Вт")));

    const Status s = importOldGrid(*db, folder.path(), 6, reference);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();

    reopen();
    const WeekGrid g = grid(reference);
    // Fields beyond the two classes, here "Химия", are dropped; subjects and rooms keep the first
    // fields.
    EXPECT_EQ(g.day(2).subjects.row(1).mid(1), (QStringList{QStringLiteral("Музыка"), QStringLiteral("ИЗО")}));
    EXPECT_EQ(g.day(2).subjects.row(6).mid(1), (QStringList{QStringLiteral("Вт 6-1"), QStringLiteral("Вт 6-2")}));
    EXPECT_EQ(g.day(2).rooms.row(6).mid(1), (QStringList{QStringLiteral("61"), QStringLiteral("62")}));
}

// ---- old day files ----

class OldImportDayFile : public ::testing::Test {
protected:
    // Builds a class list without a database: row i holds the number i+1 and the name.
    static ReferenceData classes(const QStringList &names)
    {
        ReferenceData reference;
        for (int i = 0; i < names.size(); ++i)
            reference.classTable.appendRow({QString::number(i + 1), names.at(i)});
        return reference;
    }

    TempFolder folder;
};

TEST_F(OldImportDayFile, MoreClassesThanTheBoardKeepsTheFirstOnesAndLeavesTheFileAsItIs)
{
    const QString path = folder.file(QStringLiteral("r_data/02.09.2024.ini"));
    // Two subject lines of four classes each, then two room lines, a memo line and the closing
    // marker. A lone blank field counts as empty.
    writeWindows1251(path, {
                               QStringLiteral("1|Алгебра|Физика| |Химия|"),
                               QStringLiteral("2|Русский язык||ИЗО|Музыка|"),
                               QStringLiteral("101|102| |104|"),
                               QStringLiteral("201|202|203|204|"),
                               QStringLiteral("Экскурсия 5а"),
                               kEnd,
                           });
    // The bytes before reading show that reading never rewrites the file.
    const QByteArray before = readBytes(path);
    const ReferenceData reference = classes({QStringLiteral("5а"), QStringLiteral("5б"), QStringLiteral("6а")});

    // Read for a board of 6 slots and the reference's 3 classes; the fourth class's fields are
    // dropped.
    const Result<DayFileBuffer> buffer = readOldDayFile(path, 6, reference);
    ASSERT_TRUE(buffer.ok()) << buffer.message().toStdString();

    const QStringList names{QStringLiteral("5а"), QStringLiteral("5б"), QStringLiteral("6а")};
    // The " " fields of class 3 read as empty, and slots 3–6, absent from the file, are empty too.
    const QList<QStringList> subjects{{QStringLiteral("Алгебра"), QStringLiteral("Физика"), QString()},
                                      {QStringLiteral("Русский язык"), QString(), QStringLiteral("ИЗО")}};
    const QList<QStringList> rooms{{QStringLiteral("101"), QStringLiteral("102"), QString()},
                                   {QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203")}};
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(buffer->className(c), names.at(c - 1));
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(buffer->subject(i, c), i <= 2 ? subjects.at(i - 1).at(c - 1) : QString()) << i << " " << c;
            EXPECT_EQ(buffer->room(i, c), i <= 2 ? rooms.at(i - 1).at(c - 1) : QString()) << i << " " << c;
        }
    }
    // The memo line comes through and converts to its single line.
    EXPECT_EQ(memoLinesFromFileLine(buffer->memoLine()), QStringList{QStringLiteral("Экскурсия 5а")});
    EXPECT_EQ(readBytes(path), before);
}

TEST_F(OldImportDayFile, MoreSlotsThanTheBoardReadsRoomsFromTheirOwnBlock)
{
    QStringList lines;
    // Eight subject lines on a board of 6: the room block starts after the eighth subject line, so
    // room i is still "i1" and "i2", not a subject line.
    for (int i = 1; i <= 8; ++i)
        lines << QStringLiteral("%1|Урок %1а|Урок %1б|").arg(i);
    for (int i = 1; i <= 8; ++i)
        lines << QString::number(i) + QStringLiteral("1|") + QString::number(i) + QStringLiteral("2|");
    lines << QStringLiteral("Дежурит 5б") << kEnd;
    const QString path = folder.file(QStringLiteral("r_data/03.09.2024.ini"));
    writeWindows1251(path, lines);
    const ReferenceData reference = classes({QStringLiteral("5а"), QStringLiteral("5б")});

    const Result<DayFileBuffer> buffer = readOldDayFile(path, 6, reference);
    ASSERT_TRUE(buffer.ok()) << buffer.message().toStdString();
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(buffer->subject(i, 1), QStringLiteral("Урок %1а").arg(i));
        EXPECT_EQ(buffer->subject(i, 2), QStringLiteral("Урок %1б").arg(i));
        EXPECT_EQ(buffer->room(i, 1), QString::number(i) + QLatin1Char('1'));
        EXPECT_EQ(buffer->room(i, 2), QString::number(i) + QLatin1Char('2'));
    }
    // The memo line follows the room block.
    EXPECT_EQ(buffer->memoLine(), QStringLiteral("Дежурит 5б"));
}

TEST_F(OldImportDayFile, FewerClassesAndSlotsThanTheBoardLeaveTheRestEmpty)
{
    const QString path = folder.file(QStringLiteral("r_data/04.09.2024.ini"));
    // One subject line whose leading field "x" is not a number and is skipped all the same, one
    // room line, an empty memo line and the marker.
    writeWindows1251(path, {QStringLiteral("x|Алгебра|"), QStringLiteral("12|"), QString(), kEnd});
    const ReferenceData reference = classes({QStringLiteral("5а"), QStringLiteral("5б"), QStringLiteral("6а")});

    const Result<DayFileBuffer> buffer = readOldDayFile(path, 7, reference);
    ASSERT_TRUE(buffer.ok()) << buffer.message().toStdString();
    // The buffer takes the board's 7 slots and all 3 reference classes, not the file's single slot
    // and class.
    EXPECT_EQ(buffer->lessonSlots(), 7);
    EXPECT_EQ(buffer->visibleClasses(), 3);
    EXPECT_EQ(buffer->className(3), QStringLiteral("6а"));
    EXPECT_EQ(buffer->subject(1, 1), QStringLiteral("Алгебра"));
    EXPECT_EQ(buffer->room(1, 1), QStringLiteral("12"));
    EXPECT_EQ(buffer->subject(1, 2), QString());
    EXPECT_EQ(buffer->subject(2, 1), QString());
    EXPECT_EQ(buffer->memoLine(), QString());
}

// After a refused import, or in a damaged database, the class list may be empty or hold one name
// twice: the file cannot be read then, and stays as it is.
TEST_F(OldImportDayFile, WithoutADistinctClassListIsRefusedAndTheFileKept)
{
    const QString path = folder.file(QStringLiteral("r_data/06.09.2024.ini"));
    writeWindows1251(path, {QStringLiteral("1|Алгебра|Физика|"), QStringLiteral("12|14|"), QString(), kEnd});
    const QByteArray before = readBytes(path);
    // Both an empty class list and one holding a name twice are refused.
    for (const QStringList &names : {QStringList(), QStringList{QStringLiteral("5а"), QStringLiteral("5а")}}) {
        SCOPED_TRACE(names.join(QLatin1Char(',')).toStdString());
        const Result<DayFileBuffer> buffer = readOldDayFile(path, 6, classes(names));
        ASSERT_FALSE(buffer.ok());
        // The refusal names the file and mentions the class list; the file keeps its bytes.
        EXPECT_TRUE(buffer.message().contains(QStringLiteral("06.09.2024.ini"))) << buffer.message().toStdString();
        EXPECT_TRUE(buffer.message().contains(QStringLiteral("класс"))) << buffer.message().toStdString();
        EXPECT_EQ(readBytes(path), before);
    }
}

struct NotAnOldDayFile {
    const char *name;
    QByteArray bytes;
};

class OldImportNotADayFile : public OldImportDayFile, public ::testing::WithParamInterface<NotAnOldDayFile> {};

TEST_P(OldImportNotADayFile, IsRefusedAndLeftByteForByte)
{
    const QString path = folder.file(QStringLiteral("r_data/05.09.2024.ini"));
    writeBytes(path, GetParam().bytes);
    const Result<DayFileBuffer> read = readOldDayFile(path, 6, classes({QStringLiteral("5а")}));
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(hasCyrillic(read.message())) << read.message().toStdString();
    // A refused file is left byte for byte as it was.
    EXPECT_EQ(readBytes(path), GetParam().bytes);
}

// The cases are no closing marker, a file in the "ver.2.0" layout with "#"-separated fields, the
// marker first, an empty file and NUL bytes; each is refused.
INSTANTIATE_TEST_SUITE_P(
    OldImport, OldImportNotADayFile,
    ::testing::Values(NotAnOldDayFile{"NoEnd", QByteArray("1|a|\r\n12|\r\n\r\n")},
                      NotAnOldDayFile{"VersionTwoFile", QByteArray("ver.2.0\r\n1#1#\r\n5\xE0#\r\n#\r\n#\r\n\r\n")},
                      NotAnOldDayFile{"EndFirst", QByteArray("~end~\r\n")},
                      NotAnOldDayFile{"Empty", QByteArray()},
                      NotAnOldDayFile{"Binary", QByteArray("1|a|\r\n\0\0\0~end~\r\n", 16)}),
    [](const ::testing::TestParamInfo<NotAnOldDayFile> &info) { return std::string(info.param.name); });

// ---- the one-time import at start-up ----

class OldImportAtStartup : public ::testing::Test {
protected:
    void writeOldFiles()
    {
        writeWindows1251(folder.file(QStringLiteral("setting.ini")),
                         settingFile({QStringLiteral("101"), QStringLiteral("102")}, {QStringLiteral("Физкультура")},
                                     numberedWith(10, QStringLiteral("7"))));
        writeWindows1251(folder.file(QStringLiteral("nagruz.ini")), goodLoad());
        writeWindows1251(folder.file(QStringLiteral("setka/Понедельник.ini")),
                         gridFile(7, {QStringLiteral("Алгебра"), QStringLiteral("Физкультура")}, QStringLiteral("Пн")));
    }

    static QStringList goodLoad()
    {
        // Class names " 5 А" style become "5а" and "6б" after the import.
        return {QStringLiteral("5 А|6 Б|"), QStringLiteral("Иванова А.Б.|Алгебра;|Алгебра;|"),
                QStringLiteral("Петров В.Г.|Физкультура;|Физкультура;|"), kEnd};
    }

    // Shared checks after a successful start-up import: no warnings, the classes, teachers, rooms
    // and locked subject, 7 slots with a filled slot 7, and the import flag set.
    void expectImported(const SchoolData &school)
    {
        EXPECT_TRUE(school.warnings.isEmpty()) << school.warnings.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(column(school.reference.classTable, 1), (QStringList{QStringLiteral("5а"), QStringLiteral("6б")}));
        EXPECT_EQ(school.reference.teacherCount(), 2);
        EXPECT_EQ(school.reference.roomNames, (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
        EXPECT_EQ(column(school.blockedSubjects, 1), QStringList{QStringLiteral("Физкультура")});
        EXPECT_EQ(school.counters.lessonSlots, 7);
        EXPECT_EQ(school.grid.day(1).subjects.cell(1, 1), QStringLiteral("Алгебра"));
        EXPECT_EQ(school.grid.day(1).subjects.cell(7, 2), QStringLiteral("Пн 7-2"));
        EXPECT_EQ(school.grid.day(1).rooms.cell(7, 2), QStringLiteral("72"));
        // set_1 position 1 holds "1" once the one-time import has run and "0" while it is still
        // due; oldDataImported reads the same flag.
        EXPECT_EQ(school.db->readValue(QStringLiteral("set_1"), QStringLiteral("Setting"), ReadAs::Text, QStringLiteral("1")),
                  QStringLiteral("1"));
        EXPECT_TRUE(SettingsStore(*school.db).load().oldDataImported);
    }

    TempFolder folder;
};

TEST_F(OldImportAtStartup, ImportsEveryOldFileOnceIntoAFreshDatabase)
{
    writeOldFiles();
    {
        Result<SchoolData> school = loadSchool(folder.path());
        ASSERT_TRUE(school.ok()) << school.message().toStdString();
        expectImported(*school);
    }
    // The files stay; a second start does not import them again.
    ASSERT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("nagruz.ini"))));
    // A changed load file with three classes; the second start must ignore it, so the same checks
    // as the first start pass.
    writeWindows1251(folder.file(QStringLiteral("nagruz.ini")),
                     {QStringLiteral("5А|6Б|7В|"), QStringLiteral("Новый Н.Н.|Химия;|||"), kEnd});
    Result<SchoolData> again = loadSchool(folder.path());
    ASSERT_TRUE(again.ok()) << again.message().toStdString();
    expectImported(*again);
}

TEST_F(OldImportAtStartup, WithoutOldFilesNothingIsImportedAndTheFlagIsSetAnyway)
{
    // Without old files the start succeeds with no warnings and no data.
    Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    EXPECT_TRUE(school->warnings.isEmpty());
    EXPECT_EQ(school->reference.classCount(), 0);
    EXPECT_TRUE(school->reference.roomNames.isEmpty());
    // The flag is "1" even though nothing was imported.
    EXPECT_EQ(school->db->readValue(QStringLiteral("set_1"), QStringLiteral("Setting"), ReadAs::Text, QStringLiteral("1")),
              QStringLiteral("1"));
}

struct DamagedStartupFile {
    const char *name;
    QString file;
    QStringList lines;
};

class OldImportAtStartupDamaged : public OldImportAtStartup, public ::testing::WithParamInterface<DamagedStartupFile> {};

TEST_P(OldImportAtStartupDamaged, LeavesNoPartOfTheImportAndTriesAgainNextTime)
{
    writeOldFiles();
    const QString damagedPath = folder.file(GetParam().file);
    // The good bytes are kept so the file can be restored for the retry.
    const QByteArray good = readBytes(damagedPath);
    writeWindows1251(damagedPath, GetParam().lines);
    {
        Result<SchoolData> school = loadSchool(folder.path());
        ASSERT_TRUE(school.ok()) << school.message().toStdString();
        // One warning, naming the damaged file and saying that nothing was brought over from the
        // earlier version.
        ASSERT_EQ(school->warnings.size(), 1);
        const QString warning = school->warnings.first();
        EXPECT_TRUE(hasCyrillic(warning)) << warning.toStdString();
        EXPECT_TRUE(warning.contains(QFileInfo(damagedPath).fileName())) << warning.toStdString();
        EXPECT_TRUE(warning.contains(QStringLiteral("Из файлов прежней версии ничего не перенесено")))
            << warning.toStdString();
        EXPECT_EQ(school->reference.classCount(), 0);
        EXPECT_EQ(school->reference.teacherCount(), 0);
        EXPECT_TRUE(school->reference.roomNames.isEmpty());
        EXPECT_EQ(school->blockedSubjects.rowCount(), 0);
        EXPECT_EQ(school->counters.lessonSlots, 8);  // a new database's number, not the file's 7
        EXPECT_EQ(school->db->readValue(QStringLiteral("set_1"), QStringLiteral("Setting"), ReadAs::Text, QStringLiteral("1")),
                  QStringLiteral("0"));
        EXPECT_EQ(school->db->readValue(QStringLiteral("set_2"), QStringLiteral("Setting"), ReadAs::Text, QStringLiteral("3")),
                  QStringLiteral("8"));
    }
    {
        // Opened on its own, the database holds nothing of the import either.
        Result<std::unique_ptr<Database>> db = Database::open(folder.file(QStringLiteral("data.bcs")));
        ASSERT_TRUE(db.ok()) << db.message().toStdString();
        EXPECT_TRUE(rooms(**db).isEmpty());
        EXPECT_TRUE(lockedSubjects(**db).isEmpty());
        // Monday's subject table still holds the 8 records of a new database.
        EXPECT_EQ(gridRecords(**db, gridSubjectTable(1)), 8);
    }

    // With the good file back, the next start imports everything, as after a first clean start.
    writeBytes(damagedPath, good);
    Result<SchoolData> fixed = loadSchool(folder.path());
    ASSERT_TRUE(fixed.ok()) << fixed.message().toStdString();
    expectImported(*fixed);
}

// The cases are a teacher line with more fields than there are classes, settings lacking the
// second list's marker, an empty Monday grid file, and more classes than the timetable holds. Each
// one undoes the whole start-up import.
INSTANTIATE_TEST_SUITE_P(
    OldImport, OldImportAtStartupDamaged,
    ::testing::Values(
        DamagedStartupFile{"LoadFile", QStringLiteral("nagruz.ini"),
                           {QStringLiteral("5 А|6 Б|"), QStringLiteral("Иванова А.Б.|Алгебра;|Алгебра;|Алгебра;|"), kEnd}},
        DamagedStartupFile{"SettingsFile", QStringLiteral("setting.ini"),
                           {QStringLiteral("101"), kEnd, QStringLiteral("Физкультура")}},
        DamagedStartupFile{"GridFile", QStringLiteral("setka/Понедельник.ini"), {}},
        DamagedStartupFile{"LoadFileWithMoreClassesThanTheTimetableHolds", QStringLiteral("nagruz.ini"),
                           {classLine(100000), QStringLiteral("Иванова А.Б.|Алгебра;|"), kEnd}}),
    [](const ::testing::TestParamInfo<DamagedStartupFile> &info) { return std::string(info.param.name); });

}  // namespace
