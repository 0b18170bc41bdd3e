#pragma once

#include "PrintTable.h"

#include "output/ExportData.h"
#include "output/WeekTables.h"

#include <QDate>
#include <QList>

namespace timetable {

// "Расписание дня": the board as the day export lays it out: the title with the date in words,
// the classes across and the lessons down (down and across in the column layout), each cell the
// subject and the room, the two shifts as the export's options part them, the memo under the
// last table. Lessons after the last one any class has are left out.
PrintDocument dayPrintDocument(const DayExportData &day);

// "Сетка": the weekly grid, classes across, each weekday with lessons a block of rows headed by
// its name.
PrintDocument gridPrintDocument(const GridExportData &grid);

// "Расписание классов", "Расписание учителей", "Занятость кабинетов": the chosen week tables,
// weekdays across and lessons down up to the table's last lesson, a teacher's free slots shaded.
// `period` is each table's subtitle ("Неделя с 02.09.2024 по 08.09.2024"), empty for the grid's
// week.
PrintDocument classesPrintDocument(const std::vector<WeekTable> &tables, const QString &period);
PrintDocument teachersPrintDocument(const std::vector<WeekTable> &tables, const QString &period);
PrintDocument roomsPrintDocument(const std::vector<WeekTable> &tables, const QString &period);

}  // namespace timetable
