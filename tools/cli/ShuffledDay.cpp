/*
 * Shuffles each class's lessons among its own filled, unlocked slots, leaving empty and locked
 * cells in place.
 */
#include "ShuffledDay.h"

#include <algorithm>
#include <random>
#include <vector>

namespace timetable {

void shuffleLessons(CompactTimetable &t, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    for (int c = 1; c <= t.classes(); ++c) {
        std::vector<int> slots;
        for (int i = 1; i <= t.slots(); ++i) {
            if (!t.empty(i, c) && !t.locked(i, c))
                slots.push_back(i);
        }
        std::vector<CompactCell> cells;
        for (const int i : slots)
            cells.push_back(t.at(i, c));
        // One engine serves all classes, so the result depends on the seed and the class order.
        std::shuffle(cells.begin(), cells.end(), random);
        for (std::size_t k = 0; k < slots.size(); ++k)
            t.at(slots[k], c) = cells[k];
    }
}

}  // namespace timetable
