#pragma once

#include "model/ReferenceData.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace timetable {

// What may stand in a cell that comes from a file: a subject or a room no longer than one can
// type into a cell (kLongestTypedSubject, kLongestTypedRoom), unless it is a name from the
// school's lists, which the pick lists put into cells whole. Why the cell breaks that, for a
// message; nothing when it keeps it.
std::optional<QString> overlongCellProblem(const QString &subject, const QString &room, const ReferenceData &reference);

// The same for the lines of a day memo (kLongestMemoLine).
std::optional<QString> overlongMemoProblem(const QStringList &memoLines);

}  // namespace timetable
