#pragma once

#include "Database.h"
#include "ProgramFolder.h"

#include "model/Counters.h"
#include "model/ReferenceData.h"
#include "model/Settings.h"
#include "model/WeekGrid.h"

#include <memory>
#include <optional>

namespace timetable {

// Everything start-up reads from the program folder.
struct SchoolData {
    std::unique_ptr<Database> db;
    QString programFolder;
    Settings settings;
    TimetableCounters counters;
    ReferenceData reference;
    StringTable blockedSubjects;  // [i][0] id, [i][1] subject, ascending by subject
    WeekGrid grid;
    // Problems start-up got past, for the user: an old-version file that could not be taken.
    QStringList warnings;
    // Why the files of the previous version were not imported; the import is tried again at
    // the next start. Also in warnings.
    std::optional<QString> refusedImport;
    // The program folder's lock, held by the editor or the command that opened the school for
    // as long as the school is open.
    std::unique_ptr<ProgramFolderLock> folderLock;
};

// The data part of start-up in its order: folders, the database file (created with the
// whole schema when there is none), the one-time import of old-version files, the options,
// teachers, classes and the load, the weekly grid. A database that cannot be used is refused
// with a message and left untouched.
Result<SchoolData> loadSchool(const QString &programFolder);

}  // namespace timetable
