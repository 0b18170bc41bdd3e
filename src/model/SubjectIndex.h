#pragma once

#include <QString>
#include <QStringList>

namespace timetable {

// The subject-to-teachers index derived from the teaching load. Entry h holds one
// distinct subject and the teachers who teach it in any class, each name followed by ",".
struct SubjectIndex {
    QStringList teachers;
    QStringList subjects;
    int count = 0;

    // The first entry whose subject equals the text exactly; -1 when there is none.
    int indexOf(const QString &subject) const;
    // Adds the teacher to the subject, creating the subject's entry when it is new.
    // Returns true when the subject was new.
    bool addTeacher(const QString &subject, const QString &teacher);
    void clear();
};

}  // namespace timetable
