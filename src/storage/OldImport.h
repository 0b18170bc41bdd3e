#pragma once

#include "Database.h"
#include "SecretProtector.h"

#include "model/ReferenceData.h"

namespace timetable {

// Import of the text files of the previous version. Each import runs in one transaction: a
// damaged file leaves nothing of itself in the database.

// "setting.ini": rooms, locked subjects and the options. When the file changes the number of
// lesson slots, the grid records of every weekday follow. A server password that cannot be
// sealed is left out and a warning added: the rest is imported.
Status importOldSettings(Database &db, const QString &path, QStringList &warnings,
                         const SecretProtector &protector = SecretProtector());

// "nagruz.ini" in its plain form: classes and the teaching load. Reloads the teachers and
// classes of `reference` and empties the subject index.
Status importOldLoad(Database &db, const QString &path, ReferenceData &reference);

// "setka/<weekday>.ini" for every weekday whose file exists, for lessonSlots lesson slots.
Status importOldGrid(Database &db, const QString &programFolder, int lessonSlots, const ReferenceData &reference);

// Rewrites an old day file in place as a "ver.2.0" file for the current classes and lessonSlots
// slots. A file that is not an old day file is refused and left as it is.
Status convertOldDayFile(const QString &path, int lessonSlots, const ReferenceData &reference);

}  // namespace timetable
