#pragma once

#include "StringTable.h"
#include "SubjectIndex.h"
#include "TeacherAvailability.h"

#include <QStringList>

namespace timetable {

// Column of a class in "Nagruzka" and in the fourteen grid tables: its id followed by "_kl".
QString classColumnName(const QString &classId);

// The school's reference data as loaded from the database: classes, teachers, the teaching
// load, subjects and rooms, with the subject-to-teachers index derived from the load.
// Class k (from 0) is board column k+1, load column 3+k, grid column k+1.
struct ReferenceData {
    StringTable classTable;      // [i][0] id, [i][1] class name
    StringTable teacherTable;        // [i][0] id, [i][1] teacher name
    StringTable loadTable;   // [i][0] id, [i][1] name, [i][2] colour, [i][3+k] load in class k
    StringTable subjectTable;  // [i][0] id, [i][1] subject name
    QStringList roomNames;        // room names in ascending name order
    SubjectIndex subjectIndex;
    TeacherAvailability availability;  // empty when the school keeps no free days

    int classCount() const { return classTable.rowCount(); }
    QString classId(int k) const { return classTable.cell(k, 0); }
    QString className(int k) const { return classTable.cell(k, 1); }
    QString classColumn(int k) const { return classColumnName(classId(k)); }
    QStringList classColumns() const;
    // The position of the first class of that name; -1 when there is none.
    int classIndexByName(const QString &name) const;

    int teacherCount() const { return loadTable.rowCount(); }
    QString teacherName(int row) const { return loadTable.cell(row, 1); }
    QString loadEntry(int teacherRow, int classIndex) const;

    // Removes every LF from every load entry, so each subject ends with a single CR.
    void removeLoadLineFeeds();
    // Rebuilds subjectIndex from loadTable: subjects in order of first occurrence, teacher
    // row by teacher row, class by class, subject by subject. Returns the subjects in that order.
    QStringList rebuildSubjectIndex();
};

}  // namespace timetable
