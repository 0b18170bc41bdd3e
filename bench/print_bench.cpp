// Printing on a generated school of 200 classes x 16 slots: the day, and every class's and every
// teacher's week of the grid into one PDF, each from the school's data to the written file.
#include "LoadedSchool.h"

#include "analysis/BoardSession.h"
#include "output/HoursReport.h"
#include "print/PagePainter.h"
#include "print/Printables.h"
#include "print/WeekPrinting.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace timetable;

namespace {

struct PrintedSchool {
    LoadedSchool loaded{17};
    SilentDialog dialog;
    std::unique_ptr<BoardSession> session;
    TextMeasure measure;

    PrintedSchool()
    {
        session = std::make_unique<BoardSession>(*loaded.school, dialog);
        if (!session->showDate(loaded.options.firstDay))
            qFatal("the generated day cannot be shown");
    }
};

PrintedSchool &printedSchool()
{
    static PrintedSchool school;
    return school;
}

void written(benchmark::State &state, const LaidOutDocument &document, const QString &path)
{
    const Status status = writePdf(document, path);
    if (!status)
        state.SkipWithError(qPrintable(status.message()));
    state.counters["pages"] = double(document.pages.size());
    state.counters["smallest pt"] = document.smallestPointSize;
}

void BM_PrintDay(benchmark::State &state)
{
    PrintedSchool &s = printedSchool();
    const QString path = s.loaded.dir.filePath(QStringLiteral("day.pdf"));
    for (auto _ : state) {
        const PrintDocument document = dayPrintDocument(dayExportData(s.session->context(), s.loaded.school->settings));
        written(state, layOutDocument(document, {}, s.measure), path);
    }
}
BENCHMARK(BM_PrintDay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PrintClassAndTeacherWeeks(benchmark::State &state)
{
    PrintedSchool &s = printedSchool();
    const SchoolData &school = *s.loaded.school;
    const QString path = s.loaded.dir.filePath(QStringLiteral("weeks.pdf"));
    for (auto _ : state) {
        TeacherLookup lookup;
        const WeekOfLessons week = gridWeekLessons(school.grid, school.reference, lookup,
                                                   reportClassHeaders(school.reference, school.settings.classNameCapitals),
                                                   school.counters.lessonSlots);
        PrintDocument document = weekPrintDocument(WeekPrintKind::Classes, week, school.reference.availability, {}, QString());
        PrintDocument teachers = weekPrintDocument(WeekPrintKind::Teachers, week, school.reference.availability, {}, QString());
        std::move(teachers.tables.begin(), teachers.tables.end(), std::back_inserter(document.tables));
        written(state, layOutDocument(document, {}, s.measure), path);
    }
}
BENCHMARK(BM_PrintClassAndTeacherWeeks)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace

// Text is measured and drawn with the fonts, which need a GUI application; offscreen here.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
