#pragma once

#include "ShuffledDay.h"

// Small days for the arrangement's tests, written as text tables:
//
//   CompactTimetable t = compactDay(QStringLiteral("Алгебра|12|Иванов ; *Физкультура||Сидоров\n"
//                                                  "               ; Химия|14|Иванов"));
//
// A line per slot from slot 1, cells separated by ";", each "subject|room|teacher list" with
// missing parts empty and blanks around parts dropped. A subject that starts with "*" is a
// locked cell; "*" alone is a locked empty cell. Cells a line does not reach stay empty.

#include "arrangement/CompactTimetable.h"
#include "arrangement/ShiftWindows.h"
#include "board/Board.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <tuple>

namespace timetable::test {

// The table onto a board of the given size (0 = as many slots and classes as the table has).
void fillBoard(Board &board, const QString &table, int slots = 0, int classes = 0);
CompactTimetable compactDay(const QString &table, int slots = 0, int classes = 0);

// A day from its class columns, each a pattern of one character per slot from slot 1:
// "." an empty cell, "#" a locked empty cell, an upper-case letter a lesson, the same letter in
// lower case that lesson locked. The letter stands for a subject: А Алгебра, Б Биология,
// Г Геометрия, И История, Л Литература, Р Русский язык, Ф Физика, Х Химия. A lesson's room is
// "к" + its letter and its teacher "Учитель " + its letter.
CompactTimetable columnsDay(const QStringList &patterns);
// The pattern of class c; "!" marks a cell whose room or teacher is not that of its lesson.
QString pattern(const CompactTimetable &t, int c);
// A cell as "subject|room|teachers", "*" before a locked one.
QString cellText(const CompactTimetable &t, int slot, int c);

// Every cell's text, slot by slot: days made from different boards compare by their texts.
QStringList dayText(const CompactTimetable &t);

// Limits of a day without a second shift: the whole day open, no free opening slots.
ArrangementLimits wholeDay(const CompactTimetable &t);

// The lessons of class c (subject, room, teacher list), with how often each stands.
using Lesson = std::tuple<QString, QString, QString>;
std::map<Lesson, int> lessonsOf(const CompactTimetable &t, int c);


}  // namespace timetable::test
