#pragma once

#include "BoardContext.h"

#include <functional>

namespace timetable {

// A weekday button of the grid page: the board goes into the weekday being left, the chosen
// weekday comes onto the board and is recomputed (room clashes are not).
void switchGridWeekday(BoardContext &ctx, int weekday);

// The board part of opening the grid page: the shown weekday onto the board, recomputed.
void showGridWeekday(BoardContext &ctx);

// The shown weekday recomputed after its lessons changed on the board and in the grid at once
// (the week arranged, the week put back): as when it is shown, room clashes included.
void recomputeShownWeekday(BoardContext &ctx);

// The tab "Сетка": from the timetable page asks first; switchPage performs the page switch
// (reloading what the page needs) before the weekday is shown. Returns false when declined.
bool askAndOpenGridPage(BoardContext &ctx, const std::function<void()> &switchPage);

}  // namespace timetable
