// A day of a generated school shown on the board and saved reads back with every lesson and
// the memo of the file it was shown from.

#include "app/EditorSession.h"

#include "GeneratedSchool.h"
#include "ScriptedDialog.h"
#include "TestFiles.h"

#include "analysis/BoardLoading.h"
#include "model/DateText.h"
#include "storage/DayFile.h"

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::ScriptedDialog;
using timetable::test::TempFolder;

namespace {

// Size and seed passed to the generated school for one run of the round trip.
struct SchoolCase {
    int classes;
    int slots;
    std::uint64_t seed;
};

// Each class's lessons by its name, "subject / room" per slot, then the memo lines, a line each.
std::string lessonsOf(const DayFileBuffer &day)
{
    // One entry per class and slot, keyed by class name and slot number, so sorting makes the
    // result independent of column order in the file.
    QStringList lessons;
    for (int c = 1; c <= day.visibleClasses(); ++c) {
        for (int i = 1; i <= day.lessonSlots(); ++i)
            lessons << QStringLiteral("%1 %2: %3 / %4").arg(day.className(c)).arg(i).arg(day.subject(i, c), day.room(i, c));
    }
    lessons.sort();
    // The memo lines are appended after the sort, so their own order is compared too.
    return (lessons + memoLinesFromFileLine(day.memoLine())).join(QLatin1Char('\n')).toStdString();
}

class SavedDayRoundTrip : public ::testing::TestWithParam<SchoolCase> {};

// For each of the five weekdays from the generated Monday, the day file is loaded onto the board
// and saved at once. Reading it back must give the same lessons and memo as the generated file.
TEST_P(SavedDayRoundTrip, EveryDayShownAndSavedKeepsItsLessonsAndMemo)
{
    const SchoolCase c = GetParam();
    TempFolder folder;
    ScriptedDialog dialog;
    const QString program = test::generated(folder, c.classes, c.slots, c.seed);
    auto session = EditorSession::open(program, dialog, test::generatedMonday());
    ASSERT_TRUE(session.ok()) << session.message().toStdString();
    BoardContext &ctx = (*session)->context();

    for (int d = 0; d < 5; ++d) {
        const QDate date = test::generatedMonday().addDays(d);
        const QString file = dayFileName(date);
        const Result<DayFileBuffer> generatedDay = readDayFile(folder.file(file), c.slots, c.classes);
        ASSERT_TRUE(generatedDay.ok()) << generatedDay.message().toStdString();
        const Result<QStringList> loaded = loadDayFile(ctx, program, date, (*session)->school().db.get());
        ASSERT_TRUE(loaded.ok()) << file.toStdString();
        // An empty list from loadDayFile means loading reported no problems.
        EXPECT_TRUE(loaded->isEmpty()) << loaded->join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(saveDayFile(ctx, program, QStringLiteral("Сохранено")).ok()) << file.toStdString();

        const Result<DayFileBuffer> saved = readDayFile(folder.file(file), c.slots, c.classes);
        ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
        EXPECT_EQ(lessonsOf(*saved), lessonsOf(*generatedDay)) << file.toStdString();
    }
}

// Four school sizes, one of them with more slots (16) than classes (12).
INSTANTIATE_TEST_SUITE_P(Schools, SavedDayRoundTrip,
                         ::testing::Values(SchoolCase{10, 6, 1}, SchoolCase{15, 7, 2}, SchoolCase{24, 9, 3},
                                           SchoolCase{12, 16, 4}));

}  // namespace
