/*
 * Builds the arrangement's limits by copying the board's counters, panel values and options, one
 * field each.
 */
#include "LimitsOfBoard.h"

namespace timetable {

ArrangementLimits limitsOfBoard(const BoardContext &ctx)
{
    ArrangementLimits limits;
    limits.lessonSlots = ctx.counters.lessonSlots;
    limits.classes = ctx.board.classCount();
    limits.firstFreeOpening = ctx.panels.firstShiftFreeOpening;
    limits.firstLast = ctx.panels.firstShiftEnd;
    limits.secondFreeOpening = ctx.panels.secondShiftFreeOpening;
    limits.secondSlots = ctx.panels.secondShiftEnd;
    // Only the checkbox is copied; secondShiftInForce also needs first-shift classes and held-back
    // slots.
    limits.secondShiftChecked = ctx.options.secondShift;
    limits.firstShiftClasses = ctx.counters.firstShiftClasses;
    limits.heldBackSlots = ctx.counters.heldBackSlots;
    limits.keepPairs = ctx.options.keepPairs;
    return limits;
}

}  // namespace timetable
