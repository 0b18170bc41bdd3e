#include "SchoolGenerator.h"

#include "storage/SchoolLoader.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::TempFolder;

TEST(GenerateSchool, WritesAFolderThatLoads)
{
    TempFolder folder;
    SchoolGeneratorOptions options;
    options.classes = 12;
    options.slots = 7;
    const Result<GeneratedSchoolSummary> summary = generateSchool(folder.path(), options);
    ASSERT_TRUE(summary.ok()) << summary.message().toStdString();
    const Result<SchoolData> school = loadSchool(folder.path());
    ASSERT_TRUE(school.ok()) << school.message().toStdString();
    EXPECT_EQ(school->reference.classCount(), 12);
    EXPECT_EQ(school->counters.max_ur, 7);
}
