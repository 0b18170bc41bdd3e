/*
 * Holds fixed Russian weekday and month name lists as function-local statics and builds date texts
 * from them. The date functions turn Qt's Monday = 1 .. Sunday = 7 numbering into an index for the
 * Sunday-first lists, while the grid look-ups use the Monday-first list with weekdays 1..7.
 * Invalid dates and weekday numbers outside 1..7 give empty text.
 */
#include "NameTables.h"

namespace timetable {

const QStringList &weekdayAccusativeSundayFirst()
{
    static const QStringList names{
        QStringLiteral("воскресенье"), QStringLiteral("понедельник"), QStringLiteral("вторник"),
        QStringLiteral("среду"),       QStringLiteral("четверг"),     QStringLiteral("пятницу"),
        QStringLiteral("субботу")};
    return names;
}

const QStringList &weekdayNominativeSundayFirst()
{
    static const QStringList names{
        QStringLiteral("Воскресенье"), QStringLiteral("Понедельник"), QStringLiteral("Вторник"),
        QStringLiteral("Среда"),       QStringLiteral("Четверг"),     QStringLiteral("Пятница"),
        QStringLiteral("Суббота")};
    return names;
}

const QStringList &weekdayNominativeMondayFirst()
{
    static const QStringList names{
        QStringLiteral("Понедельник"), QStringLiteral("Вторник"),  QStringLiteral("Среда"),
        QStringLiteral("Четверг"),     QStringLiteral("Пятница"),  QStringLiteral("Суббота"),
        QStringLiteral("Воскресенье")};
    return names;
}

const QStringList &monthGenitive()
{
    static const QStringList names{
        QStringLiteral("января"), QStringLiteral("февраля"), QStringLiteral("марта"),
        QStringLiteral("апреля"), QStringLiteral("мая"),     QStringLiteral("июня"),
        QStringLiteral("июля"),   QStringLiteral("августа"), QStringLiteral("сентября"),
        QStringLiteral("октября"), QStringLiteral("ноября"), QStringLiteral("декабря")};
    return names;
}

// The remainder maps Sunday's 7 to 0 and leaves Monday..Saturday as 1..6, matching the
// Sunday-first lists: a Wednesday (3) picks index 3, "Среда".
static int sundayFirstIndex(const QDate &date)
{
    return date.dayOfWeek() % 7;  // Qt: Monday = 1 .. Sunday = 7
}

QString weekdayName(const QDate &date)
{
    // The validity test matters because an invalid date's dayOfWeek is 0, which is a usable index
    // and would name Sunday.
    return date.isValid() ? weekdayNominativeSundayFirst().at(sundayFirstIndex(date)) : QString();
}

QString weekdayAccusative(const QDate &date)
{
    return date.isValid() ? weekdayAccusativeSundayFirst().at(sundayFirstIndex(date)) : QString();
}

QString gridWeekdayName(int n)
{
    // n - 1 turns the grid's 1-based weekday into the Monday-first index; 0 or 8 fail the range
    // test and give empty text.
    return n >= 1 && n <= kWeekdays ? weekdayNominativeMondayFirst().at(n - 1) : QString();
}

QString dateInWords(const QDate &date)
{
    if (!date.isValid())
        return {};
    // Month 1..12 indexes the January-first list as month - 1: 15 March 2025 gives "15 марта 2025
    // года".
    return QString::number(date.day()) + QLatin1Char(' ') + monthGenitive().at(date.month() - 1)
        + QLatin1Char(' ') + QString::number(date.year()) + QStringLiteral(" года");
}

int weekdayOfName(const QString &name)
{
    const qsizetype index = weekdayNominativeMondayFirst().indexOf(name);
    // Index 0 ("Понедельник") gives 1. Matching is exact and case-sensitive, so lower-case or
    // accusative forms such as "среду" also fall back to kWeekdays.
    return index >= 0 ? int(index) + 1 : kWeekdays;
}

int weekdayNumber(const QDate &date)
{
    // Qt's numbering already matches the grid's, so nothing is converted; an invalid date gives 0,
    // outside 1..7.
    return date.dayOfWeek();
}

}  // namespace timetable
