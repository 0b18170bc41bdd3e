#pragma once

#include "HtmlClipboard.h"

#include "model/ReferenceData.h"
#include "model/WeekGrid.h"

#include <QStringList>

#include <array>

namespace timetable {

// A teacher's week in the grid: for every weekday and lesson the teacher's lessons there,
// each "subject ( class )", several separated by CR.
struct TeacherWeek {
    QString teacher;
    int lessonSlots = 0;
    std::array<QStringList, 7> cells;  // [weekday - 1][slot - 1]

    QString cell(int weekday, int slot) const { return cells[std::size_t(weekday - 1)].value(slot - 1); }
    // The most lessons one cell holds, at least 1: the rows are this many lines high.
    int mostEntries() const;
};

// The mark of a slot a lesson cannot be moved to.
inline const QString kUnavailable = QStringLiteral("✕");

// The lessons of the grid whose subject is in the teacher's load for their class (the load
// of the first load row of that name, or of the first row when none has it).
TeacherWeek teacherWeek(const WeekGrid &grid, const ReferenceData &reference, const QStringList &classHeaders,
                        int lessonSlots, const QString &teacher);

// Moving a lesson of class `classColumn`: every slot of the shown weekday, and every slot in
// which the class has a lesson but the teacher none, is marked unavailable.
void markUnavailableSlots(TeacherWeek &week, const WeekGrid &grid, int shownWeekday, int classColumn);

// The panel's title of a move: "На какой день перенести АЛГЕБРА для 5А класса ?".
QString moveTitle(const QString &subject, const QString &classHeader);

// The week as it is copied: "Учитель <name>" in bold and a bordered table of the lesson
// numbers and the seven weekdays, names escaped.
CopiedTable copiedTeacherWeek(const TeacherWeek &week);

// The rows of the week as shown: the header ("№" and the weekdays) and a row per lesson.
QList<QStringList> teacherWeekRows(const TeacherWeek &week);

}  // namespace timetable
