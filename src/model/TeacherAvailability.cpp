/*
 * Keeps, per teacher, the set of weekday-and-slot keys in which that teacher cannot teach, each
 * pair stored as weekday * 100 + slot. A teacher stays in the hash only while holding at least one
 * key, since freeing the last slot erases the entry, so isEmpty and teachers reflect real
 * restrictions.
 */
#include "TeacherAvailability.h"

#include <algorithm>

namespace timetable {

bool TeacherAvailability::available(const QString &teacher, int weekday, int slot) const
{
    const auto found = m_unavailable.constFind(teacher);
    return found == m_unavailable.constEnd() || !found->contains(key(weekday, slot));
}

void TeacherAvailability::setAvailable(const QString &teacher, int weekday, int slot, bool available)
{
    if (available) {
        auto found = m_unavailable.find(teacher);
        if (found == m_unavailable.end())
            return;
        found->remove(key(weekday, slot));
        // Erasing an emptied set keeps every listed teacher with something taken away; marking an
        // unlisted teacher available changes nothing.
        if (found->isEmpty())
            m_unavailable.erase(found);
        return;
    }
    // operator[] creates the teacher's set on the first slot taken away; a slot already taken
    // stays a single key.
    m_unavailable[teacher].insert(key(weekday, slot));
}

QList<TeacherAvailability::Slot> TeacherAvailability::unavailableSlots(const QString &teacher) const
{
    QList<int> keys = m_unavailable.value(teacher).values();
    std::sort(keys.begin(), keys.end());
    QList<Slot> slots;
    for (const int k : keys)
        slots.append(Slot{k / 100, k % 100});
    return slots;
}

QStringList TeacherAvailability::teachers() const
{
    QStringList names = m_unavailable.keys();
    // keys() comes in hash order, so sorting is what makes the list ascending.
    std::sort(names.begin(), names.end());
    return names;
}

void TeacherAvailability::renameTeacher(const QString &from, const QString &to)
{
    if (from == to || !m_unavailable.contains(from))
        return;
    // When to already has restrictions, the two sets are joined rather than replaced.
    m_unavailable[to].unite(m_unavailable.take(from));
}

void TeacherAvailability::removeTeacher(const QString &teacher) { m_unavailable.remove(teacher); }

}  // namespace timetable
