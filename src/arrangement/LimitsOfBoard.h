#pragma once

#include "ShiftWindows.h"

#include "analysis/BoardContext.h"

namespace timetable {

// The arrangement's limits as the board's page shows them now.
ArrangementLimits limitsOfBoard(const BoardContext &ctx);

}  // namespace timetable
