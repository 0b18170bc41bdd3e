#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace timetable {

// The lesson slots a teacher cannot teach in ("Свободные дни и уроки…"): a free day is a weekday
// with every slot taken away. A teacher not listed is available in every slot of every weekday.
class TeacherAvailability {
public:
    struct Slot {
        int weekday = 1;  // 1 = Monday .. 7 = Sunday
        int slot = 1;     // lesson slot from 1
        bool operator==(const Slot &) const = default;
    };

    bool available(const QString &teacher, int weekday, int slot) const;
    void setAvailable(const QString &teacher, int weekday, int slot, bool available);
    // Every slot the teacher cannot teach in, by weekday and then slot.
    QList<Slot> unavailableSlots(const QString &teacher) const;
    // The teachers with at least one slot taken away, in ascending order.
    QStringList teachers() const;
    bool isEmpty() const { return m_unavailable.isEmpty(); }

    void renameTeacher(const QString &from, const QString &to);
    void removeTeacher(const QString &teacher);

    bool operator==(const TeacherAvailability &) const = default;

private:
    static int key(int weekday, int slot) { return weekday * 100 + slot; }
    QHash<QString, QSet<int>> m_unavailable;
};

}  // namespace timetable
