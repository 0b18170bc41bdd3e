#include "ShiftWindows.h"

namespace timetable {

ShiftWindow shiftWindow(const ArrangementLimits &limits, int klass)
{
    if (limits.secondShiftInForce() && klass > limits.vtSmX)
        return {limits.vtSmY + 1, limits.secondSlots + limits.vtSmY, limits.secondFreeOpening, limits.vtSmY};
    return {1, limits.firstLast, limits.firstFreeOpening, 0};
}

ShiftWindow pairWindow(const ArrangementLimits &limits, int klass)
{
    if (limits.secondShiftChecked) {
        if (limits.vtSmX <= 0)
            return {1, limits.secondSlots + limits.vtSmY, 0, 0};
        if (klass > limits.vtSmX)
            return {limits.vtSmY + 1, limits.secondSlots + limits.vtSmY, 0, 0};
    }
    return {1, limits.firstLast, 0, 0};
}

int BotRigh(const ArrangementLimits &limits)
{
    return limits.secondShiftInForce() ? limits.secondSlots + limits.vtSmY : limits.firstLast;
}

}  // namespace timetable
