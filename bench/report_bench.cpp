// The hours report over 200 saved days of a generated school of 200 classes x 16 slots.
#include "SchoolGenerator.h"

#include "model/DateText.h"
#include "output/HoursReport.h"
#include "storage/SchoolLoader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace timetable;

namespace {

constexpr int kSavedDays = 200;

// The school and 200 consecutive saved days after its generated week, each a copy of its
// first generated day. Made once for the run.
struct SavedTerm {
    QTemporaryDir dir;
    std::unique_ptr<SchoolData> school;
    QDate first;

    SavedTerm()
    {
        SchoolGeneratorOptions options;
        options.classes = 200;
        options.slots = 16;
        options.seed = 23;
        if (!generateSchool(dir.path(), options))
            qFatal("the school cannot be generated");
        Result<SchoolData> loaded = loadSchool(dir.path());
        if (!loaded)
            qFatal("%s", qPrintable(loaded.message()));
        school = std::make_unique<SchoolData>(std::move(*loaded));

        const QDir folder(dir.path());
        const QString generatedDay = folder.filePath(dayFileName(options.firstDay));
        first = options.firstDay.addDays(7);
        for (int d = 0; d < kSavedDays; ++d) {
            if (!QFile::copy(generatedDay, folder.filePath(dayFileName(first.addDays(d)))))
                qFatal("the day files cannot be written");
        }
    }
};

SavedTerm &savedTerm()
{
    static SavedTerm term;
    return term;
}

void BM_HoursOfSavedDays(benchmark::State &state)
{
    SavedTerm &term = savedTerm();
    const SchoolData &school = *term.school;
    const bool capitals = school.settings.classNameCapitals;
    const QStringList headers = reportClassHeaders(school.reference, capitals);
    int subjects = 0;
    for (auto _ : state) {
        HoursTable table(headers);
        const QList<QDate> refused = countPeriod(table, school.programFolder, term.first, term.first.addDays(kSavedDays - 1),
                                                 school.reference, school.counters.lessonSlots, capitals);
        if (!refused.isEmpty())
            state.SkipWithError("a saved day cannot be read");
        subjects = table.rowCount();
    }
    state.counters["subjects"] = subjects;
}
BENCHMARK(BM_HoursOfSavedDays)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
