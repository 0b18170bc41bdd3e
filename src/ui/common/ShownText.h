#pragma once

#include <QString>

namespace timetable {

// A text of the program, its lines ended by "\r\n" or "\r", as a label or hint shows it.
inline QString shownText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace timetable
