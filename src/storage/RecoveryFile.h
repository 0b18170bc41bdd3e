#pragma once

#include "model/Result.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>

namespace timetable {

// The copy of a board with unsaved work that the editor keeps while it runs, so that a crash
// or a power cut costs no more than the last moments. It lives in "recovery" in the program
// folder, apart from the day files, so the clean-up of old files never touches it, and it is
// never taken for a day file.
struct RecoveryCopy {
    struct Cell {
        QString subject;
        QString room;
        QString teachers;
        bool locked = false;
        QString lockLabel;  // the text over the padlock
        bool operator==(const Cell &) const = default;
    };

    QDate date;           // the board's date
    QDateTime written;    // when the copy was made
    QStringList classNames;
    QList<QList<Cell>> cells;  // [slot - 1][class - 1]
    QList<bool> frozen;        // [slot - 1]
    QStringList memo;

    bool operator==(const RecoveryCopy &) const = default;
};

// "recovery", relative to the program folder.
QString recoveryFolderName();
// The copy of the board of `date` in the program folder.
QString recoveryFilePath(const QString &programFolder, const QDate &date);

// Writes the copy atomically: the whole new copy is in place, or the old one untouched.
Status writeRecoveryCopy(const QString &programFolder, const RecoveryCopy &copy);
// A copy that cannot be read or is damaged is refused with a message naming it.
Result<RecoveryCopy> readRecoveryCopy(const QString &path);
// The copies in the program folder, oldest date first.
QStringList recoveryCopyPaths(const QString &programFolder);
void removeRecoveryCopy(const QString &path);

}  // namespace timetable
