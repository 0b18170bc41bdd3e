#pragma once

#include "UserDialog.h"

#include "model/DayFileBuffer.h"
#include "model/ReferenceData.h"
#include "storage/DayFile.h"

#include <QDate>

#include <optional>

namespace timetable {

// When as many of the school's classes are missing from the file as the file has classes the
// school lacks (typically one renamed class), offers each such file class, in order, for the
// missing class in the same place of the order. Returns the pairs (file class, board class) the
// user accepted and takes them out of `unknown`.
QList<QPair<int, int>> askForRenamedClasses(UserDialog &dialog, const QDate &date, const DayFileBuffer &buffer,
                                            const ReferenceData &reference, QList<int> &unknown);

// The messages of what a loaded day file holds that the board does not show: the lessons of the
// file classes `unknown` and, from the stored file's shape, the lessons after the board's last slot.
QStringList notShownOfDayFile(const QDate &date, const DayFileBuffer &buffer, const QList<int> &unknown,
                              const std::optional<StoredDayShape> &stored, int lessonSlots);

// What a save of `content` over the stored day file would drop.
struct DaySaveLoss {
    // Why the save writes less than the file: fewer classes or fewer slots with lessons.
    QStringList cuts;
    // The stored file has classes or lessons the save does not write, so it is kept as a copy.
    bool keepPrevious = false;
};
DaySaveLoss lossOfDaySave(const QDate &date, const std::optional<StoredDayShape> &stored, const DayFileContent &content);

}  // namespace timetable
