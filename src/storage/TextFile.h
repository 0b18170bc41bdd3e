#pragma once

#include "model/Result.h"

#include <QStringList>

namespace timetable {

// The lines of a Windows-1251 text file with CR LF line ends (a file with LF alone is read
// too). An empty file, a file with binary content or one that cannot be read is refused
// with a message that names it by displayName.
Result<QStringList> readTextFileLines(const QString &path, const QString &displayName);

// Writes the lines, each ended by CR LF, in Windows-1251, atomically: either the whole new
// file is in place or the old one is untouched.
Status writeTextFileLines(const QString &path, const QStringList &lines, const QString &displayName);

}  // namespace timetable
