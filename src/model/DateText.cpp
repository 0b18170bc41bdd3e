/*
 * Formats and parses dates in the fixed day.month.year form and builds a day file's relative path
 * from a date.
 */
#include "DateText.h"

namespace timetable {

QString dateText(const QDate &date)
{
    return date.toString(QLatin1String(kDateFormat));
}

std::optional<QDate> parseDateText(const QString &text)
{
    const QDate date = QDate::fromString(text, QLatin1String(kDateFormat));
    // Text that does not fit the format, or that names a day that does not exist, gives no date.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString dayFileName(const QDate &date)
{
    return QStringLiteral("r_data/") + dateText(date) + QStringLiteral(".ini");
}

}  // namespace timetable
