#pragma once

#include "Database.h"

#include "model/TeacherAvailability.h"

namespace timetable {

// The lesson slots teachers cannot teach in, in the table "SvobodUch": one record per teacher
// (by name, as the load names them), weekday 1..7 and lesson slot. A file without the table
// keeps every teacher available always; reading never adds the table, so a file nobody gave a
// free day stays as older versions of the program wrote it. The first write creates it.

Result<TeacherAvailability> loadTeacherAvailability(Database &db);
// The teacher's records become the slots `availability` takes from the teacher, all in one
// transaction.
Status saveTeacherAvailability(Database &db, const QString &teacher, const TeacherAvailability &availability);
// Part of a rename or removal of teachers: run inside the caller's transaction.
Status renameTeacherAvailability(Database &db, const QString &from, const QString &to);
Status removeTeacherAvailability(Database &db, const QString &teacher);
Status removeAllTeacherAvailability(Database &db);

}  // namespace timetable
