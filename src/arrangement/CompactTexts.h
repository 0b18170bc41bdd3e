#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace timetable {

// The names of one teacher list, as numbers: the two the tests read (the text before the
// first comma and the text after ", "; a single name is the second), and every name of the
// list. -1 = no name.
struct TeacherListNames {
    std::array<std::int32_t, 2> pair{-1, -1};
    std::vector<std::int32_t> all;
};

// The texts of an arrangement's working copy and the numbers that stand for them: subjects,
// rooms and teacher lists (0 = empty), and the teacher names of the lists (from 0).
class CompactTexts {
public:
    std::int32_t subjectId(const QString &text);
    std::int32_t roomId(const QString &text);
    std::int32_t teacherListId(const QString &text);

    const TeacherListNames &namesOf(std::int32_t teacherList) const { return m_lists[std::size_t(teacherList)]; }
    int nameCount() const { return int(m_names.size()); }
    int subjectCount() const { return int(m_subjects.size()); }
    int roomCount() const { return int(m_rooms.size()); }
    int teacherListCount() const { return int(m_listTexts.size()); }
    QString subjectText(std::int32_t id) const { return m_subjects.at(id); }
    QString roomText(std::int32_t id) const { return m_rooms.at(id); }
    QString teacherListText(std::int32_t id) const { return m_listTexts.at(id); }
    QString nameText(std::int32_t id) const { return m_names.at(id); }

private:
    std::int32_t nameId(const QString &name);

    QStringList m_subjects{QString()};
    QStringList m_rooms{QString()};
    QStringList m_listTexts{QString()};
    std::vector<TeacherListNames> m_lists{TeacherListNames()};
    QStringList m_names;
};

}  // namespace timetable
