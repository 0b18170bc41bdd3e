#include "DayFileBuffer.h"

#include <algorithm>

namespace timetable {

DayFileBuffer::DayFileBuffer(int maxUr, int klassvis)
    : masNewRasp(2 * std::max(0, maxUr) + 2, std::max(0, klassvis) + 1)
    , m_maxUr(std::max(0, maxUr))
    , m_klassvis(std::max(0, klassvis))
{
}

QStringList memoLinesFromFileLine(const QString &line)
{
    if (!line.contains(QLatin1Char('#')))
        return line.isEmpty() ? QStringList() : QStringList{line};
    QStringList pieces = line.split(QLatin1Char('#'));
    pieces.removeLast();  // the rest after the last "#"
    return pieces;
}

}  // namespace timetable
