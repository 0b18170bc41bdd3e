#pragma once

#include "analysis/TeacherLookup.h"
#include "model/ReferenceData.h"
#include "model/WeekGrid.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace timetable {

// One lesson of a week with everything the personal timetables show of it.
struct WeekLesson {
    int weekday = 1;      // 1 = Monday
    int slot = 1;
    int classColumn = 1;  // from 1
    QString subject;
    QString room;
    QString teachers;     // the teacher list, names joined by ", "
};

// The lessons of a week and what they are shown against.
struct WeekOfLessons {
    std::vector<int> weekdays;  // the weekdays with at least one lesson, ascending
    int slots = 0;
    QStringList classNames;     // [classColumn - 1]
    std::vector<WeekLesson> lessons;
};

// The weekly grid's lessons, each with the teachers the load gives it (as the board's lists).
WeekOfLessons gridWeekLessons(const WeekGrid &grid, const ReferenceData &reference, TeacherLookup &lookup,
                              const QStringList &classNames, int slots);

// A week as it is printed: the used weekdays across, the lesson slots down, a few lines a cell.
class WeekTable {
public:
    WeekTable(QString title, std::vector<int> weekdays, int slots);

    const QString &title() const { return m_title; }  // the class, the teacher or the room
    const std::vector<int> &weekdays() const { return m_weekdays; }
    int slots() const { return m_slots; }
    // Day is an index into weekdays(); slots count from 1.
    const QStringList &cell(int slot, int day) const { return m_cells[index(slot, day)]; }
    QStringList &cell(int slot, int day) { return m_cells[index(slot, day)]; }
    // A slot the teacher is free in.
    bool shaded(int slot, int day) const { return m_shaded[index(slot, day)]; }
    void shade(int slot, int day) { m_shaded[index(slot, day)] = true; }

private:
    std::size_t index(int slot, int day) const { return std::size_t(slot - 1) * m_weekdays.size() + std::size_t(day); }

    QString m_title;
    std::vector<int> m_weekdays;
    int m_slots = 0;
    std::vector<QStringList> m_cells;
    std::vector<bool> m_shaded;
};

// Each class's week, in class order: each lesson's subject, room and teachers.
std::vector<WeekTable> classWeekTables(const WeekOfLessons &week);
// Each teacher's week, by name, for every name of a lesson's teacher list: each lesson's class,
// subject and room; the slots the teacher is free are shaded.
std::vector<WeekTable> teacherWeekTables(const WeekOfLessons &week, const TeacherAvailability &availability);
// Each room's week, in room order ("Кабинет 12", a named room as it is): each lesson's class,
// subject and teachers; a lesson of two rooms (12/14) stands in both.
std::vector<WeekTable> roomWeekTables(const WeekOfLessons &week);

}  // namespace timetable
