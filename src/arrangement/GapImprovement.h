#pragma once

#include "CompactTimetable.h"
#include "ShiftWindows.h"

#include <atomic>
#include <cstdint>

namespace timetable {

struct ImprovementOptions {
    double seconds = 1;          // the time the search may take
    std::int64_t maxMoves = 0;   // a bound on the tried moves of each thread instead; 0 = none
    std::uint64_t seed = 1;      // each thread draws from its own generator seeded from this
    int threads = 2;
};

// What the search reports while it works, from its threads.
class ImprovementProgress {
public:
    virtual ~ImprovementProgress() = default;
    // A day with fewer gaps than any before it has been found.
    virtual void improved(int before, int now, const CompactTimetable &state) = 0;
};

struct ImprovementOutcome {
    CompactTimetable result;  // the day with the fewest gaps found; the start when none was better
    int before = 0;           // the gap total of the start
    int after = 0;            // the gap total of the result
    std::int64_t moves = 0;   // tried moves of all threads
    double seconds = 0;
    bool stopped = false;     // ended by a stop request
};

// Lowers the teacher gap total of an acceptable day by annealing over exchanges and swaps of
// lessons (GapState), on several threads from the same start, until the time or the move
// bound is spent, no gap is left, or a stop is requested. The search may pass through days
// where a teacher stands in two classes, at a cost; the result is always an acceptable day and
// never worse than the start.
ImprovementOutcome improveGaps(const CompactTimetable &start, const ArrangementLimits &limits,
                               const ImprovementOptions &options, const std::atomic<bool> &stop,
                               ImprovementProgress *progress = nullptr);

}  // namespace timetable
