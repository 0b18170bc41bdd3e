#pragma once

#include "WeekTables.h"

#include <QDate>
#include <QList>

namespace timetable {

// Monday and Sunday of the week a date falls in.
QPair<QDate, QDate> weekAround(const QDate &date);

// "Неделя с 02.09.2024 по 08.09.2024".
QString weekPeriodText(const QDate &date);

struct SavedWeek {
    WeekOfLessons lessons;
    QList<QDate> refused;  // dates whose file exists but cannot be read
};

// The saved days of the week a date falls in (Monday to Sunday), each read as the editor reads
// it for a board of lessonSlots slots; dates without a file are skipped. A lesson stands in the
// class column whose name (in the display case of `classNames`) the file's class has, its
// teachers from the load as the board's lists; a file's class the list does not have is left out.
SavedWeek savedWeekLessons(const QString &programFolder, const QDate &date, const ReferenceData &reference,
                           TeacherLookup &lookup, const QStringList &classNames, int lessonSlots, bool capitals);

}  // namespace timetable
