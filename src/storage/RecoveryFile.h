#pragma once

#include "model/Result.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>

namespace timetable {

// What a board holds of the user's work, as a recovery copy keeps it: the cells, the frozen
// slots and the memo. Shared by the copies of the timetable page and of the grid page.
struct RecoveryBoard {
    struct Cell {
        QString subject;
        QString room;
        QString teachers;
        bool locked = false;
        QString lockLabel;  // the text over the padlock
        bool operator==(const Cell &) const = default;
    };

    QStringList classNames;
    QList<QList<Cell>> cells;  // [slot - 1][class - 1]
    QList<bool> frozen;        // [slot - 1]
    QStringList memo;

    bool operator==(const RecoveryBoard &) const = default;
};

// The copy of a board with unsaved work that the editor keeps while it runs, so that a crash
// or a power cut costs no more than the last moments. It lives in "recovery" in the program
// folder, apart from the day files, so the clean-up of old files never touches it, and it is
// never taken for a day file.
struct RecoveryCopy : RecoveryBoard {
    QDate date;           // the board's date
    QDateTime written;    // when the copy was made

    bool operator==(const RecoveryCopy &) const = default;
};

// The copy of the grid page's unsaved work: the board of the weekday shown (its cells as the
// board holds them, locks included) and every other weekday of the grid in memory that
// differs from the grid as saved. It has a file name of its own, never taken for a date's copy.
struct GridRecoveryCopy : RecoveryBoard {
    struct Weekday {
        int weekday = 1;                // 1 = Monday
        QList<QStringList> subjects;    // [slot - 1][class - 1], classes as in classNames
        QList<QStringList> rooms;
        bool operator==(const Weekday &) const = default;
    };

    QDateTime written;         // when the copy was made
    int shownWeekday = 1;      // the weekday on the board, whose cells RecoveryBoard holds
    QList<Weekday> weekdays;   // the other weekdays with unsaved changes, Monday first

    bool operator==(const GridRecoveryCopy &) const = default;
};

// "recovery", relative to the program folder.
QString recoveryFolderName();
// The copy of the board of `date` in the program folder.
QString recoveryFilePath(const QString &programFolder, const QDate &date);

// The copy of the grid page: "recovery/grid.json" in the program folder.
QString gridRecoveryFilePath(const QString &programFolder);

// Writes the copy atomically: the whole new copy is in place, or the old one untouched.
Status writeRecoveryCopy(const QString &programFolder, const RecoveryCopy &copy);
Status writeGridRecoveryCopy(const QString &programFolder, const GridRecoveryCopy &copy);
// A copy that cannot be read or is damaged is refused with a message naming it as the user
// knows it ("копия несохраненного расписания на <дата>", "копия несохраненной сетки").
Result<RecoveryCopy> readRecoveryCopy(const QString &path);
Result<GridRecoveryCopy> readGridRecoveryCopy(const QString &path);
// The copies of dates in the program folder, oldest date first (the grid's copy is not one).
QStringList recoveryCopyPaths(const QString &programFolder);
void removeRecoveryCopy(const QString &path);

}  // namespace timetable
