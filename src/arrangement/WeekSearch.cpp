#include "WeekArrangement.h"
#include "WeekState.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>
#include <thread>

namespace timetable {

namespace {

// The annealing's temperature, in the state's cost units, falls from the first to the last over
// the time (or the moves) given: at first a move that adds a gap is kept seven times in ten, at
// the end hardly ever, while a subject on two days in a row is still traded now and then.
constexpr double kFirstTemperature = 300;
constexpr double kLastTemperature = 1.5;
// How often a worker looks at the clock, the stop request and the others' progress.
constexpr std::int64_t kMovesBetweenLooks = 1024;
constexpr double kSecondsBetweenReports = 0.1;

using Clock = std::chrono::steady_clock;

// The best week found by any worker.
class SharedBest {
public:
    SharedBest(const WeekState &start, Clock::time_point begun) : m_rank(start.rank()), m_cells(start.cells()), m_begun(begun)
    {
        if (m_rank.violations == 0)
            m_firstAcceptable = 0;
    }

    bool offer(const WeekState &state)
    {
        const std::lock_guard lock(m_mutex);
        if (!(state.rank() < m_rank))
            return false;
        m_rank = state.rank();
        m_cells = state.cells();
        if (m_rank.violations == 0 && m_firstAcceptable < 0)
            m_firstAcceptable = secondsSince(m_begun);
        m_changed = true;
        return true;
    }
    // The best when it changed since the last report and a report is due; nothing otherwise.
    std::optional<std::vector<std::int32_t>> dueReport()
    {
        const std::lock_guard lock(m_mutex);
        const double now = secondsSince(m_begun);
        if (!m_changed || now - m_lastReport < kSecondsBetweenReports)
            return std::nullopt;
        m_changed = false;
        m_lastReport = now;
        return m_cells;
    }
    WeekRank rank() const
    {
        const std::lock_guard lock(m_mutex);
        return m_rank;
    }
    std::vector<std::int32_t> cells() const
    {
        const std::lock_guard lock(m_mutex);
        return m_cells;
    }
    double firstAcceptable() const
    {
        const std::lock_guard lock(m_mutex);
        return m_firstAcceptable;
    }
    static double secondsSince(Clock::time_point begun)
    {
        return std::chrono::duration<double>(Clock::now() - begun).count();
    }

private:
    mutable std::mutex m_mutex;
    WeekRank m_rank;
    std::vector<std::int32_t> m_cells;
    Clock::time_point m_begun;
    double m_firstAcceptable = -1;
    double m_lastReport = -1;
    bool m_changed = false;
};

// A week worse than another: more violations, or as many and a higher weighted rest.
bool worseThan(const WeekCounts &a, const WeekCounts &b)
{
    if (a.violations() != b.violations())
        return a.violations() > b.violations();
    return weightedRest(a.gaps(), a.unevenDays, a.nextDayRepeats) > weightedRest(b.gaps(), b.unevenDays, b.nextDayRepeats);
}

}  // namespace

WeekOutcome arrangeWeek(const WeekProblem &problem, const WeekOptions &options, const std::atomic<bool> &stop,
                        WeekProgress *progress)
{
    const Clock::time_point begun = Clock::now();
    const WeekShape shape(problem);
    const WeekState start(problem, shape);
    SharedBest best(start, begun);
    std::atomic<bool> nothingLeft{start.rank() == WeekRank() || !start.canMove()};
    std::atomic<std::int64_t> moves{0};
    std::mutex reporting;

    const auto work = [&](int stream) {
        RandomSource random(streamSeed(options.seed, stream));
        WeekState state = start;
        WeekRank ownBest = state.rank();
        std::int64_t made = 0;
        double temperature = kFirstTemperature;
        for (;;) {
            if (made % kMovesBetweenLooks == 0) {
                const double elapsed = SharedBest::secondsSince(begun);
                const double done = options.maxMoves > 0 ? double(made) / double(options.maxMoves)
                                                         : elapsed / std::max(options.seconds, 1e-3);
                if (done >= 1 || stop.load() || nothingLeft.load())
                    break;
                temperature = kFirstTemperature * std::pow(kLastTemperature / kFirstTemperature, done);
                if (progress) {
                    if (const auto cells = best.dueReport()) {
                        const std::lock_guard lock(reporting);
                        progress->bestFound(countWeek(problem, start.weekOf(*cells)), elapsed);
                    }
                }
            }
            ++made;
            if (!state.tryMove(random, temperature) || !(state.rank() < ownBest))
                continue;
            ownBest = state.rank();
            if (best.offer(state) && ownBest == WeekRank())
                nothingLeft = true;
        }
        moves += made;
    };

    const int threads = std::max(1, options.threads);
    std::vector<std::thread> workers;
    for (int k = 1; k < threads; ++k)
        workers.emplace_back(work, k);
    work(0);
    for (std::thread &w : workers)
        w.join();

    WeekOutcome outcome;
    outcome.start = countWeek(problem, problem.week);
    outcome.result = start.weekOf(best.cells());
    outcome.counts = countWeek(problem, outcome.result);
    if (worseThan(outcome.counts, outcome.start)) {
        outcome.result = problem.week;
        outcome.counts = outcome.start;
    }
    outcome.acceptable = outcome.counts.acceptable();
    outcome.stopped = stop.load();
    outcome.seconds = SharedBest::secondsSince(begun);
    outcome.firstAcceptableSeconds = outcome.acceptable ? best.firstAcceptable() : -1;
    if (outcome.acceptable && outcome.firstAcceptableSeconds < 0)
        outcome.firstAcceptableSeconds = 0;
    outcome.moves = moves.load();
    if (progress)
        progress->bestFound(outcome.counts, outcome.seconds);
    return outcome;
}

}  // namespace timetable
