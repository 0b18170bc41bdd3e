#pragma once

#include "board/Board.h"

#include <QString>

#include <optional>

namespace timetable {

// Why the board's timetable cannot be published, or nothing when it can. The table text ends
// every field with "$" and every row with "|", and the command ends at a line end, so none of
// those may stand in a class name or in the subject, room or teachers of slots 1..lastSlot.
// The first such character found, class by class and slot by slot, is named with its place:
// "В 5А, урок 7, стоит знак «$», который сервер не принимает".
std::optional<QString> publicationRefusal(const Board &board, int lastSlot);

}  // namespace timetable
