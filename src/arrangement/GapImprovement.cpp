#include "GapImprovement.h"

#include "ArrangementMoves.h"
#include "GapState.h"
#include "RandomSource.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

namespace timetable {

namespace {

// The temperature falls from kHot to kCold over the time (or the moves) given: early on a move
// that adds a gap or two is often taken, to leave a local minimum; at the end hardly ever.
constexpr double kHot = 1.5;
constexpr double kCold = 0.05;
// Half the moves swap lessons inside one class even where that puts a teacher in two classes
// at once: locked lessons, shorter days and double lessons stop many exchanges, and a clash
// made now can be mended by a later swap. A clash costs a gap at first and four at the end,
// so the search ends among days without one; only those are kept.
constexpr double kSwapShare = 0.5;
constexpr double kClashCostFirst = 1;
constexpr double kClashCostLast = 4;
// The clock and the stop request are looked at every this many moves.
constexpr std::int64_t kCheckEvery = 256;

// The best day of all threads so far: what the progress is told and what ends the search at 0.
class SharedBest {
public:
    SharedBest(int before, ImprovementProgress *progress) : m_before(before), m_gaps(before), m_progress(progress) {}

    void offer(const GapState &state)
    {
        if (state.gaps() >= m_gaps.load(std::memory_order_relaxed))
            return;
        std::lock_guard lock(m_mutex);
        if (state.gaps() >= m_gaps.load())
            return;
        m_gaps = state.gaps();
        if (m_progress)
            m_progress->improved(m_before, state.gaps(), state.day());
    }
    bool noGapLeft() const { return m_gaps.load(std::memory_order_relaxed) == 0; }

private:
    const int m_before;
    std::atomic<int> m_gaps;
    ImprovementProgress *m_progress;
    std::mutex m_mutex;
};

struct ThreadOutcome {
    CompactTimetable best;
    int gaps = 0;
    std::int64_t moves = 0;
};

ThreadOutcome anneal(const CompactTimetable &start, const ArrangementLimits &limits, const ImprovementOptions &options,
                     std::uint64_t seed, const std::atomic<bool> &stop, SharedBest &shared)
{
    GapState state(start, limits);
    ThreadOutcome outcome{state.day(), state.gaps(), 0};
    std::vector<int> classes;
    for (int c = 1; c <= start.classes(); ++c) {
        if (state.lastMovableSlot(c) > state.firstMovableSlot(c))
            classes.push_back(c);
    }
    if (classes.empty() || state.gaps() == 0)
        return outcome;

    RandomSource random(seed);
    const auto began = std::chrono::steady_clock::now();
    double temperature = kHot;
    double clashCost = kClashCostFirst;
    for (;; ++outcome.moves) {
        if (outcome.moves % kCheckEvery == 0) {
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            const double spent = options.maxMoves > 0 ? double(outcome.moves) / double(options.maxMoves)
                                                      : elapsed / std::max(options.seconds, 1e-3);
            if (spent >= 1 || stop.load(std::memory_order_relaxed) || shared.noGapLeft())
                break;
            temperature = kHot * std::pow(kCold / kHot, spent);
            clashCost = kClashCostFirst + (kClashCostLast - kClashCostFirst) * spent;
        }
        const int c = classes[std::size_t(random.uniform(0, int(classes.size()) - 1))];
        const int first = state.firstMovableSlot(c);
        const int last = state.lastMovableSlot(c);
        const int a = random.uniform(first, last);
        const int length = state.unitLength(a, c);
        if (length == 0 || last - length + 1 < first)
            continue;
        const int b = random.uniform(first, last - length + 1);
        const int clashesBefore = state.clashes();
        const bool inClass = clashesBefore > 0 || random.fraction() < kSwapShare;
        const std::optional<int> change = inClass ? state.swapInClass(c, a, b, length) : state.exchange(c, a, b, length);
        if (!change)
            continue;
        const double cost = *change + clashCost * (state.clashes() - clashesBefore);
        if (cost > 0 && random.fraction() >= std::exp(-cost / temperature)) {
            state.undo();
            continue;
        }
        if (state.clashes() == 0 && state.gaps() < outcome.gaps) {
            outcome.gaps = state.gaps();
            outcome.best = state.day();
            shared.offer(state);
        }
    }
    return outcome;
}

}  // namespace

ImprovementOutcome improveGaps(const CompactTimetable &start, const ArrangementLimits &limits,
                               const ImprovementOptions &options, const std::atomic<bool> &stop,
                               ImprovementProgress *progress)
{
    const auto began = std::chrono::steady_clock::now();
    const int before = scoreOf(start);
    SharedBest shared(before, progress);
    const int threads = std::max(1, options.threads);
    std::vector<ThreadOutcome> outcomes(std::size_t(threads), ThreadOutcome{start, before, 0});
    auto work = [&](int k) {
        outcomes[std::size_t(k)] = anneal(start, limits, options, streamSeed(options.seed, k + 1), stop, shared);
    };
    std::vector<std::thread> pool;
    for (int k = 1; k < threads; ++k)
        pool.emplace_back(work, k);
    work(0);
    for (std::thread &thread : pool)
        thread.join();

    ImprovementOutcome result;
    result.before = before;
    std::size_t best = 0;
    for (std::size_t k = 0; k < outcomes.size(); ++k) {
        result.moves += outcomes[k].moves;
        if (outcomes[k].gaps < outcomes[best].gaps)
            best = k;
    }
    result.result = std::move(outcomes[best].best);
    result.after = outcomes[best].gaps;
    result.stopped = stop.load();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return result;
}

}  // namespace timetable
