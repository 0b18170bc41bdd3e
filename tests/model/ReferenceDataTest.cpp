/*
 * Tests ReferenceData. Class ids become "<id>_kl" column names, and classIndexByName finds the
 * first exact match. rebuildSubjectIndex reads each teacher's load entries for existing classes,
 * splits them at '\r', and lists every subject in order of first appearance with the
 * comma-terminated names of its teachers. removeLoadLineFeeds turns "\r\n" into '\r'. The school
 * helper builds class, teacher and load tables to match.
 */
#include "model/ReferenceData.h"

#include <gtest/gtest.h>

using namespace timetable;

namespace {

// Reference data with the given class ids and teachers; each teacher row is its name
// followed by one load entry per class.
ReferenceData school(const QStringList &classIds, const QList<QStringList> &teachers)
{
    // Class k is named "<k+5>А". Teacher n gets id n, and the load row is id, name, id and then
    // one entry per class, so class k's entry is column 3 + k.
    ReferenceData r;
    for (int k = 0; k < classIds.size(); ++k)
        r.classTable.appendRow({classIds.at(k), QStringLiteral("%1А").arg(k + 5)});
    int id = 1;
    for (const QStringList &t : teachers) {
        QStringList row{QString::number(id), t.at(0), QString::number(id)};
        row += t.mid(1);
        r.loadTable.appendRow(row);
        r.teacherTable.appendRow({QString::number(id), t.at(0)});
        ++id;
    }
    return r;
}

}  // namespace

TEST(ClassColumns, AreTheClassIdsWithTheirSuffix)
{
    const ReferenceData r = school({QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("5")}, {});
    // The columns keep the order of the class table, not a sorted order: "1", "12", "5".
    EXPECT_EQ(classColumnName(QStringLiteral("7")), QStringLiteral("7_kl"));
    EXPECT_EQ(r.classColumns(), (QStringList{QStringLiteral("1_kl"), QStringLiteral("12_kl"), QStringLiteral("5_kl")}));
    EXPECT_EQ(r.classCount(), 3);
}

TEST(ClassIndexByName, GivesTheFirstClassOfThatName)
{
    ReferenceData r;
    r.classTable.appendRow({QStringLiteral("3"), QStringLiteral("5А")});
    r.classTable.appendRow({QStringLiteral("4"), QStringLiteral("6Б")});
    r.classTable.appendRow({QStringLiteral("9"), QStringLiteral("6Б")});
    // "6Б" appears at rows 1 and 2 and gives 1. The match is case-sensitive, so "5а" misses, and
    // an empty name misses too.
    EXPECT_EQ(r.classIndexByName(QStringLiteral("6Б")), 1);
    EXPECT_EQ(r.classIndexByName(QStringLiteral("5А")), 0);
    EXPECT_EQ(r.classIndexByName(QStringLiteral("5а")), -1);
    EXPECT_EQ(r.classIndexByName(QString()), -1);
}

TEST(RebuildSubjectIndex, OrdersSubjectsByFirstOccurrenceTeacherByTeacherClassByClass)
{
    ReferenceData r = school({QStringLiteral("1"), QStringLiteral("2")},
                             {{QStringLiteral("Иванова"), QStringLiteral("Алгебра\rГеометрия\r"), QStringLiteral("Физика\r")},
                              {QStringLiteral("Петров"), QStringLiteral("Физика\rАлгебра\r"), QStringLiteral("Химия\r")},
                              {QStringLiteral("Сидоров"), QString(), QString()}});
    // Иванова brings Алгебра and Геометрия from class 1 and Физика from class 2. Петров adds only
    // Химия, and Сидоров's empty entries add nothing. Teachers are listed in the order the
    // teachers come.
    const QStringList order = r.rebuildSubjectIndex();
    const QStringList expected{QStringLiteral("Алгебра"), QStringLiteral("Геометрия"), QStringLiteral("Физика"),
                               QStringLiteral("Химия")};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(r.subjectIndex.subjects, expected);
    EXPECT_EQ(r.subjectIndex.count, 4);
    EXPECT_EQ(r.subjectIndex.teachers,
              (QStringList{QStringLiteral("Иванова,Петров,"), QStringLiteral("Иванова,"),
                           QStringLiteral("Иванова,Петров,"), QStringLiteral("Петров,")}));
}

TEST(RebuildSubjectIndex, ListsATeacherOncePerSubject)
{
    // In three classes, and twice in one entry.
    ReferenceData r = school({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                             {{QStringLiteral("Иванова"), QStringLiteral("Алгебра\rАлгебра\r"), QStringLiteral("Алгебра\r"),
                               QStringLiteral("Алгебра\r")}});
    // The same subject in three classes and twice in one entry still gives one subject with one
    // name.
    r.rebuildSubjectIndex();
    ASSERT_EQ(r.subjectIndex.count, 1);
    EXPECT_EQ(r.subjectIndex.teachers.at(0), QStringLiteral("Иванова,"));
}

TEST(RebuildSubjectIndex, ComparesWholeTeacherNames)
{
    // "Ли," occurs inside "Али,": both teachers must still be listed, in either order.
    for (const bool aliFirst : {true, false}) {
        // Running both orders checks that "Ли" is added even when "Али," is already listed and
        // contains "Ли,".
        const QString first = aliFirst ? QStringLiteral("Али") : QStringLiteral("Ли");
        const QString second = aliFirst ? QStringLiteral("Ли") : QStringLiteral("Али");
        ReferenceData r = school({QStringLiteral("1"), QStringLiteral("2")},
                                 {{first, QStringLiteral("Химия\r"), QString()},
                                  {second, QString(), QStringLiteral("Химия\r")}});
        r.rebuildSubjectIndex();
        ASSERT_EQ(r.subjectIndex.count, 1);
        EXPECT_EQ(r.subjectIndex.teachers.at(0), first + QStringLiteral(",") + second + QStringLiteral(","));
    }
}

TEST(RebuildSubjectIndex, SubjectsAreComparedExactly)
{
    ReferenceData r = school({QStringLiteral("1")},
                             {{QStringLiteral("Иванова"), QStringLiteral("Алгебра\rалгебра\rАлгебра \r")}});
    // Case and a trailing space make three different subjects, and indexOf gives each one's
    // position.
    r.rebuildSubjectIndex();
    EXPECT_EQ(r.subjectIndex.count, 3);
    EXPECT_EQ(r.subjectIndex.indexOf(QStringLiteral("алгебра")), 1);
    EXPECT_EQ(r.subjectIndex.indexOf(QStringLiteral("Алгебра ")), 2);
    EXPECT_EQ(r.subjectIndex.indexOf(QStringLiteral("Физика")), -1);
}

TEST(RebuildSubjectIndex, ReadsOnlyTheLoadOfExistingClasses)
{
    // Column 3 + 1 would be a second class, but there is only one.
    ReferenceData r = school({QStringLiteral("1")},
                             {{QStringLiteral("Иванова"), QStringLiteral("Алгебра\r"), QStringLiteral("Химия\r")}});
    // With one class, only column 3 is read and Химия in column 4 is ignored.
    EXPECT_EQ(r.rebuildSubjectIndex(), QStringList{QStringLiteral("Алгебра")});
}

TEST(RebuildSubjectIndex, StartsAfreshEveryTime)
{
    ReferenceData r = school({QStringLiteral("1")}, {{QStringLiteral("Иванова"), QStringLiteral("Алгебра\r")}});
    r.rebuildSubjectIndex();
    // A second rebuild does not append "Иванова," again. Emptying the only entry at row 0, column
    // 3 then leaves an empty index.
    r.rebuildSubjectIndex();
    EXPECT_EQ(r.subjectIndex.count, 1);
    EXPECT_EQ(r.subjectIndex.teachers, QStringList{QStringLiteral("Иванова,")});

    r.loadTable.setCell(0, 3, QString());
    EXPECT_TRUE(r.rebuildSubjectIndex().isEmpty());
    EXPECT_EQ(r.subjectIndex.count, 0);
    EXPECT_TRUE(r.subjectIndex.teachers.isEmpty());
}

TEST(RebuildSubjectIndex, NoClassesGiveNoSubjects)
{
    ReferenceData r = school({}, {{QStringLiteral("Иванова"), QStringLiteral("Алгебра\r")}});
    // Without classes no load column is read, even though the row holds an entry.
    EXPECT_TRUE(r.rebuildSubjectIndex().isEmpty());
    EXPECT_EQ(r.subjectIndex.count, 0);
}

TEST(RemoveLoadLineFeeds, LeavesOneCrAfterEachSubject)
{
    ReferenceData r = school({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                             {{QStringLiteral("Иванова"), QStringLiteral("Алгебра\r\nГеометрия"),
                               QStringLiteral("Алгебра\r\nГеометрия\r\n"), QStringLiteral("\r\n\r\nФизика\r\n")}});
    // Each "\r\n" loses its '\n', so "\r\n\r\nФизика\r\n" becomes "\r\rФизика\r", and the
    // teacher's name is left as it was.
    r.removeLoadLineFeeds();
    EXPECT_EQ(r.loadEntry(0, 0), QStringLiteral("Алгебра\rГеометрия"));
    EXPECT_EQ(r.loadEntry(0, 1), QStringLiteral("Алгебра\rГеометрия\r"));
    EXPECT_EQ(r.loadEntry(0, 2), QStringLiteral("\r\rФизика\r"));
    EXPECT_EQ(r.teacherName(0), QStringLiteral("Иванова"));

    // The first entry lacks its last line break, so Геометрия comes from the second class.
    r.rebuildSubjectIndex();
    // The empty pieces between consecutive '\r' add no subject.
    EXPECT_EQ(r.subjectIndex.subjects,
              (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Геометрия"), QStringLiteral("Физика")}));
}

TEST(SubjectIndex, AddTeacherReportsNewSubjects)
{
    SubjectIndex index;
    // addTeacher returns true only for a new subject. A second teacher is appended to that
    // subject, and a repeated teacher is not.
    EXPECT_TRUE(index.addTeacher(QStringLiteral("Химия"), QStringLiteral("Иванова")));
    EXPECT_FALSE(index.addTeacher(QStringLiteral("Химия"), QStringLiteral("Петров")));
    EXPECT_FALSE(index.addTeacher(QStringLiteral("Химия"), QStringLiteral("Иванова")));
    EXPECT_EQ(index.teachers, QStringList{QStringLiteral("Иванова,Петров,")});
    // clear() resets the count and the lookup alike.
    index.clear();
    EXPECT_EQ(index.count, 0);
    EXPECT_EQ(index.indexOf(QStringLiteral("Химия")), -1);
}
