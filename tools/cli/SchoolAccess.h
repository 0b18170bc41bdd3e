#pragma once

#include "CliArguments.h"

#include "analysis/BoardSession.h"
#include "storage/SchoolLoader.h"

#include <QTextStream>

#include <optional>

namespace timetable {

// The school of --folder, loaded as the editor loads it, with the folder's lock held first (a
// folder held by the editor or another command is refused); what went wrong goes to err. A
// refused import of old-version files refuses the school too.
std::optional<SchoolData> openSchool(const CliArguments &args, QTextStream &err);

// The lock of a program folder for a command that works there; nothing (told to err) when the
// editor or another command holds it or it cannot be made. Once it is held, the temporary files
// of saves that were killed are removed, as the editor does at its start.
std::unique_ptr<ProgramFolderLock> lockFolder(const QString &folder, QTextStream &err);

// The day file of a date onto the session's board; a missing or unreadable file, and lessons of
// the file the board cannot show, are told to err with the editor's messages and fail.
Status showDayOrExplain(BoardSession &session, const QDate &date, QTextStream &err);

// The date of --date; a missing or malformed one is told to err.
std::optional<QDate> dateOption(const CliArguments &args, QTextStream &err);

// The day a command works on: the timetable of a date (--date) or a weekday of the grid
// (--weekday), exactly one of them.
struct DayChoice {
    bool byDate = false;
    QDate date;
    int weekday = 0;
    QString title() const;
};
std::optional<DayChoice> parseDayChoice(const CliArguments &args, QTextStream &err);
// Puts the chosen day on the board as the editor does; false (told to err) when it cannot.
bool showDayChoice(BoardSession &session, const DayChoice &choice, QTextStream &err);

}  // namespace timetable
