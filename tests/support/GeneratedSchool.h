#pragma once

// For test programs that link the school generator of timetable-cli.

#include "SchoolGenerator.h"
#include "TestFiles.h"

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>

namespace timetable::test {

// The Monday a generated school starts on: it has day files for this day and the four after.
inline QDate generatedMonday()
{
    return QDate(2026, 9, 7);
}

// Writes a generated school into the folder and returns the folder's path; a school that
// cannot be written fails the test. The same arguments always give the same school.
inline QString generated(const TempFolder &folder, int classes = 8, int slots = 7, std::uint64_t seed = 1)
{
    SchoolGeneratorOptions options;
    options.classes = classes;
    options.slots = slots;
    options.seed = seed;
    options.firstDay = generatedMonday();
    const Result<GeneratedSchoolSummary> made = generateSchool(folder.path(), options);
    EXPECT_TRUE(made.ok()) << made.message().toStdString();
    return folder.path();
}

}  // namespace timetable::test
