// Saving the weekly grid and the data part of start-up on a generated school of
// 200 classes x 16 slots.
#include "SchoolGenerator.h"

#include "storage/SchoolLoader.h"
#include "storage/WeekGridStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace timetable;

namespace {

// One generated school for all benchmarks of the run.
class BigSchool {
public:
    // Function-local static, so the school is generated once, on the first call, and every
    // benchmark of the run reads the same folder.
    static BigSchool &instance()
    {
        static BigSchool school;
        return school;
    }
    QString folder() const { return m_dir.path(); }

private:
    BigSchool()
    {
        SchoolGeneratorOptions options;
        options.classes = 200;
        options.slots = 16;
        options.seed = 7;
        // Generating can fail; the run stops with its message through qFatal, because no benchmark
        // can measure anything without the school on disk.
        const Result<GeneratedSchoolSummary> summary = generateSchool(m_dir.path(), options);
        if (!summary)
            qFatal("%s", qPrintable(summary.message()));
    }
    // The temporary folder and every file generated into it are removed when the static school is
    // destroyed at program exit.
    QTemporaryDir m_dir;
};

void BM_StartupLoad(benchmark::State &state)
{
    const QString folder = BigSchool::instance().folder();
    for (auto _ : state) {
        // Each iteration loads the whole school from the folder anew, so the timing covers the
        // full data part of start-up.
        Result<SchoolData> school = loadSchool(folder);
        if (!school)
            state.SkipWithError(qPrintable(school.message()));
        benchmark::DoNotOptimize(school);
    }
}
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SaveWeekGrid(benchmark::State &state)
{
    // Loaded once, outside the timed loop, so only saveWeekGrid is measured.
    Result<SchoolData> school = loadSchool(BigSchool::instance().folder());
    if (!school) {
        state.SkipWithError(qPrintable(school.message()));
        return;
    }
    int cells = 0;
    for (auto _ : state) {
        const Status saved = saveWeekGrid(*school->db, school->grid, school->reference, school->counters.lessonSlots);
        if (!saved)
            state.SkipWithError(qPrintable(saved.message()));
        // For the generated school, 16 lesson slots and 200 classes, this gives 2 * 7 * 16 * 200 =
        // 44800.
        cells = 2 * 7 * school->counters.lessonSlots * school->reference.classCount();
    }
    state.counters["cells"] = cells;
}
BENCHMARK(BM_SaveWeekGrid)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
