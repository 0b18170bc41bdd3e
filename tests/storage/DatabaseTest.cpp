#include "storage/Database.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::TempFolder;

TEST(Database, NewFileHoldsTheWholeSchema)
{
    TempFolder folder;
    auto db = Database::create(folder.file(QStringLiteral("data.bcs")), 8);
    ASSERT_TRUE(db.ok()) << db.message().toStdString();
    for (const QString &table : gridTables()) {
        const Result<StringTable> records = (*db)->SpisZapis(QStringLiteral("nam"), table);
        ASSERT_TRUE(records.ok());
        EXPECT_EQ(records->rowCount(), 8) << table.toStdString();
    }
    db->reset();
    EXPECT_TRUE(Database::open(folder.file(QStringLiteral("data.bcs"))).ok());
}
