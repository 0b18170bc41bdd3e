/*
 * Tests availabilityWeekdays. An empty grid gives Monday to Friday, 1 to 5. Once the grid has a
 * lesson, only weekdays with a non-blank subject in the first lessonSlots slots count. A weekday
 * on which the given teacher was set with setAvailable(..., false) is added in either case, but
 * another teacher's such day is not.
 */
#include "model/AvailabilityWeekdays.h"

#include <gtest/gtest.h>

using namespace timetable;

namespace {

// A grid of two classes and three slots with a lesson at each (weekday, slot) given.
WeekGrid gridWithLessons(const QList<std::pair<int, int>> &lessons)
{
    // Lessons are written into class column 2 of each requested weekday and slot.
    WeekGrid grid;
    grid.resizeAll(4, 3);
    for (const auto &[weekday, slot] : lessons)
        grid.day(weekday).subjects.setCell(slot, 2, QStringLiteral("Алгебра"));
    return grid;
}

}  // namespace

TEST(AvailabilityWeekdays, TheWeekdaysWithLessonsAndThoseTheTeacherIsFreeOn)
{
    TeacherAvailability availability;
    availability.setAvailable(QStringLiteral("Иванова"), 7, 2, false);
    availability.setAvailable(QStringLiteral("Петров"), 6, 1, false);
    const struct {
        const char *what;
        QList<std::pair<int, int>> lessons;
        int lessonSlots;
        QString teacher;
        QList<int> expected;
    } cases[] = {
        {"an empty grid", {}, 3, QStringLiteral("Ли"), {1, 2, 3, 4, 5}},
        {"an empty grid, a free Sunday", {}, 3, QStringLiteral("Иванова"), {1, 2, 3, 4, 5, 7}},
        {"lessons on Tuesday and Saturday", {{2, 1}, {6, 3}}, 3, QStringLiteral("Ли"), {2, 6}},
        {"another teacher's free day is not shown", {{2, 1}}, 3, QStringLiteral("Иванова"), {2, 7}},
        {"a lesson after the last slot does not count", {{2, 1}, {4, 3}}, 2, QStringLiteral("Ли"), {2}},
    };
    // In the last case, slot 3 on Thursday lies beyond the 2 lesson slots, so only Tuesday
    // remains.
    for (const auto &c : cases)
        EXPECT_EQ(availabilityWeekdays(gridWithLessons(c.lessons), c.lessonSlots, availability, c.teacher), c.expected)
            << c.what;

    // A cell holding only a space counts as no lesson, so the grid is treated as empty and Monday
    // to Friday come back.
    WeekGrid blanks = gridWithLessons({});
    blanks.day(3).subjects.setCell(1, 1, QStringLiteral(" "));
    EXPECT_EQ(availabilityWeekdays(blanks, 3, availability, QStringLiteral("Ли")), (QList<int>{1, 2, 3, 4, 5}))
        << "a blank is no lesson";
}
