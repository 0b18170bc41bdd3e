#pragma once

#include "Database.h"

#include "model/ReferenceData.h"

namespace timetable {

// teacherTable and classTable from the database. Here, in the load and in the rooms, a name
// stored with a character no name may hold (NameCharacters.h) is shown with "?" in its place.
Status loadTeachersAndClasses(Database &db, ReferenceData &reference);

// Loads the teaching load, removes every LF from its entries, rebuilds the subject index,
// refills "SpisPredm" in the order of first occurrence and removes the locked subjects that
// no teacher teaches any more. All in one transaction.
Status loadTeachingLoad(Database &db, ReferenceData &reference);

// Empties the subject index and the table "SpisPredm".
Status clearSubjectIndex(Database &db, ReferenceData &reference);

// Room names in ascending name order (roomNames).
Result<QStringList> loadRooms(Database &db);

// The teacher, class and room names stored with characters no name may hold, as they are shown.
Result<QStringList> namesWithUnstorableCharacters(Database &db);

// Renames, in one transaction, every stored class whose name holds a character no class name
// may hold (! ` [ ] # " *) to the name acceptableClassName gives it. Returns the renamings
// ("«5#а» — «5-а»), none when every name keeps the rule.
Result<QStringList> renameClassesWithForbiddenCharacters(Database &db);

// Locked subjects in ascending name order: [i][0] id, [i][1] subject.
Result<StringTable> loadBlockedSubjects(Database &db);

// Everything above, in the order of start-up: teachers, classes, the load, rooms; then the
// teachers' free days and lessons.
Result<ReferenceData> loadReferenceData(Database &db);

}  // namespace timetable
