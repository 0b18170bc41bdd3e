/*
 * Runs several passes of the arrangement from one starting state and picks the variant to keep.
 * Each worker thread takes the next pass number from a shared counter, runs that pass with its own
 * generator and stores the outcome in that pass's element of the result. ShownPass tracks which
 * passes are running, so that only the lowest-numbered running pass sends snapshots. After every
 * thread has been joined, chooseVariant picks a pass. When improvement was asked for, no stop came
 * and the chosen pass is acceptable, its teacher gaps are then lowered.
 */
#include "ArrangementRun.h"

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace timetable {

namespace {

// Which running pass the user sees: the earliest one still running.
class ShownPass {
public:
    void started(int pass)
    {
        std::lock_guard lock(m_mutex);
        m_running.insert(pass);
    }
    void finished(int pass)
    {
        std::lock_guard lock(m_mutex);
        m_running.erase(pass);
    }
    bool isShown(int pass)
    {
        std::lock_guard lock(m_mutex);
        // The set is ordered, so begin() is the lowest running pass. When that pass finishes, the
        // next lowest running pass becomes the one shown.
        return !m_running.empty() && *m_running.begin() == pass;
    }

private:
    std::mutex m_mutex;
    std::set<int> m_running;
};

}  // namespace

// Returns a 1-based pass number. For example, with passes {unscored, score 5 not acceptable, score
// 7 acceptable}, pass 2 is taken first and then pass 3 replaces it, because it is acceptable: the
// result is 3. A strict < keeps the earlier pass on a tie.
int chooseVariant(const std::vector<PassOutcome> &passes)
{
    int best = 0;
    for (std::size_t n = 0; n < passes.size(); ++n) {
        const PassOutcome &pass = passes[n];
        if (pass.score == -1)
            continue;
        // A pass cut off by a stop or the step bound may still hold clashes: fewer gaps never
        // make it better than one that got through.
        const PassOutcome *chosen = best > 0 ? &passes[std::size_t(best - 1)] : nullptr;
        if (!chosen || (pass.acceptable && !chosen->acceptable)
            || (pass.acceptable == chosen->acceptable && pass.score < chosen->score))
            best = int(n) + 1;
    }
    return best;
}

ArrangementRunResult runArrangement(const CompactTimetable &start, const ArrangementLimits &limits,
                                    const ArrangementOptions &options, const std::atomic<bool> &stop,
                                    ArrangementProgress *progress)
{
    const int passes = std::max(1, options.passes);
    ArrangementRunResult result;
    result.passes.resize(std::size_t(passes));
    // fetch_add hands each pass number to exactly one worker. Numbers above `passes` make the
    // worker return.
    std::atomic<int> next{1};
    ShownPass shown;

    auto worker = [&] {
        for (;;) {
            const int pass = next.fetch_add(1);
            // Pass 1 is started even after a stop request, so a run always has at least one scored
            // outcome.
            if (pass > passes || (pass > 1 && stop.load()))
                return;
            shown.started(pass);
            if (progress)
                progress->passStarted(pass);
            // Each pass has its own throttle, captured by reference. Only this worker's thread
            // touches it.
            auto lastSnapshot = std::chrono::steady_clock::now();
            const StepObserver observer = [&](const CompactTimetable &state, std::int64_t steps) {
                if (!progress)
                    return;
                const auto now = std::chrono::steady_clock::now();
                if (now - lastSnapshot < std::chrono::milliseconds(100) || !shown.isShown(pass))
                    return;
                lastSnapshot = now;
                progress->snapshot(pass, state, steps);
            };
            // The seed depends only on options.seed and the pass number, not on which thread runs
            // the pass.
            RandomSource random(streamSeed(options.seed, pass));
            // The vector was sized before any thread started, so each worker writes only its own
            // element and nothing reallocates.
            result.passes[std::size_t(pass - 1)] = runPass(start, limits, random, stop, options.maxSteps, observer);
            shown.finished(pass);
            if (progress)
                progress->passFinished(pass);
        }
    };

    // The calling thread is itself one worker, so threads - 1 extra threads are made. A count
    // above `passes` would only give threads with no pass to take.
    const int threads = std::clamp(options.threads, 1, passes);
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread &thread : pool)
        thread.join();

    // Read after the joins, so it covers stops that came during any pass.
    result.stopped = stop.load();
    result.chosen = chooseVariant(result.passes);
    const bool improve = options.improveSeconds > 0 || options.improveMoves > 0;
    // chosenAcceptable() is false when chosen is 0, which also keeps the index below in range.
    if (improve && !result.stopped && result.chosenAcceptable()) {
        const PassOutcome &chosen = result.passes[std::size_t(result.chosen - 1)];
        if (progress)
            progress->improvementStarted(chosen.score);
        ImprovementOptions improvement;
        improvement.seconds = options.improveSeconds;
        improvement.maxMoves = options.improveMoves;
        improvement.seed = options.seed;
        // Not clamped to the pass count, unlike the pool above.
        improvement.threads = std::max(1, options.threads);
        result.improvement = improveGaps(chosen.result, limits, improvement, stop, progress);
    }
    return result;
}

}  // namespace timetable
