#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace timetable {

// Weekday numbering of the grid: 1 = Monday .. 7 = Sunday.
inline constexpr int kWeekdays = 7;

// Weekday names after "на", lower case, in the accusative ("понедельник", "среду", ...).
const QStringList &weekdayAccusativeSundayFirst();
// Weekday names, nominative, capitalised, Sunday first.
const QStringList &weekdayNominativeSundayFirst();
// Weekday names, nominative, capitalised, Monday first (grid tabs and weekday look-up).
const QStringList &weekdayNominativeMondayFirst();
// Month names in the genitive, January first.
const QStringList &monthGenitive();

// The nominative weekday name of a date ("Среда").
QString weekdayName(const QDate &date);
// The accusative weekday name of a date, lower case ("среду").
QString weekdayAccusative(const QDate &date);
// The Monday-first name of weekday n (1..7); empty outside.
QString gridWeekdayName(int n);
// The date in words: "1 сентября 2024 года".
QString dateInWords(const QDate &date);
// The weekday number of a Monday-first name; a text that is no weekday name gives 7.
int weekdayOfName(const QString &name);
// The grid weekday (1 = Monday) of a date.
int weekdayNumber(const QDate &date);

}  // namespace timetable
