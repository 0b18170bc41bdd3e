#pragma once

#include <QString>

#include <optional>
#include <system_error>

class QFileDevice;
class QSqlError;

namespace timetable {

// Failures reported by the database driver and the file system, said in Russian. The
// driver's text (English, sometimes with the statement) never reaches a message.

// The common case of a failed statement (a damaged file, a busy or read-only database, a
// full disk ...), or nothing for the other failures.
std::optional<QString> commonDatabaseProblem(const QSqlError &error);
// The common case; else the missing table or column by its name; else the kind of failure.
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
