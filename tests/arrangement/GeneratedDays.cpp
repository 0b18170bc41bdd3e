/*
 * Builds the five school days of a generated school for the arrangement tests and caches them. The
 * school is generated into a temporary directory and loaded back. Each date is then shown in a
 * board session, and that session's board and context become a compact day and its limits.
 */
#include "GeneratedDays.h"

#include "SchoolGenerator.h"

#include "analysis/BoardSession.h"
#include "arrangement/LimitsOfBoard.h"
#include "storage/SchoolLoader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace timetable::test {

const GeneratedSchoolDays &generatedSchoolDays(int classes, int slots, std::uint64_t seed, bool gapFree)
{
    // Keyed by all four arguments, so repeated calls with the same options return the same cached
    // object. References into a std::map stay valid as entries are added.
    static std::map<std::tuple<int, int, std::uint64_t, bool>, GeneratedSchoolDays> cache;
    const auto key = std::make_tuple(classes, slots, seed, gapFree);
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;

    // The entry is inserted before generating, so a failed generation leaves it empty and cached.
    GeneratedSchoolDays &made = cache[key];
    QTemporaryDir dir;
    SchoolGeneratorOptions options;
    options.classes = classes;
    options.slots = slots;
    options.seed = seed;
    options.gapFreeDays = gapFree;
    const Result<GeneratedSchoolSummary> generated = generateSchool(dir.path(), options);
    if (!generated) {
        ADD_FAILURE() << generated.message().toStdString();
        return made;
    }
    Result<SchoolData> school = loadSchool(dir.path());
    if (!school) {
        ADD_FAILURE() << school.message().toStdString();
        return made;
    }
    SilentDialog dialog;
    BoardSession session(*school, dialog);
    // Five consecutive dates from options.firstDay. A date that fails to show is skipped, leaving
    // fewer days, which callers catch with ASSERT_EQ on the size.
    for (int d = 0; d < 5; ++d) {
        const Result<QStringList> shown = session.showDate(options.firstDay.addDays(d));
        if (!shown) {
            ADD_FAILURE() << shown.message().toStdString();
            continue;
        }
        made.days.push_back(CompactTimetable::fromBoard(session.board()));
        made.limits.push_back(limitsOfBoard(session.context()));
    }
    return made;
}

}  // namespace timetable::test
