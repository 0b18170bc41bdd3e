#include "SubjectIndex.h"

namespace timetable {

int TUchPredm::indexOf(const QString &subject) const
{
    for (int h = 0; h < Count; ++h) {
        if (predmet.at(h) == subject)
            return h;
    }
    return -1;
}

bool TUchPredm::addTeacher(const QString &subject, const QString &teacher)
{
    const QString entry = teacher + QLatin1Char(',');
    const int h = indexOf(subject);
    if (h < 0) {
        predmet.append(subject);
        uchitel.append(entry);
        ++Count;
        return true;
    }
    // Whole names are compared: a text search for "Ли," would find it inside "Али,".
    if (!uchitel.at(h).split(QLatin1Char(','), Qt::SkipEmptyParts).contains(teacher))
        uchitel[h] += entry;
    return false;
}

void TUchPredm::clear()
{
    uchitel.clear();
    predmet.clear();
    Count = 0;
}

}  // namespace timetable
