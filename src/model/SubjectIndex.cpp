#include "SubjectIndex.h"

namespace timetable {

int SubjectIndex::indexOf(const QString &subject) const
{
    for (int h = 0; h < count; ++h) {
        if (subjects.at(h) == subject)
            return h;
    }
    return -1;
}

bool SubjectIndex::addTeacher(const QString &subject, const QString &teacher)
{
    const QString entry = teacher + QLatin1Char(',');
    const int h = indexOf(subject);
    if (h < 0) {
        subjects.append(subject);
        teachers.append(entry);
        ++count;
        return true;
    }
    // Whole names are compared: a text search for "Ли," would find it inside "Али,".
    if (!teachers.at(h).split(QLatin1Char(','), Qt::SkipEmptyParts).contains(teacher))
        teachers[h] += entry;
    return false;
}

void SubjectIndex::clear()
{
    teachers.clear();
    subjects.clear();
    count = 0;
}

}  // namespace timetable
