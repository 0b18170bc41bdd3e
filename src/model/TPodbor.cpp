/*
 * Copies a timetable variant's source layer into its result layer, and sizes the arrangement's
 * list of variants.
 */
#include "TPodbor.h"

#include <algorithm>

namespace timetable {

void TPodbor::copySourceToResult(int maxUr, int classes)
{
    // Clamping to the grid's capacity keeps the 1-based loops inside SlotClassGrid, whose access
    // would otherwise throw std::out_of_range.
    const int slots = std::min(maxUr, kMaxLessonSlots);
    const int columns = std::min(classes, kMaxClasses);
    for (int i = 1; i <= slots; ++i) {
        for (int j = 1; j <= columns; ++j) {
            itog_ur(i, j) = ishod_ur(i, j);
            itog_kab(i, j) = ishod_kab(i, j);
            itog_uch(i, j) = ishod_uch(i, j);
            itog_styl(i, j) = ishod_styl(i, j);
        }
    }
}

void ArrangementStore::resizeVariants(int max_prohod)
{
    // One entry beyond max_prohod keeps index 0 for the starting snapshot; a negative max_prohod
    // still leaves that entry.
    var_rasp.resize(std::size_t(std::max(0, max_prohod) + 1));
}

}  // namespace timetable
