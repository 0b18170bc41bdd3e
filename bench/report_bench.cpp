// The hours report over 200 saved days of a generated school of 200 classes x 16 slots.
#include "LoadedSchool.h"

#include "model/DateText.h"
#include "output/HoursReport.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

using namespace timetable;

namespace {

constexpr int kSavedDays = 200;

// The school and 200 consecutive saved days after its generated week, each a copy of its
// first generated day. Made once for the run.
struct SavedTerm {
    LoadedSchool loaded{23};
    QDate first;

    SavedTerm()
    {
        const QDir folder(loaded.dir.path());
        const QString generatedDay = folder.filePath(dayFileName(loaded.options.firstDay));
        first = loaded.options.firstDay.addDays(7);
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
    const SchoolData &school = *term.loaded.school;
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
