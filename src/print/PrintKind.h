#pragma once

#include <QString>

#include <optional>

namespace timetable {

// What can be printed: the day, the grid, or the week of each class, teacher or room.
enum class PrintKind { Day, Grid, Classes, Teachers, Rooms };

// The personal weeks among them.
enum class WeekPrintKind { Classes, Teachers, Rooms };

// "Расписание дня", "Сетка", "Расписание классов", "Расписание учителей", "Занятость кабинетов":
// the choice's caption and the print job's name.
QString printKindName(PrintKind kind);
QString printKindName(WeekPrintKind kind);

// The week kind of a kind; nothing for the day and the grid.
std::optional<WeekPrintKind> weekPrintKind(PrintKind kind);
inline bool isWeekKind(PrintKind kind) { return weekPrintKind(kind).has_value(); }

}  // namespace timetable
