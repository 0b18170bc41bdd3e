#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace timetable {

// The Russian ANSI code page of day files and old-version files.
QString decodeWindows1251(const QByteArray &bytes);
// Encoded text, or nothing when a character has no place in the code page.
std::optional<QByteArray> encodeWindows1251(const QString &text);

}  // namespace timetable
