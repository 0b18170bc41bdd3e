#pragma once

#include "Database.h"
#include "SecretProtector.h"

#include "model/DayFileBuffer.h"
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
// classes of `reference` and empties the subject index. A file whose classes together with the
// school's own would be more than the timetable holds is refused before anything is written.
// A class name the class editor would refuse (one already taken, one with ! ` [ ] # " *) is
// stored as one it takes, and one warning lists those classes.
Status importOldLoad(Database &db, const QString &path, ReferenceData &reference, QStringList &warnings);

// Whether the classes of "nagruz.ini" together with the school's classesNow fit the timetable,
// checked before an import writes anything.
Status checkOldLoadFits(const QString &path, int classesNow);

// "setka/<weekday>.ini" for every weekday whose file exists, for lessonSlots lesson slots. A
// cell longer than a day file may hold (CellLimits.h) refuses the import as damage.
Status importOldGrid(Database &db, const QString &programFolder, int lessonSlots, const ReferenceData &reference);

// An old day file converted in memory for the current classes and lessonSlots slots; the file
// itself is never written here. Its columns are taken to be the school's classes in order, so
// without a class it is refused; so is a file that is not an old day file.
Result<DayFileBuffer> readOldDayFile(const QString &path, int lessonSlots, const ReferenceData &reference);

}  // namespace timetable
