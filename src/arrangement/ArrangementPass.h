#pragma once

#include "ArrangementMoves.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace timetable {

// What one pass ended with.
struct PassOutcome {
    CompactTimetable result;
    int score = -1;           // total gap slots; -1 = not scored
    bool acceptable = false;  // every class passes and no teacher clashes
    bool stopped = false;     // ended by a stop request or the step bound
    std::int64_t steps = 0;
    double seconds = 0;
};

// Called after each step with the pass's state; returns quickly.
using StepObserver = std::function<void(const CompactTimetable &state, std::int64_t steps)>;

// A clash of the scan: the lesson of class `classColumn` in slot `slot` is to move.
struct ScanHit {
    int slot = 0;
    int classColumn = 0;
};

// The clash scan of one step, in direction 1..4 with choice 1..2 of which lesson moves.
std::optional<ScanHit> findClash(const CompactTimetable &t, const ArrangementLimits &limits, int direction, int choice);

// One step: find a clash and move one of its lessons to a free slot of its class, then
// tidy the classes. Returns true when the state has become acceptable.
bool arrangementStep(CompactTimetable &t, const ArrangementLimits &limits, FreeSlotMemory &memory, RandomSource &random);

// True when every class passes its class test and no teacher clashes.
bool acceptable(const CompactTimetable &t, const ArrangementLimits &limits);

// One pass from `start`: steps until the state is acceptable, a stop is requested, or
// maxSteps (0 = no bound) are done. The state is scored as it stands.
PassOutcome runPass(const CompactTimetable &start, const ArrangementLimits &limits, RandomSource &random,
                    const std::atomic<bool> &stop, std::int64_t maxSteps, const StepObserver &observer = {});

}  // namespace timetable
