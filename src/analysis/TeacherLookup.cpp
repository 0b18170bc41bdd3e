/*
 * Builds, once per load, the two lookups the analyses repeat: a teacher's colour number and the
 * teacher list of a subject in a class. Callers run ensure() before teachersOf or colourOf.
 * ensure() keeps copies of the load and subject index it was built from and rebuilds both hash
 * tables only when either one differs.
 */
#include "TeacherLookup.h"

#include "model/TextRules.h"

namespace timetable {

void TeacherLookup::ensure(const ReferenceData &reference)
{
    // Copies of the load share their data, so an unchanged load compares in no time.
    if (m_built && m_load == reference.loadTable && m_index.subjects == reference.subjectIndex.subjects
        && m_index.teachers == reference.subjectIndex.teachers)
        return;
    m_load = reference.loadTable;
    m_index = reference.subjectIndex;
    m_built = true;
    m_colours.clear();
    m_teachers.clear();

    // Maps each teacher name to its first load row. Later rows with the same name are ignored,
    // both for the colour and for the classes the teacher teaches.
    QHash<QString, int> firstRow;
    for (int n = 0; n < reference.teacherCount(); ++n) {
        const QString name = reference.teacherName(n);
        if (!firstRow.contains(name)) {
            firstRow.insert(name, n);
            // The colour is read as a whole number from column 2 of that first row.
            m_colours.insert(name, wholeNumber(reference.loadTable.cell(n, 2)));
        }
    }
    for (int k = 0; k < m_index.count; ++k) {
        const QString &subject = m_index.subjects.at(k);
        if (m_teachers.contains(subject))
            continue;  // the first entry of a subject is the one looked up
        QHash<int, QString> &byClass = m_teachers[subject];
        // The subject's teacher list is split at commas and empty parts are dropped. A name with
        // no load row adds nothing.
        for (const QString &teacher : m_index.teachers.at(k).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const auto row = firstRow.constFind(teacher);
            if (row == firstRow.constEnd())
                continue;
            for (int c = 0; c < reference.classCount(); ++c) {
                if (!splitLoadEntry(reference.loadEntry(*row, c)).contains(subject))
                    continue;
                // Class keys are c + 1 because teachersOf counts classes from 1. Teachers join in
                // list order, so A and then B gives "A, B".
                QString &list = byClass[c + 1];
                list = list.isEmpty() ? teacher : list + QStringLiteral(", ") + teacher;
            }
        }
    }
}

QString TeacherLookup::teachersOf(const QString &subject, int classColumn) const
{
    // An unknown subject, or a class the subject has no teacher in, gives an empty string.
    const auto bySubject = m_teachers.constFind(subject);
    if (bySubject == m_teachers.constEnd())
        return {};
    return bySubject->value(classColumn);
}

}  // namespace timetable
