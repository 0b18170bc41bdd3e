#pragma once

#include "CompactWeek.h"
#include "ShiftWindows.h"

#include "model/TeacherAvailability.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace timetable {

// What the week's arrangement starts from: the lessons of the used weekdays, the windows of the
// classes (one set of limits for every weekday), the slots each teacher name cannot teach in and
// the class names the messages use.
struct WeekProblem {
    CompactWeek week;
    ArrangementLimits limits;
    QStringList classNames;  // [classColumn - 1]

    // [name][day][slot]: 1 when the name cannot teach then.
    std::vector<std::uint8_t> unavailable;

    bool available(std::int32_t name, int day, int slot) const
    {
        return unavailable.empty()
            || !unavailable[(std::size_t(name) * std::size_t(week.days()) + std::size_t(day)) * std::size_t(week.slots() + 1)
                            + std::size_t(slot)];
    }
    // Fills `unavailable` from the school's table for the names of the week's teacher lists.
    void takeAvailability(const TeacherAvailability &availability);

    QString className(int classColumn) const { return classNames.value(classColumn - 1, QString::number(classColumn)); }
};

}  // namespace timetable
