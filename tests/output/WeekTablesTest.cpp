/*
 * Checks how a week of lessons is turned into per-class, per-teacher and per-room week tables, and
 * how such a week is read out of an edited week grid. sampleWeek builds the week by hand and feeds
 * classWeekTables, teacherWeekTables and roomWeekTables. titles flattens their titles so that
 * table order can be compared in one assertion. Cells are read as cell(slot, dayIndex), where
 * dayIndex is a position in the week's weekdays list, not the weekday number.
 */
#include "ExportSamples.h"

#include "output/WeekTables.h"

#include <gtest/gtest.h>

using namespace timetable;

namespace {

// Monday and Wednesday of two classes, three slots.
WeekOfLessons sampleWeek()
{
    WeekOfLessons week;
    // Day index 0 is weekday 1 and day index 1 is weekday 3, so weekday 3 lessons are read back at
    // day index 1.
    week.weekdays = {1, 3};
    week.slots = 3;
    week.classNames = {QStringLiteral("5А"), QStringLiteral("5Б")};
    // Fields run weekday, slot, 1-based class column, subject, room, teachers. The joint room
    // "21/22" and the comma-joined teachers test splitting. The lesson with no teacher tests the
    // missing line. The two sport-hall lessons test room ordering.
    week.lessons = {
        {1, 1, 1, QStringLiteral("Алгебра"), QStringLiteral("12"), QStringLiteral("Иванов")},
        {1, 1, 2, QStringLiteral("Английский"), QStringLiteral("21/22"), QStringLiteral("Петров, Сидорова")},
        {3, 2, 1, QStringLiteral("Физика"), QStringLiteral("14"), QStringLiteral("Иванов")},
        {3, 2, 2, QStringLiteral("Химия"), QStringLiteral("12"), QStringLiteral("Кузнецов")},
        {3, 3, 2, QStringLiteral("Музыка"), QStringLiteral("9"), QString()},
        {1, 2, 1, QStringLiteral("Физкультура"), QStringLiteral("Спортзал 10"), QStringLiteral("Орлов")},
        {1, 3, 1, QStringLiteral("Физкультура"), QStringLiteral("Спортзал 2"), QStringLiteral("Орлов")},
    };
    return week;
}

// Gathers titles in table order so that the order of the tables is asserted as well as their
// names.
QStringList titles(const std::vector<WeekTable> &tables)
{
    QStringList t;
    for (const WeekTable &table : tables)
        t << table.title();
    return t;
}

}  // namespace

TEST(WeekTables, EachClassWeekShowsSubjectRoomAndTeachersInItsWeekdayAndSlot)
{
    const std::vector<WeekTable> tables = classWeekTables(sampleWeek());
    ASSERT_EQ(titles(tables), (QStringList{"5А", "5Б"}));
    const WeekTable &a = tables[0];
    EXPECT_EQ(a.weekdays(), (std::vector<int>{1, 3}));
    EXPECT_EQ(a.slots(), 3);
    // Slot 1 at day index 0, which is weekday 1, for class column 1. A class cell lists subject,
    // room and teachers.
    EXPECT_EQ(a.cell(1, 0), (QStringList{"Алгебра", "12", "Иванов"}));
    EXPECT_EQ(a.cell(2, 1), (QStringList{"Физика", "14", "Иванов"}));
    EXPECT_TRUE(a.cell(1, 1).isEmpty());
    // Slot 3 on weekday 3 belongs to class column 2, so the first class's cell stays empty.
    EXPECT_TRUE(a.cell(3, 1).isEmpty());
    EXPECT_EQ(a.cell(2, 0), (QStringList{"Физкультура", "Спортзал 10", "Орлов"}));
    EXPECT_EQ(tables[1].cell(3, 1), (QStringList{"Музыка", "9"}));  // no teacher, no empty line
}

TEST(WeekTables, EachTeacherOfAListHasTheLessonAndTheirFreeSlotsAreShaded)
{
    TeacherAvailability availability;
    // Marks the first teacher unavailable on weekday 3 in slot 3. That cell has no lesson, so only
    // the shading shows it.
    availability.setAvailable(QStringLiteral("Иванов"), 3, 3, false);
    const std::vector<WeekTable> tables = teacherWeekTables(sampleWeek(), availability);
    // Titles are sorted. The comma-joined lesson gives each of its two teachers a table. The
    // lesson without a teacher adds no table.
    ASSERT_EQ(titles(tables), (QStringList{"Иванов", "Кузнецов", "Орлов", "Петров", "Сидорова"}));
    EXPECT_EQ(tables[0].cell(1, 0), (QStringList{"5А", "Алгебра", "12"}));
    EXPECT_EQ(tables[0].cell(2, 1), (QStringList{"5А", "Физика", "14"}));
    EXPECT_TRUE(tables[0].shaded(3, 1));
    EXPECT_FALSE(tables[0].shaded(3, 0));
    EXPECT_FALSE(tables[1].shaded(3, 1));
    EXPECT_EQ(tables[3].cell(1, 0), (QStringList{"5Б", "Английский", "21/22"}));
    // Both teachers of the shared lesson get the same cell of class, subject and room.
    EXPECT_EQ(tables[4].cell(1, 0), tables[3].cell(1, 0));
}

TEST(WeekTables, EachRoomInNumberOrderHasTheLessonsHeldThere)
{
    const std::vector<WeekTable> tables = roomWeekTables(sampleWeek());
    // Plain room numbers get the "Кабинет" prefix and sort by number, so 9 comes before 12. The
    // sport halls keep their names and also sort numerically, 2 before 10. The joint room "21/22"
    // becomes two rooms.
    ASSERT_EQ(titles(tables), (QStringList{"Кабинет 9", "Кабинет 12", "Кабинет 14", "Кабинет 21", "Кабинет 22",
                                           "Спортзал 2", "Спортзал 10"}));
    EXPECT_EQ(tables[1].cell(1, 0), (QStringList{"5А", "Алгебра", "Иванов"}));
    EXPECT_EQ(tables[1].cell(2, 1), (QStringList{"5Б", "Химия", "Кузнецов"}));
    EXPECT_EQ(tables[3].cell(1, 0), (QStringList{"5Б", "Английский", "Петров, Сидорова"}));
    // Each room of the joint room holds the same lesson, listing class, subject and both teachers.
    EXPECT_EQ(tables[4].cell(1, 0), tables[3].cell(1, 0));
}

TEST(WeekTables, TheGridGivesItsUsedWeekdaysAndEachLessonsTeachersFromTheLoad)
{
    const ReferenceData reference = test::twoClassSchool(QStringLiteral("5А"), QStringLiteral("5Б"));
    WeekGrid grid;
    // Allocates days 1 to 4 with 3 slots each. Lessons go only on days 2 and 4, so days 1 and 3
    // must drop out of the weekdays.
    grid.resizeAll(4, 3);
    // setCell takes slot, then class column.
    grid.day(2).subjects.setCell(1, 1, QStringLiteral("Алгебра"));
    grid.day(2).rooms.setCell(1, 1, QStringLiteral("12"));
    grid.day(4).subjects.setCell(3, 2, QStringLiteral("Физика"));
    TeacherLookup lookup;
    // The last argument is the slot count. Teachers are not stored in the grid; the lookup finds
    // them from the sample school's load for each class and subject.
    const WeekOfLessons week = gridWeekLessons(grid, reference, lookup, {"5А", "5Б"}, 3);
    EXPECT_EQ(week.weekdays, (std::vector<int>{2, 4}));
    ASSERT_EQ(week.lessons.size(), 2u);
    EXPECT_EQ(week.lessons[0].teachers, QStringLiteral("Иванов"));
    EXPECT_EQ(week.lessons[0].room, QStringLiteral("12"));
    // The second lesson keeps its day, slot and class column from the grid, and its teacher again
    // comes from the load.
    EXPECT_EQ(week.lessons[1].weekday, 4);
    EXPECT_EQ(week.lessons[1].slot, 3);
    EXPECT_EQ(week.lessons[1].classColumn, 2);
    EXPECT_EQ(week.lessons[1].teachers, QStringLiteral("Петров"));
}
