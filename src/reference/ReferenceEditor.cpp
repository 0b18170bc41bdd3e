/*
 * The constructor and the helpers that the other operations share: the choices for the class-name
 * switches, reloading the teacher and class lists, and telling failures as errors.
 * changedTeachersOrClasses is the common last step of each teacher or class change; it either
 * tells the failure or reads the lists again.
 */
#include "ReferenceEditor.h"

#include "storage/ReferenceStore.h"

namespace timetable {

ReferenceEditor::ReferenceEditor(SchoolData &school, UserDialog &dialog) : m_school(school), m_dialog(dialog) {}

QString ReferenceEditor::classNameOf(const QString &number, const QString &letter)
{
    // Plain concatenation with no separator: "5" + "в" gives "5в".
    return number + letter;
}

QStringList ReferenceEditor::classNumbers()
{
    QStringList numbers;
    // The numbers 1 through 12, twelve entries in all.
    for (int n = 1; n <= 12; ++n)
        numbers << QString::number(n);
    return numbers;
}

QStringList ReferenceEditor::classLetters()
{
    static const QString letters = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщэюя");
    QStringList list;
    // Each character becomes a one-letter string, in the string's own order.
    for (const QChar letter : letters)
        list << QString(letter);
    return list;
}

bool ReferenceEditor::reloadTeachersAndClasses()
{
    const Status s = loadTeachersAndClasses(*m_school.db, m_school.reference);
    if (!s)
        tellFailure(s);
    // Reports whether the lists were read; on failure the old lists stay in memory.
    return s.ok();
}

bool ReferenceEditor::changedTeachersOrClasses(const Status &change)
{
    if (!change) {
        tellFailure(change);
        return false;
    }
    // A failed reload is told, but the change already stands in the database, so this still
    // returns true.
    reloadTeachersAndClasses();
    return true;
}

void ReferenceEditor::tellFailure(const Status &status)
{
    m_dialog.inform(status.message(), MessageKind::Error);
}

}  // namespace timetable
