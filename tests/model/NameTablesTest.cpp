/*
 * Tests the Russian name tables. weekdayName and weekdayAccusative name the weekday of a date, and
 * weekdayNumber counts Monday as 1 and Sunday as 7. gridWeekdayName and weekdayOfName convert
 * between a grid weekday number and its name. dateInWords writes the day, the genitive month, the
 * year and "года". An invalid date or a number outside 1 to 7 gives empty text.
 */
#include "model/NameTables.h"

#include <gtest/gtest.h>

using namespace timetable;

namespace {
// 1 September 2024 was a Sunday.
QDate sunday() { return QDate(2024, 9, 1); }
}  // namespace

TEST(NameTables, ListsHaveSevenWeekdaysAndTwelveMonths)
{
    EXPECT_EQ(weekdayAccusativeSundayFirst().size(), 7);
    EXPECT_EQ(weekdayNominativeSundayFirst().size(), 7);
    EXPECT_EQ(weekdayNominativeMondayFirst().size(), 7);
    EXPECT_EQ(monthGenitive().size(), 12);
}

TEST(Day, NamesTheWeekdayOfADate)
{
    const struct {
        int offset;  // days after a Sunday
        QString nominative;
        QString accusative;
        int number;
    } cases[] = {
        {0, QStringLiteral("Воскресенье"), QStringLiteral("воскресенье"), 7},
        {1, QStringLiteral("Понедельник"), QStringLiteral("понедельник"), 1},
        {2, QStringLiteral("Вторник"), QStringLiteral("вторник"), 2},
        {3, QStringLiteral("Среда"), QStringLiteral("среду"), 3},
        {4, QStringLiteral("Четверг"), QStringLiteral("четверг"), 4},
        {5, QStringLiteral("Пятница"), QStringLiteral("пятницу"), 5},
        {6, QStringLiteral("Суббота"), QStringLiteral("субботу"), 6},
    };
    for (const auto &c : cases) {
        // Adding 0 to 6 days to a known Sunday walks through the week once.
        const QDate date = sunday().addDays(c.offset);
        EXPECT_EQ(weekdayName(date), c.nominative) << c.offset;
        EXPECT_EQ(weekdayAccusative(date), c.accusative) << c.offset;
        EXPECT_EQ(weekdayNumber(date), c.number) << c.offset;
        // The grid's name for the number equals the date's nominative name, which ties the two
        // numberings together.
        EXPECT_EQ(gridWeekdayName(c.number), c.nominative) << c.number;
    }
}

TEST(Day, InvalidDateHasNoName)
{
    EXPECT_TRUE(weekdayName(QDate()).isEmpty());
    EXPECT_TRUE(weekdayAccusative(QDate()).isEmpty());
    EXPECT_TRUE(dateInWords(QDate()).isEmpty());
}

TEST(DaySet, OutsideOneToSevenIsEmpty)
{
    EXPECT_TRUE(gridWeekdayName(0).isEmpty());
    EXPECT_TRUE(gridWeekdayName(8).isEmpty());
    EXPECT_TRUE(gridWeekdayName(-1).isEmpty());
}

// Loading a date from the grid looks up the weekday by the name shown for the date.
TEST(weekdayOfName, FindsTheGridWeekdayOfEveryDateOverAYear)
{
    // The 366 days from 1 January 2024 cover that whole leap year.
    for (int i = 0; i < 366; ++i) {
        const QDate date = QDate(2024, 1, 1).addDays(i);
        EXPECT_EQ(weekdayOfName(weekdayName(date)), weekdayNumber(date)) << date.toString().toStdString();
    }
}

TEST(weekdayOfName, TextThatIsNoWeekdayNameGivesSunday)
{
    // Only exact nominative names match. Lower case, the accusative, an abbreviation, a leading
    // space and an English name all give 7, the same as a real Sunday.
    for (const QString &text : {QString(), QStringLiteral("среда"), QStringLiteral("Среду"),
                                QStringLiteral("Пн"), QStringLiteral(" Среда"), QStringLiteral("Monday")})
        EXPECT_EQ(weekdayOfName(text), 7) << text.toStdString();
    EXPECT_EQ(weekdayOfName(QStringLiteral("Понедельник")), 1);
    EXPECT_EQ(weekdayOfName(QStringLiteral("Суббота")), 6);
}

TEST(dateInWords, WritesTheDateInWords)
{
    // The day has no leading zero and the month is in the genitive.
    EXPECT_EQ(dateInWords(QDate(2024, 9, 1)), QStringLiteral("1 сентября 2024 года"));
    EXPECT_EQ(dateInWords(QDate(2025, 1, 31)), QStringLiteral("31 января 2025 года"));
    const QString months[] = {
        QStringLiteral("января"), QStringLiteral("февраля"), QStringLiteral("марта"),
        QStringLiteral("апреля"), QStringLiteral("мая"),     QStringLiteral("июня"),
        QStringLiteral("июля"),   QStringLiteral("августа"), QStringLiteral("сентября"),
        QStringLiteral("октября"), QStringLiteral("ноября"), QStringLiteral("декабря")};
    // Checks all twelve months on the same day.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(dateInWords(QDate(2023, m, 15)), QStringLiteral("15 ") + months[m - 1] + QStringLiteral(" 2023 года"));
}
