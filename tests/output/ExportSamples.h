#pragma once

#include "OfficeFiles.h"
#include "TestFiles.h"

#include "model/ReferenceData.h"
#include "model/Result.h"
#include "output/ExportData.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace timetable::test {

// A day of three classes ("5А", "5Б" in the first shift, "9А" in the second) and four slots:
// subject "А1" and room "11" in slot 1 of the first class, "Б1"/"12" of the second, and so on;
// the last slot of "9А" is empty. The first shift's maximum is 3 lessons, the second's 2; the
// second shift holds back one slot. Wednesday 4 September 2024, with a two-line memo.
DayExportData sampleDay(ClassLayout layout, bool secondShift, bool oneTable);

// The grid of the same classes: on Monday "Ал"/"11", "Би", "Хи" in 5А and "Гео", "Ист" in 5Б; on
// Wednesday "Муз" in slot 1 of 5А and "Физ", "Лит" in slots 2 and 3 of 9А; no other lessons.
GridExportData sampleGrid(ClassLayout layout, bool secondShift, bool oneTable, bool rooms = false);

// Two classes of the given names, Иванов teaching "Алгебра" in both and Петров "Физика" in the
// second.
ReferenceData twoClassSchool(const QString &first, const QString &second);

inline const QString kSampleTitle = QStringLiteral("Среда 4 сентября 2024 года");

// Writes a file with `write` in a temporary folder, expects it written and a sound package, and
// reads it back with `read`.
template <class Read>
auto writtenAndRead(const QString &fileName, const std::function<Status(const QString &)> &write, Read read)
{
    TempFolder folder;
    const QString path = folder.file(fileName);
    const Status written = write(path);
    EXPECT_TRUE(written.ok()) << written.message().toStdString();
    EXPECT_EQ(packageProblem(path), QString());
    QString error;
    auto value = read(path, &error);
    EXPECT_TRUE(value.has_value()) << error.toStdString();
    return value.value_or(typename decltype(value)::value_type());
}

// The rows of a table as texts: cells joined by " | ", CR LF shown as "/", empty cells at the
// end of a row left out.
QStringList shownRows(const OfficeTable &table);

}  // namespace timetable::test
