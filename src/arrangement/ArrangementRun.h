#pragma once

#include "ArrangementPass.h"
#include "GapImprovement.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace timetable {

struct ArrangementOptions {
    int passes = 1;              // 1..40
    std::uint64_t seed = 1;      // each pass draws from its own generator seeded from this
    int threads = 2;             // passes run side by side on this many threads
    std::int64_t maxSteps = 0;   // a bound on the steps of one pass; 0 = none
    // The time the chosen variant's teacher gaps are lowered for ("Уменьшать окна учителей");
    // with both 0 the variant stays as its pass left it.
    double improveSeconds = 0;
    std::int64_t improveMoves = 0;  // a bound on the moves of each thread instead of the time
};

// What a run reports while it works, from its worker threads.
class ArrangementProgress : public ImprovementProgress {
public:
    // A pass (1..) has started.
    virtual void passStarted(int pass) = 0;
    // A pass has ended, whatever its outcome.
    virtual void passFinished(int) {}
    // The state of the pass shown to the user, at most every 100 ms.
    virtual void snapshot(int pass, const CompactTimetable &state, std::int64_t steps) = 0;
    // The passes are over and the chosen variant, with `gaps` teacher gaps, is being improved.
    virtual void improvementStarted(int) {}
    void improved(int, int, const CompactTimetable &) override {}
};

struct ArrangementRunResult {
    std::vector<PassOutcome> passes;  // [pass - 1]; a pass that never started has score -1
    int chosen = 0;                   // the variant written back (1..); 0 = the starting board
    bool stopped = false;
    std::optional<ImprovementOutcome> improvement;  // when the chosen variant was improved

    // The variant written back: the improved one when there is one.
    const CompactTimetable *chosenState() const
    {
        if (improvement)
            return &improvement->result;
        return chosen > 0 ? &passes[std::size_t(chosen - 1)].result : nullptr;
    }
    // True when the variant written back passes the class and teacher tests.
    bool chosenAcceptable() const { return chosen > 0 && passes[std::size_t(chosen - 1)].acceptable; }
};

// The variant with the smallest score among the scored passes, the acceptable ones before all
// others; the earliest wins a tie. 0 when no pass was scored.
int chooseVariant(const std::vector<PassOutcome> &passes);

// Runs the passes from the same starting state, side by side, each with its own generator;
// then, when asked and the chosen variant is acceptable, lowers its teacher gaps on the same
// threads. A stop request ends every running pass after its current step (it is scored as it
// stands) and starts no further pass, the first pass always running; during the improvement it
// keeps the best variant found so far.
ArrangementRunResult runArrangement(const CompactTimetable &start, const ArrangementLimits &limits,
                                    const ArrangementOptions &options, const std::atomic<bool> &stop,
                                    ArrangementProgress *progress = nullptr);

}  // namespace timetable
