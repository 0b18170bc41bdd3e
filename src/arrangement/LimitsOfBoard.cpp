#include "LimitsOfBoard.h"

namespace timetable {

ArrangementLimits limitsOfBoard(const BoardContext &ctx)
{
    ArrangementLimits limits;
    limits.maxUr = ctx.counters.max_ur;
    limits.classes = ctx.board.classCount();
    limits.firstFreeOpening = ctx.panels.firstShiftFreeOpening;
    limits.firstLast = ctx.panels.firstShiftEnd;
    limits.secondFreeOpening = ctx.panels.secondShiftFreeOpening;
    limits.secondSlots = ctx.panels.secondShiftEnd;
    limits.secondShiftChecked = ctx.options.secondShift;
    limits.vtSmX = ctx.counters.vt_sm_x;
    limits.vtSmY = ctx.counters.vt_sm_y;
    limits.keepPairs = ctx.options.keepPairs;
    return limits;
}

}  // namespace timetable
