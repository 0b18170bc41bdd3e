/*
 * Tests the saved-week reader: weekAround maps any date to its Monday–Sunday pair, weekPeriodText
 * words that range, and savedWeekLessons reads the day files of one week from a folder into class
 * columns. The helpers write Windows-1251 day files with saveDay or raw lines, then flatten the
 * resulting WeekLesson list into text with shown so whole expected tables can be compared at once.
 */
#include "ExportSamples.h"
#include "TestFiles.h"

#include "model/DateText.h"
#include "output/SavedWeek.h"
#include "storage/DayFile.h"

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

// 2024-09-02 is a Monday, so addDays(n) gives weekday n+1 of that week and addDays(-1) or
// addDays(7) fall just outside it.
const QDate kMonday(2024, 9, 2);

struct WeekCase {
    QDate date;
    QDate monday;
    QDate sunday;
};

// GoogleTest calls this overload to print a WeekCase, so a failing parameter is reported by its
// date rather than as raw bytes.
void PrintTo(const WeekCase &c, std::ostream *out)
{
    *out << dateText(c.date).toStdString();
}

class WeekAround : public ::testing::TestWithParam<WeekCase> {};

TEST_P(WeekAround, RunsFromMondayToSunday)
{
    const WeekCase &c = GetParam();
    EXPECT_EQ(weekAround(c.date), qMakePair(c.monday, c.sunday));
}

// The cases cover the Monday and Sunday edges themselves, a Sunday that belongs to the previous
// week (1 Sep → 26 Aug–1 Sep), and a Tuesday whose week crosses into the next year (31 Dec 2024 →
// 30 Dec–5 Jan).
INSTANTIATE_TEST_SUITE_P(SavedWeek, WeekAround,
                         ::testing::Values(WeekCase{kMonday, kMonday, QDate(2024, 9, 8)},
                                           WeekCase{QDate(2024, 9, 4), kMonday, QDate(2024, 9, 8)},
                                           WeekCase{QDate(2024, 9, 8), kMonday, QDate(2024, 9, 8)},
                                           WeekCase{QDate(2024, 9, 1), QDate(2024, 8, 26), QDate(2024, 9, 1)},
                                           WeekCase{QDate(2024, 12, 31), QDate(2024, 12, 30), QDate(2025, 1, 5)}));

TEST(SavedWeek, ThePeriodNamesTheWeeksMondayAndSunday)
{
    EXPECT_EQ(weekPeriodText(QDate(2024, 9, 4)), QStringLiteral("Неделя с 02.09.2024 по 08.09.2024"));
    // 29 Dec 2024 is a Sunday, so it ends its own week rather than starting the next.
    EXPECT_EQ(weekPeriodText(QDate(2024, 12, 29)), QStringLiteral("Неделя с 23.12.2024 по 29.12.2024"));
}

// The outer list of subjects and rooms is the lesson slot and the inner list follows classNames,
// so subjects[1][2] is the third class's second lesson.
void saveDay(const TempFolder &folder, const QDate &date, const QStringList &classNames,
             const QList<QStringList> &subjects, const QList<QStringList> &rooms)
{
    DayFileContent content;
    content.classNames = classNames;
    content.subjects = subjects;
    content.rooms = rooms;
    writeWindows1251(folder.file(dayFileName(date)), dayFileLines(content));
}

ReferenceData school()
{
    return twoClassSchool(QStringLiteral("5а"), QStringLiteral("9Б"));
}

// An empty room or teacher leaves two spaces between separators, as in "Алгебра |  | Иванов".
QStringList shown(const std::vector<WeekLesson> &lessons)
{
    QStringList lines;
    for (const WeekLesson &l : lessons) {
        lines << QStringList{QString::number(l.weekday), QString::number(l.slot), QString::number(l.classColumn),
                             l.subject, l.room, l.teachers}
                     .join(QStringLiteral(" | "));
    }
    return lines;
}

TEST(SavedWeek, ReadsTheSavedDaysOfTheWeekIntoTheClassColumnsWithTheLoadsTeachers)
{
    TempFolder folder;
    saveDay(folder, kMonday.addDays(-1), {"5а"}, {{"Музыка"}}, {{"1"}});  // the week before
    // 7В is not among the requested headers, so its lessons are dropped; the lowercase 5а in the
    // file still lands in the 5А header's column 1.
    saveDay(folder, kMonday, {"5а", "7В", "9Б"}, {{"Алгебра", "Музыка", "Физика"}, {"", "Музыка", "Алгебра"}},
            {{"12", "7", "14"}, {"", "", ""}});
    // A file whose content cannot be read is expected to be listed in refused, and Tuesday then
    // also drops out of weekdays.
    writeWindows1251(folder.file(dayFileName(kMonday.addDays(1))), {"ver.2.0", "x#y#"});
    saveDay(folder, kMonday.addDays(2), {"9Б"}, {{""}, {""}, {"Химия"}, {""}, {"Физика"}},
            {{""}, {""}, {"31"}, {""}, {"51"}});
    // Pipe-separated lines in the form "slot|class1|class2|", then room lines, then "~end~"; the
    // blank " " cell in slot 2 yields no lesson for the second class.
    writeWindows1251(folder.file(dayFileName(kMonday.addDays(4))),
                     {"1|Алгебра|Физика|", "2|Химия| |", "101|102|", "201|202|", "", "~end~"});
    saveDay(folder, kMonday.addDays(7), {"5а"}, {{"Музыка"}}, {{"1"}});  // the week after

    TeacherLookup lookup;
    // Thursday is passed in to show that any day of the week selects the whole Monday–Sunday
    // range; 4 limits the lesson slots read from each day.
    const SavedWeek week = savedWeekLessons(folder.path(), kMonday.addDays(3), school(), lookup, {"5А", "9Б"}, 4, true);

    EXPECT_EQ(week.refused, QList<QDate>{kMonday.addDays(1)});
    EXPECT_EQ(week.lessons.weekdays, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(week.lessons.slots, 4);
    EXPECT_EQ(week.lessons.classNames, (QStringList{"5А", "9Б"}));
    EXPECT_EQ(shown(week.lessons.lessons), (QStringList{
                                               "1 | 1 | 1 | Алгебра | 12 | Иванов",
                                               "1 | 1 | 2 | Физика | 14 | Петров",
                                               "1 | 2 | 2 | Алгебра |  | Иванов",
                                               "3 | 3 | 2 | Химия | 31 | ",  // no teacher in the load; slot 5 past the day
                                               "5 | 1 | 1 | Алгебра | 101 | Иванов",  // the old format, classes in order
                                               "5 | 1 | 2 | Физика | 102 | Петров",
                                               "5 | 2 | 1 | Химия | 201 | ",
                                           }));
    // Only the first two bytes are checked, enough to show the file still starts in its pipe
    // format after being read.
    EXPECT_EQ(readBytes(folder.file(dayFileName(kMonday.addDays(4)))).left(2), QByteArray("1|"))
        << "the old file is converted in memory only";
}

// An empty folder gives no lessons, no weekdays and nothing refused, rather than an error.
TEST(SavedWeek, AWeekWithoutSavedDaysHasNoLessons)
{
    TempFolder folder;
    TeacherLookup lookup;
    const SavedWeek week = savedWeekLessons(folder.path(), kMonday, school(), lookup, {"5А", "9Б"}, 6, true);
    EXPECT_TRUE(week.lessons.lessons.empty());
    EXPECT_TRUE(week.lessons.weekdays.empty());
    EXPECT_TRUE(week.refused.isEmpty());
}

}  // namespace
}  // namespace timetable::test
