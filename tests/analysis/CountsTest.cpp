/*
 * Tests the counting functions of analysis/Counts on small boards: lessons of one teacher in a
 * day, the sorted teacher table, a subject's count over the weekday grids, the last occupied slot
 * of each shift and the list of lessons lacking a teacher. Boards are written as text with one
 * line per slot and one ';'-separated cell per class. In a cell, the text before the first '|' is
 * the subject and the text after the second '|' lists the teachers, separated by commas. Each test
 * puts its board on the shared f, calls one function and compares what it returns or writes into
 * f.panels.
 */
#include "BoardFixture.h"

#include "analysis/Counts.h"
#include "analysis/TeacherClashes.h"

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

class CountsTest : public ::testing::Test {
protected:
    // Four classes and six slots; the teacher rows give Иванов algebra and Петров physics in every
    // class.
    BoardFixture f{QStringLiteral("5а 5б 6а 6б"),
                   QStringLiteral("Иванов | 3 | Алгебра | Алгебра | Алгебра | Алгебра\n"
                                  "Петров | 5 | Физика  | Физика  | Физика  | Физика"),
                   6};
};

}  // namespace

TEST_F(CountsTest, LessonsOfTeacherInDayCountsEveryCellNamingTheTeacherOnce)
{
    // Иванов is named in four cells: all three of slot 1, including the subjectless one, and the
    // cell of slot 2 that names him twice but counts once. Иванова and Ан Иванов are different
    // names, so names are compared whole.
    f.setBoard(QStringLiteral("А||Иванов          ; Б||Петров, Иванов ; |12|Иванов ; В||Пак Ли\n"
                              "А||Иванов, Иванов  ; Б||Иванова        ; В||Ли      ; Г||Ли, Али\n"
                              "А||Ан Иванов       ;                   ;          ;"));
    const struct {
        QString teacher;
        int count;
    } cases[] = {
        {QStringLiteral("Иванов"), 4}, {QStringLiteral("Петров"), 1}, {QStringLiteral("Ли"), 2},
        {QStringLiteral("Пак Ли"), 1}, {QStringLiteral("Али"), 1},    {QStringLiteral("Иванова"), 1},
        {QStringLiteral("Ан Иванов"), 1}, {QStringLiteral("Сидоров"), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lessonsOfTeacherInDay(f.board, c.teacher), c.count) << c.teacher.toStdString();
}

TEST_F(CountsTest, TeacherCountsAreSortedByCharacterCode)
{
    // Each cell naming a teacher adds one: Яковлев and иванов get 2 each from slots 1 and 2, and
    // Абрамов gets 2 counting the subjectless cell of slot 2.
    f.setBoard(QStringLiteral("А||иванов          ; Б||Яковлев          ; В||Абрамов, Smith\n"
                              "А||Ёжиков          ; Б||Яковлев, иванов  ; |12|Абрамов\n"
                              "|14|Никитин        ;                     ;"));
    const QList<QPair<QString, int>> rows = teacherLessonCounts(f.board);
    // Latin before Cyrillic, Ё before А, capitals before small letters; a teacher only in
    // cells without subject is not listed, but such cells count for the others.
    const QList<QPair<QString, int>> expected{
        {QStringLiteral("Smith"), 1},  {QStringLiteral("Ёжиков"), 1}, {QStringLiteral("Абрамов"), 2},
        {QStringLiteral("Яковлев"), 2}, {QStringLiteral("иванов"), 2},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(CountsTest, NoTeacherOnTheBoardGivesNoRows)
{
    // The only teacher stands in a subjectless cell and the subject-only cell names nobody, so no
    // row is produced.
    f.setBoard(QStringLiteral("Алгебра ; |12|Иванов ;"));
    EXPECT_TRUE(teacherLessonCounts(f.board).isEmpty());
}

TEST_F(CountsTest, CountSubjectOverWeekdaysCountsTheSubjectOfTheClassOnEveryWeekday)
{
    // The first setGrid argument picks the weekday grid. In class 2, grid 1 has algebra in slots 1
    // and 3 and grid 4 in slot 2, while grid 7's algebra is in class 4.
    f.setGrid(1, QStringLiteral("; Алгебра ; Алгебра ;\n;;;\n; Алгебра ;;"));
    f.setGrid(4, QStringLiteral(";;;\n; Алгебра ;;"));
    f.setGrid(6, QStringLiteral(";;;\n; Физика ;;"));
    f.setGrid(7, QStringLiteral(";;;\n;;;\n;;;\n;;;\n;;;\n;;; Алгебра"));
    // The subject is counted in class 2 of each of the seven grids, with grid n stored at index n
    // - 1. That gives 2 at index 0 and 1 at index 3, and a callout on slot 3, class 2 with the
    // total 2 + 1 = 3.
    countSubjectOverWeekdays(f.ctx, QStringLiteral("Алгебра"), 3, 2);
    EXPECT_EQ(f.panels.weekdayCounts, (std::array<int, 7>{2, 0, 0, 1, 0, 0, 0}));
    ASSERT_TRUE(f.panels.calloutCell.has_value());
    EXPECT_EQ(*f.panels.calloutCell, (CellPos{3, 2}));
    EXPECT_EQ(f.panels.calloutTotal, 3);

    // An empty subject, or one with no lesson in the class on any day, zeroes every count and
    // removes the callout.
    countSubjectOverWeekdays(f.ctx, QString(), 3, 2);
    EXPECT_EQ(f.panels.weekdayCounts, (std::array<int, 7>{}));
    EXPECT_FALSE(f.panels.calloutCell.has_value());

    countSubjectOverWeekdays(f.ctx, QStringLiteral("Химия"), 1, 2);
    EXPECT_EQ(f.panels.weekdayCounts, (std::array<int, 7>{}));
    EXPECT_FALSE(f.panels.calloutCell.has_value());
}

TEST_F(CountsTest, UpdateShiftEndsOnAnEmptyBoardIsZero)
{
    // Stale ends and an active second shift are set first, to show that an empty board still
    // resets both ends to 0.
    f.panels.firstShiftEnd = 5;
    f.panels.secondShiftEnd = 5;
    f.options.secondShift = true;
    f.counters.firstShiftClasses = 2;
    f.counters.heldBackSlots = 2;
    updateShiftEnds(f.ctx);
    EXPECT_EQ(f.panels.firstShiftEnd, 0);
    EXPECT_EQ(f.panels.secondShiftEnd, 0);
}

TEST_F(CountsTest, UpdateShiftEndsGivesTheLastOccupiedSlotOfEachShift)
{
    // Classes 1-2 first shift, 3-4 second shift starting after slot 2.
    f.setBoard(QStringLiteral("А ;   ; Б ;\n"
                              "  ;   ;   ;\n"
                              "  ; А ;   ;\n"
                              "  ;   ;   ; В\n"
                              "  ;   ; Г ;\n"
                              "  ;   ;   ;"));
    // The last occupied slots are 1 for class 1, 3 for class 2, 5 for class 3 and 4 for class 4. x
    // is the number of first-shift classes and y the slots the second shift is held back; the
    // second end is the highest last slot among the later classes minus y.
    const struct {
        bool secondShift;
        int x, y;
        int first, second;
    } cases[] = {
        {true, 2, 2, 3, 3},   // 5 - 2
        {true, 3, 2, 5, 2},   // class 3 belongs to the first shift: slot 5; class 4: 4 - 2
        {true, 2, 4, 3, 1},   // second shift after slot 4: only slot 5 counts
        {true, 2, 5, 3, 0},   // nothing after slot 5 in classes 3-4
        {true, 0, 2, 5, 0},   // no first-shift boundary: every class is first shift
        {false, 2, 2, 5, -1}, // without the second shift the second box is left alone
    };
    for (const auto &c : cases) {
        f.options.secondShift = c.secondShift;
        f.counters.firstShiftClasses = c.x;
        f.counters.heldBackSlots = c.y;
        // Reset to -1 on every round so the case without a second shift can prove the value is
        // left untouched.
        f.panels.secondShiftEnd = -1;
        updateShiftEnds(f.ctx);
        EXPECT_EQ(f.panels.firstShiftEnd, c.first) << c.secondShift << " " << c.x << " " << c.y;
        EXPECT_EQ(f.panels.secondShiftEnd, c.second) << c.secondShift << " " << c.x << " " << c.y;
    }
}

TEST_F(CountsTest, ListLessonsWithoutTeacherListsTheLessonsWithoutTeacherClassByClass)
{
    // After FillMissing only Химия, Музыка and Пение still lack a teacher, since the teacher rows
    // give none for them. The subjectless cell of 6А is not a lesson and is not listed.
    f.setBoard(QStringLiteral("Химия   ; Алгебра ; Пение   ;\n"
                              "Алгебра ; Физика  ;         ;\n"
                              "Музыка  ;         ; |12|    ;"));
    markTeachers(f.ctx, QString(), TeacherLists::FillMissing);
    // Each class with such lessons yields one string: its name, then each subject, every part
    // ending in '\r'. 5Б, whose lessons all have teachers, yields none.
    listLessonsWithoutTeacher(f.ctx);
    // Headers are shown in capitals.
    EXPECT_EQ(f.panels.missingTeachers, (QStringList{QStringLiteral("5А\rХимия\rМузыка\r"), QStringLiteral("6А\rПение\r")}));
    EXPECT_TRUE(f.panels.warningBlinking);

    // Once those two lessons have teachers and Пение's subject is cleared, the rebuilt list is
    // empty and the warning stops blinking.
    f.board.setTeachers(1, 1, QStringLiteral("Сидоров"));
    f.board.setTeachers(3, 1, QStringLiteral("Нулев"));
    f.board.setSubject(1, 3, QString());
    listLessonsWithoutTeacher(f.ctx);
    EXPECT_TRUE(f.panels.missingTeachers.isEmpty());
    EXPECT_FALSE(f.panels.warningBlinking);
}
