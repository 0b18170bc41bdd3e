#pragma once

#include "CompactTimetable.h"
#include "RandomSource.h"
#include "ShiftWindows.h"

#include <QString>

#include <array>

namespace timetable {

// The last three free-slot strings of a pass, written in turn into positions 0, 1, 2.
struct FreeSlotMemory {
    std::array<QString, 3> lastFreeSlots;
    int position = 0;
    bool allEqual() const { return lastFreeSlots[0] == lastFreeSlots[1] && lastFreeSlots[1] == lastFreeSlots[2]; }
    void remember(const QString &free)
    {
        lastFreeSlots[std::size_t(position)] = free;
        position = (position + 1) % 3;
    }
};

// Finds the slots in which some teacher name stands in two classes.
class SharedNames {
public:
    explicit SharedNames(const CompactTimetable &t);
    // True when a name of some cell's pair (and, with everyName, any name of its list)
    // stands in two classes of the slot.
    bool inSlot(int slot, bool everyName);

private:
    const CompactTimetable &m_table;
    std::vector<int> m_stamp;
    std::vector<int> m_column;
    int m_round = 0;
};

// True when class `classColumn` has one unbroken block of lessons in its shift window that starts
// early enough (locked slots at the top of the window allowed for).
bool classFitsWindow(const CompactTimetable &t, const ArrangementLimits &limits, int classColumn);
// True when no teacher stands in two classes of one slot up to lastArrangedSlot (names compared whole).
bool noTeacherClashes(const CompactTimetable &t, const ArrangementLimits &limits);
// The designations of the slots of class classColumn's window where the teachers of `teacherList`
// teach nobody and the class's cell is not locked; or, when there is none or the last three
// searches gave the same answer, one slot where they already teach.
QString freeSlotsFor(const CompactTimetable &t, const ArrangementLimits &limits, int classColumn, std::int32_t teacherList,
                 const FreeSlotMemory &memory, RandomSource &random);

// Class classColumn packed to the top of its window; locked cells stay.
void packClassUp(CompactTimetable &t, const ArrangementLimits &limits, int classColumn);
// Class classColumn packed to the bottom of its window, then up to its opening slot.
void packClassDown(CompactTimetable &t, const ArrangementLimits &limits, int classColumn);
// Every class that fails the class test packed to the top of its window.
void packFailingClassesUp(CompactTimetable &t, const ArrangementLimits &limits);

// Exchanges the teacher lists, rooms and subjects of cells (s, c) and (t, c).
void singleSwap(CompactTimetable &table, int s, int target, int c);
// Exchanges a lesson, or a double lesson kept together, as the pair rules allow.
void pairSwap(CompactTimetable &table, const ArrangementLimits &limits, int s, int target, int c);

// The total number of gap slots of all teachers: the score of a variant (lower is better).
int scoreOf(const CompactTimetable &t);

}  // namespace timetable
