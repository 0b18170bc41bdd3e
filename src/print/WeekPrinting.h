#pragma once

#include "PrintKind.h"
#include "PrintTable.h"

#include "output/WeekTables.h"

#include <QStringList>

namespace timetable {

// Each owner's week of the kind, in the kind's order (classes as the school lists them,
// teachers by name, rooms by number), a teacher's free slots shaded.
std::vector<WeekTable> weekTablesOf(WeekPrintKind kind, const WeekOfLessons &week, const TeacherAvailability &availability);

// The document of the chosen owners' weeks (each chosen by its table's title; every owner when
// `chosen` is empty), `period` under each title.
PrintDocument weekPrintDocument(WeekPrintKind kind, const WeekOfLessons &week, const TeacherAvailability &availability,
                                const QStringList &chosen, const QString &period);

}  // namespace timetable
