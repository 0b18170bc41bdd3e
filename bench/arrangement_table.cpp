// The arrangement on generated schools of 10 to 200 classes: for each size, 40 passes from a
// shuffled day (lessons moved around inside their classes, locked lessons left in place),
// with the median time and steps of a pass, the share of acceptable passes within 1,000,000
// steps, the gap totals, and the wall time of the whole run on two threads.
#include "LoadedSchool.h"
#include "SchoolGenerator.h"
#include "ShuffledDay.h"

#include "analysis/BoardSession.h"
#include "arrangement/ArrangementRun.h"
#include "arrangement/LimitsOfBoard.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <random>

using namespace timetable;

namespace {

template <class T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? T() : values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // arrangement_table [school seed] [shuffle seed] [largest size] [pairs]
    const QStringList args = app.arguments();
    const std::uint64_t schoolSeed = args.size() > 1 ? args.at(1).toULongLong() : 42;
    const std::uint64_t shuffleSeed = args.size() > 2 ? args.at(2).toULongLong() : 7;
    const int largest = args.size() > 3 ? args.at(3).toInt() : 200;
    const bool keepPairs = args.size() > 4 && args.at(4) == QLatin1String("pairs");
    out << "classes | slots | median pass, ms | median steps | acceptable | gaps min/median/max | 40 passes wall, ms\n";
    const QList<QPair<int, int>> sizes{{10, 6}, {30, 8}, {60, 8}, {120, 10}, {200, 10}};
    for (const auto &[classes, slots] : sizes) {
        if (classes > largest)
            break;
        SchoolGeneratorOptions options;
        options.classes = classes;
        options.slots = slots;
        options.seed = schoolSeed;
        const LoadedSchool loaded(options);
        SilentDialog dialog;
        BoardSession session(*loaded.school, dialog);
        if (!session.showDate(options.firstDay))
            qFatal("cannot show the day");
        CompactTimetable start = CompactTimetable::fromBoard(session.board());
        shuffleLessons(start, shuffleSeed);

        ArrangementOptions run;
        run.passes = 40;
        run.seed = 1;
        run.threads = 2;
        run.maxSteps = 1000000;
        const std::atomic<bool> stop{false};
        const auto began = std::chrono::steady_clock::now();
        ArrangementLimits limits = limitsOfBoard(session.context());
        limits.keepPairs = keepPairs;
        const ArrangementRunResult result = runArrangement(start, limits, run, stop);
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();

        std::vector<double> times;
        std::vector<std::int64_t> steps;
        std::vector<int> gaps;
        int acceptable = 0;
        for (const PassOutcome &p : result.passes) {
            times.push_back(p.seconds * 1000);
            steps.push_back(p.steps);
            gaps.push_back(p.score);
            acceptable += p.acceptable ? 1 : 0;
        }
        out << QStringLiteral("%1 | %2 | %3 | %4 | %5/%6 | %7/%8/%9 | %10\n")
                   .arg(classes)
                   .arg(slots)
                   .arg(median(times), 0, 'f', 2)
                   .arg(median(steps))
                   .arg(acceptable)
                   .arg(result.passes.size())
                   .arg(*std::min_element(gaps.begin(), gaps.end()))
                   .arg(median(gaps))
                   .arg(*std::max_element(gaps.begin(), gaps.end()))
                   .arg(wall, 0, 'f', 1);
        out.flush();
    }
    return 0;
}
