/*
 * Turns the school's availability table into a flat table indexed by the week's own name ids, day
 * positions and slots, so available() answers with one lookup.
 */
#include "WeekProblem.h"

namespace timetable {

void WeekProblem::takeAvailability(const TeacherAvailability &availability)
{
    unavailable.clear();
    // An empty source leaves the table empty, and available() reads that as every name being free
    // at every slot.
    if (availability.isEmpty())
        return;
    const CompactTexts &texts = week.texts();
    // Slot 0 is allocated but never set, which keeps slots 1-based. For example, 5 days and 7
    // slots give 40 entries per name.
    const std::size_t perName = std::size_t(week.days()) * std::size_t(week.slots() + 1);
    unavailable.assign(std::size_t(texts.nameCount()) * perName, 0);
    for (std::int32_t name = 0; name < texts.nameCount(); ++name) {
        for (const TeacherAvailability::Slot &taken : availability.unavailableSlots(texts.nameText(name))) {
            for (int d = 0; d < week.days(); ++d) {
                // Taken slots on weekdays outside the week, or outside slots 1..slots, are
                // dropped.
                if (week.weekdays()[std::size_t(d)] == taken.weekday && taken.slot >= 1 && taken.slot <= week.slots())
                    unavailable[std::size_t(name) * perName + std::size_t(d) * std::size_t(week.slots() + 1) + std::size_t(taken.slot)] = 1;
            }
        }
    }
}

}  // namespace timetable
