/*
 * ReferenceEditor's operations for the load page: the teachers by name, one teacher's entries per
 * class, the row height, building and storing an entry, and clearing one teacher's class columns
 * or every teacher's. An entry is stored as its lines, each ending in CR. Every write goes
 * straight to m_school.db, and failures are told through tellFailure.
 */
#include "ReferenceEditor.h"

#include "model/TextRules.h"
#include "storage/NameCharacters.h"

namespace timetable {

namespace {
const QString kLoadTable = QStringLiteral("Nagruzka");

// The name of the teacher with that id in teacherTable; empty when there is none.
QString teacherNameOf(const StringTable &teachers, const QString &teacherId)
{
    // The first row whose column 0 holds the id wins.
    for (int i = 0; i < teachers.rowCount(); ++i) {
        if (teachers.cell(i, 0) == teacherId)
            return teachers.cell(i, 1);
    }
    return {};
}

QString withoutTrailingBlanks(const QString &line)
{
    qsizetype end = line.size();
    // Only spaces are cut; tabs and other blanks stay.
    while (end > 0 && line.at(end - 1) == QLatin1Char(' '))
        --end;
    // A line of blanks only is kept as typed.
    return end == 0 ? line : line.left(end);
}
}  // namespace

Result<StringTable> ReferenceEditor::teachersByName() const
{
    Result<StringTable> teachers = m_school.db->orderedBy(kLoadTable, QStringLiteral("fio"));
    if (teachers)
        replaceUnstorableCharacters(*teachers, 1);
    return teachers;
}

Result<QStringList> ReferenceEditor::loadOf(const QString &teacherId) const
{
    const QStringList columns = m_school.reference.classColumns();
    // The "*Nagruzka" records are read with the class columns, so each row holds one entry per
    // class after the three leading columns.
    const Result<StringTable> load = m_school.db->records(QStringLiteral("*Nagruzka"), kLoadTable, columns);
    if (!load)
        return load.status();
    // Columns of "*Nagruzka": id, fio, color, then one per class.
    constexpr int firstClassColumn = 3;
    for (int i = 0; i < load->rowCount(); ++i) {
        if (load->cell(i, 0) != teacherId)
            continue;
        QStringList entries;
        // One entry per class column, in the order of classColumns().
        for (int k = 0; k < columns.size(); ++k)
            entries << load->cell(i, firstClassColumn + k);
        return entries;
    }
    // No row carries that id, so a failure with this message is returned in place of entries.
    return Result<QStringList>::failure(QStringLiteral("Учитель не найден: возможно, его уже удалили."));
}

int ReferenceEditor::loadRowHeight(const QString &teacherId)
{
    return m_school.db->loadRowHeight(teacherId, m_school.reference.classColumns());
}

QString ReferenceEditor::loadEntryOf(const QStringList &lines)
{
    QString entry;
    for (const QString &line : lines) {
        // {"Алг ", "", "  "} gives "Алг\r  \r": the empty line is dropped and the line of blanks
        // stays.
        if (line.isEmpty())
            continue;
        entry += withoutTrailingBlanks(line) + QLatin1Char('\r');
    }
    return entry;
}

bool ReferenceEditor::saveLoad(const QString &teacherId, const QString &classId, const QStringList &lines)
{
    const QString entry = loadEntryOf(lines);
    // The whole joined entry is checked, so one forbidden character anywhere stores nothing.
    if (hasForbiddenCharacters(entry)) {
        m_dialog.inform(forbiddenCharactersMessage());
        return false;
    }
    // The cell is the class's column (named by classColumnName) in the teacher's row.
    const Status s = m_school.db->writeValue(kLoadTable, classColumnName(classId), teacherId, entry);
    if (!s) {
        tellFailure(s);
        return false;
    }
    return true;
}

bool ReferenceEditor::clearLoadOf(const QString &teacherId)
{
    const QString name = teacherNameOf(m_school.reference.teacherTable, teacherId);
    // An id missing from teacherTable returns false without asking anything.
    if (name.isEmpty())
        return false;
    if (!m_dialog.ask(QStringLiteral("Очистить у ") + name + QStringLiteral(" информацию о нагрузке?")))
        return false;
    const Status s = m_school.db->emptyClassColumns(kLoadTable, teacherId, m_school.reference.classColumns());
    if (!s) {
        tellFailure(s);
        return false;
    }
    return true;
}

bool ReferenceEditor::clearAllLoads()
{
    const StringTable &teachers = m_school.reference.teacherTable;
    // With no teachers it returns false before asking.
    if (teachers.rowCount() == 0)
        return false;
    if (!m_dialog.ask(QStringLiteral("Очистить информацию о нагрузке для ВСЕХ учителей?")))
        return false;
    const QStringList columns = m_school.reference.classColumns();
    // The clearing of all teachers runs in one transaction; any failure returns before commit is
    // reached.
    Database::Transaction tx(*m_school.db);
    for (int i = 0; i < teachers.rowCount(); ++i) {
        const Status s = m_school.db->emptyClassColumns(kLoadTable, teachers.cell(i, 0), columns);
        if (!s) {
            tellFailure(s);
            return false;
        }
    }
    const Status committed = tx.commit();
    if (!committed) {
        tellFailure(committed);
        return false;
    }
    return true;
}

}  // namespace timetable
