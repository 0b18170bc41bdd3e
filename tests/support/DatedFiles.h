#pragma once

#include "TestFiles.h"

#include <QList>
#include <QString>

namespace timetable::test {

// A file of the program folder and whether deleting the old timetable files must keep it.
struct FileExpectation {
    QString path;  // relative to the program folder
    bool kept;
};

// Day files and documents around 1 September 2024, with files of other names, folders and
// extensions that only look dated: a clean-up before 1 September 2024 keeps what is marked kept.
const QList<FileExpectation> &filesAroundSeptemberFirst();

// Writes each file: ".ini" ones as a small day file, the others as the start of a document.
void makeFiles(const TempFolder &folder, const QList<FileExpectation> &files);
// Checks that each file is there exactly when it is to be kept.
void expectFiles(const TempFolder &folder, const QList<FileExpectation> &files);

}  // namespace timetable::test
