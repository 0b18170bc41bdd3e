/*
 * Sizes the table behind a day file and splits its stored memo line into lines.
 */
#include "DayFileBuffer.h"

#include <algorithm>

namespace timetable {

// Six slots give 14 rows, 0 to 13, with the memo in row 13. The extra column keeps the classes at
// 1..visibleClasses, and negative sizes count as 0.
DayFileBuffer::DayFileBuffer(int lessonSlots, int visibleClasses)
    : cells(2 * std::max(0, lessonSlots) + 2, std::max(0, visibleClasses) + 1)
    , m_lessonSlots(std::max(0, lessonSlots))
    , m_visibleClasses(std::max(0, visibleClasses))
{
}

QStringList memoLinesFromFileLine(const QString &line)
{
    if (!line.contains(QLatin1Char('#')))
        return line.isEmpty() ? QStringList() : QStringList{line};
    QStringList pieces = line.split(QLatin1Char('#'));
    // "a#b#" gives a and b, while "a#b" gives only a.
    pieces.removeLast();  // the rest after the last "#"
    return pieces;
}

}  // namespace timetable
