#pragma once

#include "CliArguments.h"

#include "analysis/BoardSession.h"
#include "storage/SchoolLoader.h"

#include <QTextStream>

#include <optional>

namespace timetable {

// The school of --folder, loaded as the editor loads it; what went wrong goes to err.
std::optional<SchoolData> openSchool(const CliArguments &args, QTextStream &err);

// The day file of a date onto the session's board; a missing or unreadable file is told to
// err with the editor's message.
Status showDayOrExplain(BoardSession &session, const QDate &date, QTextStream &err);

}  // namespace timetable
