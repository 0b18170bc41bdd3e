/*
 * Works out from the limits the slots each class may use, where double lessons are held together,
 * and the last slot arranged.
 */
#include "ShiftWindows.h"

namespace timetable {

ShiftWindow shiftWindow(const ArrangementLimits &limits, int classColumn)
{
    // A second-shift class is moved down by the held-back slots: with 2 held back and 6
    // second-shift slots it uses slots 3 to 8.
    if (limits.secondShiftInForce() && classColumn > limits.firstShiftClasses)
        return {limits.heldBackSlots + 1, limits.secondSlots + limits.heldBackSlots, limits.secondFreeOpening, limits.heldBackSlots};
    return {1, limits.firstLast, limits.firstFreeOpening, 0};
}

ShiftWindow pairWindow(const ArrangementLimits &limits, int classColumn)
{
    if (limits.secondShiftChecked) {
        if (limits.firstShiftClasses <= 0)
            return {1, limits.secondSlots + limits.heldBackSlots, 0, 0};
        if (classColumn > limits.firstShiftClasses)
            return {limits.heldBackSlots + 1, limits.secondSlots + limits.heldBackSlots, 0, 0};
    }
    return {1, limits.firstLast, 0, 0};
}

int lastArrangedSlot(const ArrangementLimits &limits)
{
    return limits.secondShiftInForce() ? limits.secondSlots + limits.heldBackSlots : limits.firstLast;
}

}  // namespace timetable
