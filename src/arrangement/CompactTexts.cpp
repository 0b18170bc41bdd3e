/*
 * Interns texts into numbered tables: the first time a text is seen it is appended, so equal texts
 * always get the same number. The subject, room and list tables hold an empty entry at 0; names
 * count from 0.
 */
#include "CompactTexts.h"

#include "model/TextRules.h"

namespace timetable {

namespace {
std::int32_t idIn(QStringList &table, const QString &text)
{
    // An empty text maps to the leading empty entry without a search.
    if (text.isEmpty())
        return 0;
    // A linear search, so each lookup costs time proportional to the table's size.
    const qsizetype found = table.indexOf(text);
    if (found >= 0)
        return std::int32_t(found);
    table.append(text);
    return std::int32_t(table.size() - 1);
}
}  // namespace

std::int32_t CompactTexts::subjectId(const QString &text) { return idIn(m_subjects, text); }
std::int32_t CompactTexts::roomId(const QString &text) { return idIn(m_rooms, text); }

std::int32_t CompactTexts::nameId(const QString &name)
{
    const qsizetype found = m_names.indexOf(name);
    if (found >= 0)
        return std::int32_t(found);
    m_names.append(name);
    return std::int32_t(m_names.size() - 1);
}

std::int32_t CompactTexts::teacherListId(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const qsizetype found = m_listTexts.indexOf(text);
    if (found >= 0)
        return std::int32_t(found);
    TeacherListNames names;
    // The pair follows splitTeacherList, while `all` splits on ", " separately. For "A, B", all =
    // {id of A, id of B}.
    const TeacherPair pair = splitTeacherList(text);
    if (!pair.first.isEmpty())
        names.pair[0] = nameId(pair.first);
    if (!pair.second.isEmpty())
        names.pair[1] = nameId(pair.second);
    for (const QString &name : text.split(QStringLiteral(", "), Qt::SkipEmptyParts))
        names.all.push_back(nameId(name));
    m_listTexts.append(text);
    // m_lists stays parallel to m_listTexts, so namesOf(id) matches teacherListText(id).
    m_lists.push_back(names);
    return std::int32_t(m_listTexts.size() - 1);
}

}  // namespace timetable
