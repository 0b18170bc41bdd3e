// Teacher gaps left by the arrangement on generated schools of 15 to 120 classes, for days
// made without gaps (generate-school --gap-free, so the best total of each day is 0) and for
// ordinary generated days. Each school day is shuffled (lessons moved around inside their
// classes, locked lessons left in place), arranged by the described run (40 passes on two
// threads), and its chosen variant then improved for a short and a long time on two threads.
// A day the described run cannot arrange within its step bound is counted and left out.
// Per size and kind: the gap totals per day of the three, the days brought to 0, and the times.
#include "LoadedSchool.h"
#include "SchoolGenerator.h"
#include "ShuffledDay.h"

#include "analysis/BoardSession.h"
#include "analysis/Gaps.h"
#include "arrangement/ArrangementRun.h"
#include "arrangement/LimitsOfBoard.h"

#include <QCoreApplication>
#include <QTextStream>

#include <chrono>

using namespace timetable;

namespace {

struct Totals {
    int days = 0;        // days the described run arranged; the others are left out
    int unarranged = 0;
    int described = 0;
    int shortRun = 0;
    int longRun = 0;
    int shortAtZero = 0;
    int longAtZero = 0;
    double describedSeconds = 0;
    double shortSeconds = 0;
    double longSeconds = 0;
};

// The gap total as the board shows it, and a check that the improved day is still acceptable.
int boardGaps(BoardSession &session, const CompactTimetable &day, const ArrangementLimits &limits)
{
    if (!acceptable(day, limits))
        qFatal("an improved day is not acceptable");
    day.writeTo(session.board());
    return gapTotal(session.board());
}

Totals measure(int classes, int slots, bool gapFree, bool keepPairs, std::uint64_t schoolSeed,
               std::uint64_t shuffleSeed, double shortSeconds, double longSeconds)
{
    SchoolGeneratorOptions options;
    options.classes = classes;
    options.slots = slots;
    options.seed = schoolSeed;
    options.gapFreeDays = gapFree;
    const LoadedSchool loaded(options);
    SilentDialog dialog;
    BoardSession session(*loaded.school, dialog);
    Totals totals;
    for (int d = 0; d < 5; ++d) {
        if (!session.showDate(options.firstDay.addDays(d)))
            qFatal("cannot show the day");
        ArrangementLimits limits = limitsOfBoard(session.context());
        limits.keepPairs = keepPairs;
        CompactTimetable start = CompactTimetable::fromBoard(session.board());
        shuffleLessons(start, shuffleSeed + std::uint64_t(d));

        ArrangementOptions run;
        run.passes = 40;
        run.seed = 1 + std::uint64_t(d);
        run.threads = 2;
        run.maxSteps = 1000000;
        const std::atomic<bool> stop{false};
        const auto began = std::chrono::steady_clock::now();
        const ArrangementRunResult described = runArrangement(start, limits, run, stop);
        totals.describedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (!described.chosenAcceptable()) {
            ++totals.unarranged;
            continue;
        }
        const CompactTimetable chosen = *described.chosenState();
        ++totals.days;
        totals.described += boardGaps(session, chosen, limits);

        for (const bool isLong : {false, true}) {
            ImprovementOptions improvement;
            improvement.seconds = isLong ? longSeconds : shortSeconds;
            improvement.seed = run.seed;
            improvement.threads = 2;
            const ImprovementOutcome improved = improveGaps(chosen, limits, improvement, stop);
            const int gaps = boardGaps(session, improved.result, limits);
            if (gaps != improved.after)
                qFatal("the improvement's gap total is not the board's");
            (isLong ? totals.longRun : totals.shortRun) += gaps;
            (isLong ? totals.longAtZero : totals.shortAtZero) += gaps == 0 ? 1 : 0;
            (isLong ? totals.longSeconds : totals.shortSeconds) += improved.seconds;
        }
    }
    return totals;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // gap_improvement_table [largest size] [short seconds] [long seconds] [pairs] [school seed] [shuffle seed]
    // "pairs" keeps double lessons together ("Не разбивать парные уроки"), anything else splits them.
    const QStringList args = app.arguments();
    const int largest = args.size() > 1 ? args.at(1).toInt() : 120;
    const double shortSeconds = args.size() > 2 ? args.at(2).toDouble() : 1;
    const double longSeconds = args.size() > 3 ? args.at(3).toDouble() : 10;
    const bool keepPairs = args.size() > 4 && args.at(4) == QLatin1String("pairs");
    const std::uint64_t schoolSeed = args.size() > 5 ? args.at(5).toULongLong() : 42;
    const std::uint64_t shuffleSeed = args.size() > 6 ? args.at(6).toULongLong() : 7;
    out << QStringLiteral("days | classes | slots | described run gaps/day | improved %1 s | improved %2 s "
                          "| days at 0 (%1 s / %2 s) | time/day: described, %1 s, %2 s | days not arranged\n")
               .arg(shortSeconds)
               .arg(longSeconds);
    const QList<QPair<int, int>> sizes{{15, 7}, {30, 8}, {60, 8}, {120, 8}};
    for (const bool gapFree : {true, false}) {
        for (const auto &[classes, slots] : sizes) {
            if (classes > largest)
                break;
            const Totals t = measure(classes, slots, gapFree, keepPairs, schoolSeed, shuffleSeed, shortSeconds, longSeconds);
            const double days = t.days;
            out << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7/%8 · %9/%8 | %10 s, %11 s, %12 s | %13\n")
                       .arg(gapFree ? QStringLiteral("planted") : QStringLiteral("ordinary"))
                       .arg(classes)
                       .arg(slots)
                       .arg(t.described / days, 0, 'f', 1)
                       .arg(t.shortRun / days, 0, 'f', 1)
                       .arg(t.longRun / days, 0, 'f', 1)
                       .arg(t.shortAtZero)
                       .arg(t.days)
                       .arg(t.longAtZero)
                       .arg(t.describedSeconds / days, 0, 'f', 2)
                       .arg(t.shortSeconds / days, 0, 'f', 2)
                       .arg(t.longSeconds / days, 0, 'f', 2)
                       .arg(t.unarranged);
            out.flush();
        }
    }
    return 0;
}
