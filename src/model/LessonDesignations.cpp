#include "LessonDesignations.h"

#include <algorithm>

namespace timetable {

namespace {
constexpr char kDesignations[kMaxLessonSlots + 1] = "123456789ABCDEFG";
}

QString OboznachUr(int slot)
{
    if (slot < 1 || slot > kMaxLessonSlots)
        return {};
    return QString(QLatin1Char(kDesignations[slot - 1]));
}

int slotOfDesignation(const QString &designation, int maxUr)
{
    const int last = std::min(maxUr, kMaxLessonSlots);
    for (int slot = 1; slot <= last; ++slot) {
        if (designation == OboznachUr(slot))
            return slot;
    }
    return 0;
}

QString slotSetText(QList<int> slots)
{
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    QString text;
    for (int slot : slots)
        text += OboznachUr(slot);
    return text;
}

}  // namespace timetable
