/*
 * Implements the ReferenceData look-ups that tie classes to load columns, and rebuilds the subject
 * index from the load table. Class position k from 0 is turned into load column 3 + k, and
 * rebuildSubjectIndex reads each entry through splitLoadEntry, so an LF still left in an entry
 * becomes part of a subject name.
 */
#include "ReferenceData.h"

#include "TextRules.h"

namespace timetable {

QString classColumnName(const QString &classId)
{
    return classId + QStringLiteral("_kl");
}

QStringList ReferenceData::classColumns() const
{
    QStringList columns;
    for (int k = 0; k < classCount(); ++k)
        columns.append(classColumn(k));
    return columns;
}

int ReferenceData::classIndexByName(const QString &name) const
{
    for (int k = 0; k < classCount(); ++k) {
        if (className(k) == name)
            return k;
    }
    return -1;
}

QString ReferenceData::loadEntry(int teacherRow, int classIndex) const
{
    // Load columns 0..2 hold id, name and colour, so class k sits at 3 + k; a missing row or
    // column gives empty text through StringTable::cell.
    return loadTable.cell(teacherRow, 3 + classIndex);
}

void ReferenceData::removeLoadLineFeeds()
{
    for (int i = 0; i < loadTable.rowCount(); ++i) {
        for (int k = 0; k < classCount(); ++k) {
            const QString entry = loadEntry(i, k);
            // Only entries that hold an LF are rewritten; an entry read from outside a short row
            // is empty, so setCell never grows the table here.
            if (entry.contains(QLatin1Char('\n')))
                loadTable.setCell(i, 3 + k, removeLineFeeds(entry));
        }
    }
}

QStringList ReferenceData::rebuildSubjectIndex()
{
    // Clearing first keeps a rebuild from holding on to subjects whose load entries are gone.
    subjectIndex.clear();
    for (int i = 0; i < teacherCount(); ++i) {
        const QString teacher = teacherName(i);
        for (int k = 0; k < classCount(); ++k) {
            // teacherCount counts load rows, so teacher names come from the load table's column 1,
            // not from teacherTable.
            for (const QString &subject : splitLoadEntry(loadEntry(i, k)))
                subjectIndex.addTeacher(subject, teacher);
        }
    }
    return subjectIndex.subjects;
}

}  // namespace timetable
