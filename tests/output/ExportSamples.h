#pragma once

#include "OfficeFiles.h"

#include "output/ExportData.h"

#include <QStringList>

namespace timetable::test {

// A day of three classes ("5А", "5Б" in the first shift, "9А" in the second) and four slots:
// subject "А1" and room "11" in slot 1 of the first class, "Б1"/"12" of the second, and so on;
// the last slot of "9А" is empty. The first shift's maximum is 3 lessons, the second's 2; the
// second shift holds back one slot. Wednesday 4 September 2024, with a two-line memo.
DayExportData sampleDay(ClassLayout layout, bool secondShift, bool oneTable);

// The grid of the same classes: on Monday "Ал"/"11", "Би", "Хи" in 5А and "Гео", "Ист" in 5Б; on
// Wednesday "Муз" in slot 1 of 5А and "Физ", "Лит" in slots 2 and 3 of 9А; no other lessons.
GridExportData sampleGrid(ClassLayout layout, bool secondShift, bool oneTable, bool rooms = false);

inline const QString kSampleTitle = QStringLiteral("Среда 4 сентября 2024 года");

// The rows of a table as texts: cells joined by " | ", CR LF shown as "/", empty cells at the
// end of a row left out.
QStringList shownRows(const OfficeTable &table);

}  // namespace timetable::test
