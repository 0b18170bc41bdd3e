/*
 * Exercises the reference-data loaders against a database built in a temporary folder. Classes and
 * teachers are added through addClass and addTeacher, and load entries are written straight into
 * the per-class columns named by class id plus _kl. loadTeachersAndClasses must run before
 * loadTeachingLoad, which reads the columns of the classes it finds in the ReferenceData. The load
 * is read with CR LF reduced to CR, the subject index and subject table are rebuilt from it on
 * each load, and locks on subjects nobody teaches are dropped. Rooms and locked subjects load
 * sorted by name, and loadSchool shows names a day file cannot hold with ? while the database
 * keeps them.
 */
#include "storage/ReferenceStore.h"

#include "storage/DayFile.h"
#include "storage/SchemaChanges.h"
#include "storage/SchoolLoader.h"

#include "TableColumns.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace timetable;
using timetable::test::columnValues;
using timetable::test::tablesWithClassColumns;
using timetable::test::TempFolder;

namespace {

const QString kLoadTable = QStringLiteral("Nagruzka");
const QString kSubjectTable = QStringLiteral("SpisPredm");
const QString kLockedSubjectTable = QStringLiteral("BlockPredm");

class ReferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh data.bcs; db owns the open database until it is reset or the
        // fixture ends.
        Result<std::unique_ptr<Database>> created = Database::create(folder.file(QStringLiteral("data.bcs")), 6);
        ASSERT_TRUE(created.ok()) << created.message().toStdString();
        db = std::move(*created);
    }

    QString addClassNamed(const QString &name)
    {
        const Result<QString> id = addClass(*db, name);
        EXPECT_TRUE(id.ok()) << id.message().toStdString();
        // An empty id stands for a failed addClass, which EXPECT_TRUE has already recorded.
        return id ? *id : QString();
    }
    // A teacher with one load entry per class, in class order.
    QString addTeacherWithLoad(const QString &name, const QStringList &entries)
    {
        ReferenceData r;
        // Class columns follow the classes present now, so they are reloaded before each teacher
        // is added.
        EXPECT_TRUE(loadTeachersAndClasses(*db, r).ok());
        const Result<QString> id = addTeacher(*db, name, r.classColumns());
        EXPECT_TRUE(id.ok());
        // Entry k goes into the column of the k-th class, so entries must not outnumber the
        // classes.
        for (int k = 0; k < entries.size(); ++k)
            EXPECT_TRUE(db->writeValue(kLoadTable, r.classColumn(k), *id, entries.at(k)).ok());
        return *id;
    }
    void setLoad(const QString &teacher, int classIndex, const QString &entry)
    {
        ReferenceData r;
        ASSERT_TRUE(loadTeachersAndClasses(*db, r).ok());
        ASSERT_TRUE(db->writeValue(kLoadTable, r.classColumn(classIndex), teacher, entry).ok());
    }
    void block(const QString &subject)
    {
        ASSERT_TRUE(db->insertRecord(kLockedSubjectTable, subject, QStringLiteral("nam")).ok());
    }
    ReferenceData load()
    {
        // Teachers and classes come first, since loadTeachingLoad reads the load columns of the
        // classes already in r.
        ReferenceData r;
        EXPECT_TRUE(loadTeachersAndClasses(*db, r).ok());
        const Status s = loadTeachingLoad(*db, r);
        EXPECT_TRUE(s.ok()) << s.message().toStdString();
        return r;
    }
    QStringList subjectTable() { return columnValues(*db->records(QStringLiteral("nam"), kSubjectTable), 1); }
    // loadBlockedSubjects returns the locked subjects sorted by name; column 1 holds the names.
    QStringList blockedTable() { return columnValues(*loadBlockedSubjects(*db), 1); }

    TempFolder folder;
    std::unique_ptr<Database> db;
};

}  // namespace

TEST_F(ReferenceStoreTest, TeachersAndClassesComeInIdOrder)
{
    addClassNamed(QStringLiteral("6Б"));
    addClassNamed(QStringLiteral("5А"));
    addTeacherWithLoad(QStringLiteral("Петров"), {});
    addTeacherWithLoad(QStringLiteral("Иванова"), {});
    ReferenceData r;
    ASSERT_TRUE(loadTeachersAndClasses(*db, r).ok());
    EXPECT_EQ(columnValues(r.classTable, 1), (QStringList{QStringLiteral("6Б"), QStringLiteral("5А")}));
    EXPECT_EQ(columnValues(r.teacherTable, 1), (QStringList{QStringLiteral("Петров"), QStringLiteral("Иванова")}));
    // Ids follow creation order, so 6Б, added first, owns column 1_kl.
    EXPECT_EQ(r.classColumns(), (QStringList{QStringLiteral("1_kl"), QStringLiteral("2_kl")}));
}

TEST_F(ReferenceStoreTest, LoadRemovesLineFeedsAndBuildsTheSubjectIndex)
{
    addClassNamed(QStringLiteral("5А"));
    addClassNamed(QStringLiteral("6Б"));
    const QString ivanova = addTeacherWithLoad(QStringLiteral("Иванова"),
                                               {QStringLiteral("Алгебра\r\nГеометрия\r\n"), QStringLiteral("Физика\r\n")});
    addTeacherWithLoad(QStringLiteral("Петров"), {QStringLiteral("Физика\rАлгебра\r"), QStringLiteral("Химия\r\nБиология")});

    const ReferenceData r = load();
    ASSERT_EQ(r.loadTable.rowCount(), 2);
    // A load row is id, name, colour 1, then one entry per class; every CR LF has become a lone
    // CR.
    EXPECT_EQ(r.loadTable.row(0), (QStringList{ivanova, QStringLiteral("Иванова"), QStringLiteral("1"),
                                                  QStringLiteral("Алгебра\rГеометрия\r"), QStringLiteral("Физика\r")}));
    EXPECT_EQ(r.loadEntry(1, 1), QStringLiteral("Химия\rБиология"));
    // Only items ended by CR count, so Биология after the last CR is left out. Subjects are listed
    // in first appearance, teacher by teacher and class by class: Алгебра, Геометрия, Физика from
    // Иванова, then Химия from Петров.
    const QStringList order{QStringLiteral("Алгебра"), QStringLiteral("Геометрия"), QStringLiteral("Физика"),
                            QStringLiteral("Химия")};
    EXPECT_EQ(r.subjectIndex.subjects, order);
    // Each subject keeps its teachers as names each followed by a comma; Алгебра is taught by
    // both.
    EXPECT_EQ(r.subjectIndex.teachers.at(0), QStringLiteral("Иванова,Петров,"));
    EXPECT_EQ(r.subjectIndex.teachers.at(3), QStringLiteral("Петров,"));
    // The subject table and the in-memory list hold the same subjects in the same order.
    EXPECT_EQ(subjectTable(), order);
    EXPECT_EQ(columnValues(r.subjectTable, 1), order);
    // The ids held in memory are those written to the table.
    EXPECT_EQ(columnValues(r.subjectTable, 0), columnValues(*db->records(QStringLiteral("nam"), kSubjectTable), 0));
}

TEST_F(ReferenceStoreTest, SubjectTableIsRefilledOnEveryLoad)
{
    addClassNamed(QStringLiteral("5А"));
    const QString teacher = addTeacherWithLoad(QStringLiteral("Иванова"), {QStringLiteral("Черчение\rАлгебра\r")});
    load();
    EXPECT_EQ(subjectTable(), (QStringList{QStringLiteral("Черчение"), QStringLiteral("Алгебра")}));

    // The table is rewritten, not added to: Черчение vanishes once no entry names it.
    setLoad(teacher, 0, QStringLiteral("Алгебра\rМузыка\r"));
    const ReferenceData r = load();
    EXPECT_EQ(subjectTable(), (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Музыка")}));
    EXPECT_EQ(r.subjectIndex.count, 2);

    // An empty entry leaves no subjects, and the table is emptied.
    setLoad(teacher, 0, QString());
    load();
    EXPECT_TRUE(subjectTable().isEmpty());
}

TEST_F(ReferenceStoreTest, LockedSubjectsNobodyTeachesAreRemoved)
{
    addClassNamed(QStringLiteral("5А"));
    const QString teacher = addTeacherWithLoad(QStringLiteral("Иванова"), {QStringLiteral("Химия\rФизкультура\r")});
    block(QStringLiteral("Химия"));
    block(QStringLiteral("Черчение"));
    block(QStringLiteral("Физкультура"));
    block(QStringLiteral("химия"));  // another subject: subjects are compared exactly

    load();
    // The locks on Черчение and on lower-case химия go because nobody teaches them; the rest come
    // back sorted.
    EXPECT_EQ(blockedTable(), (QStringList{QStringLiteral("Физкультура"), QStringLiteral("Химия")}));

    // The teacher stops teaching Физкультура: its lock goes at the next load.
    setLoad(teacher, 0, QStringLiteral("Химия\r"));
    load();
    EXPECT_EQ(blockedTable(), QStringList{QStringLiteral("Химия")});
}

TEST_F(ReferenceStoreTest, LoadWithoutClassesEmptiesSubjectsAndLocks)
{
    addTeacherWithLoad(QStringLiteral("Иванова"), {});
    block(QStringLiteral("Химия"));
    // A subject row stored beforehand must not survive a load with no classes.
    ASSERT_TRUE(db->insertRecord(kSubjectTable, QStringLiteral("Химия"), QStringLiteral("nam")).ok());
    const ReferenceData r = load();
    EXPECT_EQ(r.subjectIndex.count, 0);
    EXPECT_TRUE(subjectTable().isEmpty());
    EXPECT_TRUE(blockedTable().isEmpty());
    // The teacher still gets a load row, only with no class entries.
    EXPECT_EQ(r.loadTable.rowCount(), 1);
}

TEST_F(ReferenceStoreTest, LoadReadsTheColumnsOfTheRemainingClasses)
{
    addClassNamed(QStringLiteral("5А"));
    const QString removed = addClassNamed(QStringLiteral("6Б"));
    addClassNamed(QStringLiteral("7В"));
    addTeacherWithLoad(QStringLiteral("Иванова"),
                       {QStringLiteral("Алгебра\r"), QStringLiteral("Химия\r"), QStringLiteral("Физика\r")});
    // Removing the middle class leaves a gap in the ids, and its column with Химия goes with it.
    ASSERT_TRUE(removeClass(*db, removed).ok());
    const ReferenceData r = load();
    EXPECT_EQ(r.classColumns(), (QStringList{QStringLiteral("1_kl"), QStringLiteral("3_kl")}));
    // Class index 1 now reads column 3_kl, which holds Физика.
    EXPECT_EQ(r.loadEntry(0, 1), QStringLiteral("Физика\r"));
    EXPECT_EQ(r.subjectIndex.subjects, (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Физика")}));
}

TEST_F(ReferenceStoreTest, AFailedLoadChangesNothing)
{
    addClassNamed(QStringLiteral("5А"));
    addTeacherWithLoad(QStringLiteral("Иванова"), {QStringLiteral("Алгебра\r")});
    block(QStringLiteral("Черчение"));
    ReferenceData r = load();
    const QStringList subjectsBefore = subjectTable();

    // A class the database has no column for.
    r.classTable.appendRow({QStringLiteral("99"), QStringLiteral("9Я")});
    // The copy taken before the failing call is what r must still equal afterwards.
    const ReferenceData before = r;
    // Черчение's lock went at the first load; Пение is locked after it, so a failed load that
    // pruned locks would remove it.
    block(QStringLiteral("Пение"));
    EXPECT_FALSE(loadTeachingLoad(*db, r).ok());
    EXPECT_EQ(r.loadTable, before.loadTable);
    EXPECT_EQ(r.subjectIndex.subjects, before.subjectIndex.subjects);
    EXPECT_EQ(subjectTable(), subjectsBefore);
    // Пение stays, so the failed load removed no lock.
    EXPECT_EQ(blockedTable(), QStringList{QStringLiteral("Пение")});
}

TEST_F(ReferenceStoreTest, ClearingTheSubjectListEmptiesIndexAndTable)
{
    addClassNamed(QStringLiteral("5А"));
    addTeacherWithLoad(QStringLiteral("Иванова"), {QStringLiteral("Алгебра\rХимия\r")});
    ReferenceData r = load();
    ASSERT_EQ(r.subjectIndex.count, 2);
    // Clearing empties both the in-memory index and the stored table.
    ASSERT_TRUE(clearSubjectIndex(*db, r).ok());
    EXPECT_EQ(r.subjectIndex.count, 0);
    EXPECT_TRUE(r.subjectIndex.subjects.isEmpty());
    EXPECT_TRUE(r.subjectIndex.teachers.isEmpty());
    EXPECT_TRUE(subjectTable().isEmpty());
    // The load itself is untouched.
    EXPECT_EQ(r.loadEntry(0, 0), QStringLiteral("Алгебра\rХимия\r"));
}

TEST_F(ReferenceStoreTest, RoomsComeInAscendingNameOrder)
{
    // The duplicate 12 and the names beyond plain digits show how the order is formed.
    for (const QString &room : {QStringLiteral("31"), QStringLiteral("12"), QStringLiteral("Спортзал"),
                                QStringLiteral("101"), QStringLiteral("Актовый зал"), QStringLiteral("12")})
        ASSERT_TRUE(db->insertRecord(QStringLiteral("Kab"), room, QStringLiteral("kab")).ok());
    const Result<QStringList> rooms = loadRooms(*db);
    ASSERT_TRUE(rooms.ok());
    // Names are compared as strings, not numbers: 101 comes before 12 and 31, digits before
    // Cyrillic, and the duplicate stays.
    EXPECT_EQ(*rooms, (QStringList{QStringLiteral("101"), QStringLiteral("12"), QStringLiteral("12"),
                                   QStringLiteral("31"), QStringLiteral("Актовый зал"), QStringLiteral("Спортзал")}));

    ASSERT_TRUE(db->deleteRecords(QStringLiteral("Kab")).ok());
    // No rooms gives an empty list, not an error.
    EXPECT_TRUE(loadRooms(*db)->isEmpty());
}

TEST_F(ReferenceStoreTest, LockedSubjectsComeInAscendingNameOrder)
{
    for (const QString &subject : {QStringLiteral("Химия"), QStringLiteral("Алгебра"), QStringLiteral("Музыка")})
        block(subject);
    const Result<StringTable> blocked = loadBlockedSubjects(*db);
    ASSERT_TRUE(blocked.ok());
    EXPECT_EQ(columnValues(*blocked, 1),
              (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Музыка"), QStringLiteral("Химия")}));
    // Ids keep insertion order (Химия 1, Алгебра 2, Музыка 3) while rows follow the names.
    EXPECT_EQ(columnValues(*blocked, 0), (QStringList{"2", "3", "1"}));
}

TEST_F(ReferenceStoreTest, LoadReferenceDataReadsEverything)
{
    addClassNamed(QStringLiteral("5А"));
    addTeacherWithLoad(QStringLiteral("Иванова"), {QStringLiteral("Алгебра\r\n")});
    ASSERT_TRUE(db->insertRecord(QStringLiteral("Kab"), QStringLiteral("14"), QStringLiteral("kab")).ok());
    // loadReferenceData runs every load in one call, rooms included.
    const Result<ReferenceData> r = loadReferenceData(*db);
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_EQ(r->classCount(), 1);
    EXPECT_EQ(r->teacherCount(), 1);
    EXPECT_EQ(r->teacherTable.cell(0, 1), QStringLiteral("Иванова"));
    EXPECT_EQ(r->loadEntry(0, 0), QStringLiteral("Алгебра\r"));
    EXPECT_EQ(r->subjectIndex.subjects, QStringList{QStringLiteral("Алгебра")});
    EXPECT_EQ(r->roomNames, QStringList{QStringLiteral("14")});
    EXPECT_EQ(columnValues(r->subjectTable, 1), QStringList{QStringLiteral("Алгебра")});
}

// A database written before names were checked: a class name with LF split the class line of
// every day file saved from it. Its names are shown with "?" and said once; the database is
// left as it is, and the day files saved from it read back in place.
TEST_F(ReferenceStoreTest, NamesNoDayFileCanHoldAreShownReplacedAndSaidOnce)
{
    addClassNamed(QStringLiteral("5а"));
    addClassNamed(QStringLiteral("5б\n"));
    addClassNamed(QStringLiteral("6😀"));
    addTeacherWithLoad(QStringLiteral("Иванов\rИ.И."), {QStringLiteral("Алгебра\r"), QStringLiteral("Физика\r"),
                                                       QStringLiteral("Химия\r")});
    ASSERT_TRUE(db->insertRecord(QStringLiteral("Kab"), QStringLiteral("12\u202E"), QStringLiteral("kab")).ok());
    // The database is closed so that loadSchool can open the folder itself.
    db.reset();

    const Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    const ReferenceData &r = school->reference;
    // The LF and the emoji each become one ?, so 5б with LF shows as 5б? and 6 with the emoji as
    // 6?.
    EXPECT_EQ(columnValues(r.classTable, 1), (QStringList{QStringLiteral("5а"), QStringLiteral("5б?"), QStringLiteral("6?")}));
    EXPECT_EQ(columnValues(r.teacherTable, 1), QStringList{QStringLiteral("Иванов?И.И.")});
    EXPECT_EQ(r.loadTable.cell(0, 1), QStringLiteral("Иванов?И.И."));
    EXPECT_EQ(r.subjectIndex.teachers.value(0), QStringLiteral("Иванов?И.И.,"));
    // The control character after 12 is replaced in the same way.
    EXPECT_EQ(r.roomNames, QStringList{QStringLiteral("12?")});
    ASSERT_EQ(school->warnings.size(), 1) << school->warnings.join(QLatin1Char('\n')).toStdString();
    const QString &warning = school->warnings.first();
    // One warning lists every replaced name, teacher first, then classes, then rooms, and asks for
    // renaming.
    EXPECT_TRUE(warning.contains(QStringLiteral("Иванов?И.И., 5б?, 6?, 12?"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("Переименуйте"))) << warning.toStdString();
    // The stored name of the class with id 2 still ends in LF.
    EXPECT_EQ(school->db->readValue(QStringLiteral("klass"), QStringLiteral("Klass"), ReadAs::Text, QStringLiteral("2")),
              QStringLiteral("5б\n"));

    DayFileContent day;
    // The day file is written with the names as shown, and one row of subjects and rooms for the
    // three classes.
    for (int k = 0; k < r.classCount(); ++k)
        day.classNames << r.className(k);
    day.subjects = {{QStringLiteral("Алгебра"), QStringLiteral("Физика"), QStringLiteral("Химия")}};
    day.rooms = {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}};
    const QString path = folder.file(QStringLiteral("r_data/01.09.2025.ini"));
    ASSERT_TRUE(writeDayFile(path, day).ok());
    // Reading it back for the board against the same reference data must pair each of the three
    // classes with itself, counted from 1.
    const Result<DayFileBuffer> back = readDayFileForBoard(path, 1, r);
    ASSERT_TRUE(back.ok()) << back.message().toStdString();
    EXPECT_EQ(matchClassesByName(*back, r.classTable), (QList<QPair<int, int>>{{1, 1}, {2, 2}, {3, 3}}));
    // Slot 1 of class 2 holds the second subject, and slot 1 of class 3 the third room.
    EXPECT_EQ(back->subject(1, 2), QStringLiteral("Физика"));
    EXPECT_EQ(back->room(1, 3), QStringLiteral("3"));
}
