#pragma once

#include "analysis/BoardContext.h"
#include "model/Result.h"
#include "output/WeekTables.h"
#include "print/PrintKind.h"
#include "print/PrintTable.h"
#include "print/WeekPrinting.h"
#include "storage/SchoolLoader.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace timetable {

// The kinds offered on a board page, the page's own first: the day only on the timetable page.
QList<PrintKind> printKinds(Page page);

// The weeks the class, teacher and room timetables are made of: the weekly grid on the grid
// page (its shown weekday as the board has it), the saved days of the board date's week on the
// timetable page.
struct PrintWeeks {
    bool fromGrid = true;
    QDate monday;                  // of the saved week
    QString period;                // "Неделя с 02.09.2024 по 08.09.2024"; empty for the grid
    QList<QDate> refused;          // saved days whose file could not be read
    WeekOfLessons lessons;
    // The classes, teachers and rooms the weeks can be printed for, in print order.
    QStringList classes;
    QStringList teachers;
    QStringList rooms;

    const QStringList &owners(PrintKind kind) const;
};

PrintWeeks printWeeks(const BoardContext &ctx, const SchoolData &school);

// What the user chose: the kind and, for a week kind, the ticked classes, teachers or rooms.
struct PrintRequest {
    PrintKind kind = PrintKind::Day;
    QStringList owners;
};

// The document of the choice, or the Russian message why there is nothing to print: an empty
// board or grid, a week without a saved lesson, nothing ticked.
Result<PrintDocument> printDocument(const BoardContext &ctx, const SchoolData &school, const PrintWeeks &weeks,
                                    const PrintRequest &request);

}  // namespace timetable
