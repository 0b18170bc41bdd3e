#pragma once

// Weeks for the tests of the week's arrangement, built lesson by lesson or planted.

#include "arrangement/WeekProblem.h"

#include <QString>

#include <cstdint>
#include <map>
#include <tuple>

namespace timetable::test {

// A week of `days` weekdays from Monday, `slots` slots and `classes` classes named "1".."N", the
// whole day open to every class.
class WeekBuilder {
public:
    WeekBuilder(int days, int slots, int classes);
    WeekBuilder &lesson(int day, int slot, int classColumn, const QString &subject, const QString &room,
                        const QString &teachers, bool locked = false);
    WeekBuilder &lockedEmpty(int day, int slot, int classColumn);
    WeekProblem problem() const { return m_problem; }
    WeekProblem &edit() { return m_problem; }

private:
    WeekProblem m_problem;
};

// A week with no clash and every class's day as long as `slots`: in slot s of day d class c has
// the lesson of teacher (c + s + 2d) mod teachers (as many teachers as classes unless told, and
// then no teacher has a gap), each teacher with one subject and one room. With `shuffleSeed` each
// class's lessons are then shuffled over its cells of the week.
WeekProblem plantedWeek(int classes, int days, int slots, std::uint64_t shuffleSeed = 0, int teachers = 0);

// The lessons of a class over the week (subject, room, teacher list) and how often each stands.
using WeekLesson = std::tuple<QString, QString, QString>;
std::map<WeekLesson, int> lessonsOfClass(const CompactWeek &week, int classColumn);

}  // namespace timetable::test
