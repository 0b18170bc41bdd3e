#pragma once

#include "model/Result.h"

#include <QString>

class QSettings;

namespace timetable {

// The places a start looks at for the school's folder.
struct FolderPlaces {
    QString given;  // "--folder"; empty when not given
    QString currentDirectory;
    QString documents;  // the user's documents folder
};

// The school's folder a start opens, and what the window says about it once it is up (empty
// when the folder is the one the user asked for or used before).
struct StartFolder {
    QString path;
    QString notice;
};

// The folder of a start, in this order: the given one (made when missing); the current
// directory when it holds a school's database; the folder used last time while it exists;
// "Расписание" in the documents folder, made when missing. A folder that cannot be made is
// refused with the reason, and nothing of it is left half-made.
Result<StartFolder> chooseStartFolder(const FolderPlaces &places, const QSettings &memory);

// Keeps the school's folder for the next start.
void rememberSchoolFolder(QSettings &memory, const QString &folder);

}  // namespace timetable
