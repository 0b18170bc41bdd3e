/*
 * Copies the source layer of an arrangement state into its result layer and sizes the list of
 * variants.
 */
#include "ArrangementStore.h"

#include <algorithm>

namespace timetable {

void ArrangementState::copySourceToResult(int lessonSlots, int classes)
{
    // Clamping to the grid's capacity keeps every index inside SlotClassGrid, which throws
    // std::out_of_range beyond it.
    const int slots = std::min(lessonSlots, kMaxLessonSlots);
    const int columns = std::min(classes, kMaxClasses);
    for (int i = 1; i <= slots; ++i) {
        for (int j = 1; j <= columns; ++j) {
            resultSubjects(i, j) = sourceSubjects(i, j);
            resultRooms(i, j) = sourceRooms(i, j);
            resultTeachers(i, j) = sourceTeachers(i, j);
            resultStyles(i, j) = sourceStyles(i, j);
        }
    }
}

void ArrangementStore::resizeVariants(int passes)
{
    // A negative number of passes counts as 0; 3 passes give 4 entries.
    variants.resize(std::size_t(std::max(0, passes) + 1));
}

}  // namespace timetable
