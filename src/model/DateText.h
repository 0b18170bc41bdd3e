#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace timetable {

// Dates in file names, messages and the protocol are always day.month.year with two-digit
// day and month, whatever the locale, so that writing, reading and the clean-up agree.
inline constexpr const char *kDateFormat = "dd.MM.yyyy";

QString dateText(const QDate &date);
std::optional<QDate> parseDateText(const QString &text);

// "r_data/<date>.ini", relative to the program folder.
QString dayFileName(const QDate &date);

}  // namespace timetable
