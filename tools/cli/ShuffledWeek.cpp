/*
 * Permutes each class's unlocked lessons over the week's cells they already filled: places and
 * lessons are gathered in the same order, only the lessons are shuffled, and the k-th lesson goes
 * back to the k-th place, so empty and locked cells are untouched.
 */
#include "ShuffledWeek.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace timetable {

void shuffleWeekLessons(CompactWeek &week, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    for (int c = 1; c <= week.classes(); ++c) {
        std::vector<std::pair<int, int>> places;
        std::vector<CompactCell> cells;
        for (int d = 0; d < week.days(); ++d) {
            for (int s = 1; s <= week.slots(); ++s) {
                if (!week.empty(d, s, c) && !week.at(d, s, c).locked) {
                    places.emplace_back(d, s);
                    cells.push_back(week.at(d, s, c));
                }
            }
        }
        std::shuffle(cells.begin(), cells.end(), random);
        for (std::size_t k = 0; k < places.size(); ++k)
            week.at(places[k].first, places[k].second, c) = cells[k];
    }
}

}  // namespace timetable
