#pragma once

#include "ArrangementPass.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace timetable {

struct ArrangementOptions {
    int passes = 1;              // 1..40
    std::uint64_t seed = 1;      // each pass draws from its own generator seeded from this
    int threads = 2;             // passes run side by side on this many threads
    std::int64_t maxSteps = 0;   // a bound on the steps of one pass; 0 = none
};

// What a run reports while it works, from its worker threads.
class ArrangementProgress {
public:
    virtual ~ArrangementProgress() = default;
    // A pass (1..) has started.
    virtual void passStarted(int pass) = 0;
    // A pass has ended, whatever its outcome.
    virtual void passFinished(int) {}
    // The state of the pass shown to the user, at most every 100 ms.
    virtual void snapshot(int pass, const CompactTimetable &state, std::int64_t steps) = 0;
};

struct ArrangementRunResult {
    std::vector<PassOutcome> passes;  // [pass - 1]; a pass that never started has score -1
    int chosen = 0;                   // the variant written back (1..); 0 = the starting board
    bool stopped = false;

    const CompactTimetable *chosenState() const
    {
        return chosen > 0 ? &passes[std::size_t(chosen - 1)].result : nullptr;
    }
};

// The variant with the smallest score among the scored passes, the acceptable ones before all
// others; the earliest wins a tie. 0 when no pass was scored.
int chooseVariant(const std::vector<PassOutcome> &passes);

// Runs the passes from the same starting state, side by side, each with its own generator.
// A stop request ends every running pass after its current step (it is scored as it stands)
// and starts no further pass; the first pass always runs.
ArrangementRunResult runArrangement(const CompactTimetable &start, const ArrangementLimits &limits,
                                    const ArrangementOptions &options, const std::atomic<bool> &stop,
                                    ArrangementProgress *progress = nullptr);

}  // namespace timetable
