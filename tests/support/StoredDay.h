#pragma once

#include "storage/DayFile.h"

namespace timetable::test {

// The stored day file at `path`, read for `slots` slots and `classes` classes, as content to
// write back changed. A file that cannot be read fails the test.
DayFileContent storedDay(const QString &path, int slots, int classes);

}  // namespace timetable::test
