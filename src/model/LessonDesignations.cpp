/*
 * Maps lesson slots to one-character designations and back, and writes a set of slots as one
 * string; all three functions go through slotDesignation, so a slot's text and its look-up agree.
 */
#include "LessonDesignations.h"

#include <algorithm>

namespace timetable {

namespace {
// Holds exactly kMaxLessonSlots characters plus the terminating null, so index slot - 1 stays in
// bounds for slots 1..16.
constexpr char kDesignations[kMaxLessonSlots + 1] = "123456789ABCDEFG";
}

QString slotDesignation(int slot)
{
    if (slot < 1 || slot > kMaxLessonSlots)
        return {};
    return QString(QLatin1Char(kDesignations[slot - 1]));
}

int slotOfDesignation(const QString &designation, int lessonSlots)
{
    // The cap stops a larger lessonSlots from asking for slots without a designation; a zero or
    // negative lessonSlots skips the loop and gives 0.
    const int last = std::min(lessonSlots, kMaxLessonSlots);
    for (int slot = 1; slot <= last; ++slot) {
        if (designation == slotDesignation(slot))
            return slot;
    }
    return 0;
}

QString slotSetText(QList<int> slots)
{
    std::sort(slots.begin(), slots.end());
    // Sorting first lets unique drop every duplicate, so {3, 1, 3} gives "13"; slots outside 1..16
    // add empty text and vanish.
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    QString text;
    for (int slot : slots)
        text += slotDesignation(slot);
    return text;
}

}  // namespace timetable
