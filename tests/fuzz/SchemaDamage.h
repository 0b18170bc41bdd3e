#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace timetable::fuzz {

// Damages a school database the way hands, other programs and broken copies do: every three
// bytes of `changes` are one change of a table of the school (which change, which table, an
// argument that picks the column, the row or the value). Changes SQLite refuses are skipped.
void damageSchool(const QString &databasePath, const std::uint8_t *changes, std::size_t size);

}  // namespace timetable::fuzz
