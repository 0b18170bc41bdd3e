// The week's arrangement on generated schools of 15 to 120 classes (5 weekdays), for weeks made
// without clashes and gaps (generate-school --gap-free: a week with no gap exists) and for
// ordinary generated weeks (--one-subject-a-day), each with every class's lessons shuffled over
// its week. Each week is arranged twice on two threads, once given the short time and once the
// long. Per size and kind: the time to the first acceptable week, the gaps after the short and
// the long run, the weeks the long run brought back to 0 gaps, and the peak memory.
#include "LoadedSchool.h"
#include "SchoolGenerator.h"
#include "ShuffledWeek.h"

#include "analysis/BoardSession.h"
#include "arrangement/WeekArrangement.h"
#include "arrangement/WeekOfGrid.h"

#include <QCoreApplication>
#include <QTextStream>

#include <sys/resource.h>


using namespace timetable;

namespace {

struct Row {
    int weeks = 0;
    int acceptable = 0;
    double firstAcceptable = 0;  // summed over the acceptable weeks
    int shortGaps = 0;
    int longGaps = 0;
    int atZero = 0;
    int startGaps = 0;
};

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

Row measure(int classes, int slots, bool gapFree, int weeks, double shortSeconds, double longSeconds)
{
    Row row;
    for (int w = 0; w < weeks; ++w) {
        SchoolGeneratorOptions options;
        options.classes = classes;
        options.slots = slots;
        options.seed = 42 + std::uint64_t(w);
        options.gapFreeDays = gapFree;
        options.subjectOncePerDay = true;
        const LoadedSchool loaded(options);
        SilentDialog dialog;
        BoardSession session(*loaded.school, dialog);
        session.showWeekday(1);
        WeekProblem problem = weekProblemOfGrid(session.context(), WeekEnds::LongestDay);
        shuffleWeekLessons(problem.week, 7 + std::uint64_t(w));
        if (!weekObstacles(problem).isEmpty())
            qFatal("a generated week cannot be made: %s", qPrintable(weekObstacles(problem).join(QLatin1Char('\n'))));

        WeekOptions run;
        run.seconds = shortSeconds;
        run.seed = 1 + std::uint64_t(w);
        run.threads = 2;
        const std::atomic<bool> stop{false};
        const WeekOutcome shortRun = arrangeWeek(problem, run, stop);
        run.seconds = longSeconds;
        const WeekOutcome longRun = arrangeWeek(problem, run, stop);
        ++row.weeks;
        row.startGaps += shortRun.start.gaps();
        if (!shortRun.acceptable || !longRun.acceptable)
            continue;
        ++row.acceptable;
        row.firstAcceptable += shortRun.firstAcceptableSeconds;
        row.shortGaps += shortRun.counts.gaps();
        row.longGaps += longRun.counts.gaps();
        row.atZero += longRun.counts.gaps() == 0 ? 1 : 0;
    }
    return row;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // week_arrangement_table [largest size] [short seconds] [long seconds] [weeks per row]
    const QStringList args = app.arguments();
    const int largest = args.size() > 1 ? args.at(1).toInt() : 120;
    const double shortSeconds = args.size() > 2 ? args.at(2).toDouble() : 10;
    const double longSeconds = args.size() > 3 ? args.at(3).toDouble() : 60;
    const int weeks = args.size() > 4 ? args.at(4).toInt() : 2;
    out << QStringLiteral("week | classes | slots | weeks acceptable | first acceptable week, s | gaps at start "
                          "| gaps after %1 s | gaps after %2 s | weeks at 0 gaps | peak memory, MB\n")
               .arg(shortSeconds)
               .arg(longSeconds);
    const QList<QPair<int, int>> sizes{{15, 6}, {30, 7}, {60, 7}, {120, 7}};
    for (const bool gapFree : {true, false}) {
        for (const auto &[classes, slots] : sizes) {
            if (classes > largest)
                break;
            const Row r = measure(classes, slots, gapFree, weeks, shortSeconds, longSeconds);
            const double acceptable = std::max(1, r.acceptable);
            out << QStringLiteral("%1 | %2 | %3 | %4/%5 | %6 | %7 | %8 | %9 | %10/%5 | %11\n")
                       .arg(gapFree ? QStringLiteral("planted") : QStringLiteral("ordinary"))
                       .arg(classes)
                       .arg(slots)
                       .arg(r.acceptable)
                       .arg(r.weeks)
                       .arg(r.firstAcceptable / acceptable, 0, 'f', 2)
                       .arg(double(r.startGaps) / r.weeks, 0, 'f', 1)
                       .arg(r.shortGaps / acceptable, 0, 'f', 1)
                       .arg(r.longGaps / acceptable, 0, 'f', 1)
                       .arg(r.atZero)
                       .arg(peakMegabytes());
            out.flush();
        }
    }
    return 0;
}
