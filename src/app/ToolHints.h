#pragma once

#include "analysis/BoardContext.h"

#include <QDate>
#include <QString>

namespace timetable {

// The weekday label beside the board's date and the hints of the tool buttons, which carry
// the date on the timetable page.
struct ToolHints {
    QString weekdayLabel;
    QString hoursReport;
    QString teacherCounts;
    QString loadFromGrid;
    QString clear;
    QString save;
    QString word;
    QString excel;
    QString print;
    QString publish;
    QString withdraw;
    QString openFolder;
};

ToolHints toolHints(Page page, const QDate &boardDate);

// What the number of passes of the arrangement means, on the caption of its list.
QString passesHint();

}  // namespace timetable
