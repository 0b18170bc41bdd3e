#pragma once

#include "model/ReferenceData.h"

#include <QHash>
#include <QStringList>

namespace timetable {

// What the analyses look up in the load again and again, prepared once per load: the
// teachers of a subject in a class, in the order of the subject's teacher list, and each
// teacher's colour number. Rebuilt by ensure() whenever the load it was made from changed.
class TeacherLookup {
public:
    void ensure(const ReferenceData &reference);

    // The teacher list a cell of this subject in this class (from 1) gets: every teacher of
    // the subject whose first load row teaches it in that class, joined by ", ".
    QString teachersOf(const QString &subject, int classColumn) const;
    // The colour number of the first load row with that name; 0 when there is none.
    int colourOf(const QString &teacher) const { return m_colours.value(teacher, 0); }

private:
    StringTable m_load;
    SubjectIndex m_index;
    bool m_built = false;
    QHash<QString, int> m_colours;
    QHash<QString, QHash<int, QString>> m_teachers;  // subject -> class -> list
};

}  // namespace timetable
