#pragma once

#include <QString>

#include <optional>
#include <system_error>

class QFileDevice;
class QSqlError;

namespace timetable {

// Failures reported by the database driver and the file system, said in Russian for the
// common cases; the system's own text is kept only where no Russian sentence fits it.

// The common case of a failed statement (a damaged file, a busy or read-only database, a
// full disk ...), or nothing when the driver's text is the best there is.
std::optional<QString> commonDatabaseProblem(const QSqlError &error);
// The common case in Russian; else the kind of failure in Russian, the driver's text after it
// in parentheses.
QString databaseProblem(const QSqlError &error);
// Why a file could not be opened, read or written: a Russian sentence for the common cases,
// else the system's text.
QString fileProblem(const QFileDevice &file);
// Why a call of the system on a file failed, from its error code (std::filesystem, errno): a
// Russian sentence for the common cases, else the code's number in a Russian sentence.
QString systemProblem(std::error_code error);
// The same for a C library errno.
QString systemProblem(int errorNumber);

}  // namespace timetable
