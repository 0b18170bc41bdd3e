#pragma once

#include "model/DayFileBuffer.h"
#include "model/ReferenceData.h"
#include "model/Result.h"

#include <QDate>
#include <QStringList>

namespace timetable {

// The first line of a day file of the current format.
inline constexpr const char *kDayFileVersion = "ver.2.0";

// What a day file stores: the class names in board order, the subject and room of every
// slot and class, and the lines of the day memo.
struct DayFileContent {
    QStringList classNames;
    QList<QStringList> subjects;  // [slot - 1][class - 1]
    QList<QStringList> rooms;     // [slot - 1][class - 1]
    QStringList memoLines;

    int slots() const { return int(subjects.size()); }
};

// The lines of a "ver.2.0" file. A subject that is exactly one blank is written empty.
QStringList dayFileLines(const DayFileContent &content);

// Writes the day file atomically in Windows-1251 with CR LF (the file part of saveDayFile),
// making its folder first where missing. A file there that does not start with "ver.2.0" (one
// of the old version), or any file there when the caller asks for it, is first kept beside it
// as "<name>.old-<today's date>".
enum class PreviousDayFile { KeepOnlyOldFormat, Keep };
Status writeDayFile(const QString &path, const DayFileContent &content,
                    PreviousDayFile previous = PreviousDayFile::KeepOnlyOldFormat);

// What a stored "ver.2.0" day file holds, to tell what a load does not show or a save would drop.
struct StoredDayShape {
    QStringList classNames;     // every class the file names, in its order
    int lastSlotWithLesson = 0;  // the last slot where some class has a subject or a room; 0 for none
};

// The shape of the day file at `path`; nothing when there is no file, it is of the old format or damaged
// (reading it for the board says why).
std::optional<StoredDayShape> readStoredDayShape(const QString &path);

// Reads a "ver.2.0" file into the buffer for a board of lessonSlots slots and visibleClasses classes
// A file that is not of this format, is damaged, declares no slots or no classes, or is shorter
// than it says is refused with a message; nothing is changed on disk.
Result<DayFileBuffer> readDayFile(const QString &path, int lessonSlots, int visibleClasses);

// The file part of loading a day: a "ver.2.0" file is read into the buffer, an old-format file
// is converted in memory for the current classes (the file is never written while reading).
// A cell longer than one can type (kLongestTypedSubject, kLongestTypedRoom) that is no name of
// the school's subjects or rooms is refused as damage, and so is a file of which no class is
// one of the school's. A "ver.2.0" file is read with every class it names (the buffer has at least
// the school's number of classes), and refused when the school has no class or two classes of one name.
Result<DayFileBuffer> readDayFileForBoard(const QString &path, int lessonSlots, const ReferenceData &reference);

// Pairs (file class, board class) of classes with the same name: every file class 1..visibleClasses
// with every class of classTable of that name, board classes counted from 1.
QList<QPair<int, int>> matchClassesByName(const DayFileBuffer &buffer, const StringTable &classTable);

// The file classes 1..visibleClasses with a name that no class of classTable has.
QList<int> fileClassesNotInSchool(const DayFileBuffer &buffer, const StringTable &classTable);

// Deletes the day files in r_data and the documents in raspisanie dated before `before`; the
// copy of an old-version day file that a save kept goes with the day files of its date.
// Names that are no date are kept. Returns how many files were deleted; a file in place of
// one of the two folders is refused with the folder's name.
Result<int> deleteOldTimetableFiles(const QString &programFolder, const QDate &before);

}  // namespace timetable
