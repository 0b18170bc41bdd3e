/*
 * Teacher and class changes of ReferenceEditor. Each operation checks the name first and tells the
 * first refusal it finds, then writes through the storage helpers. Changes of several statements
 * chain their Status through one Database::Transaction, so every later step and the commit run
 * only after the steps before succeeded. The availability in memory is changed only after the
 * commit, and changedTeachersOrClasses then tells a failure or reads teacherTable and classTable
 * again. Records are found by the id in column 0, and names are compared in column 1.
 */
#include "ReferenceEditor.h"

#include "model/TextRules.h"
#include "storage/NameCharacters.h"
#include "storage/SchemaChanges.h"
#include "storage/TeacherAvailabilityStore.h"

namespace timetable {

namespace {
const QString kLoadTable = QStringLiteral("Nagruzka");
const QString kClassTable = QStringLiteral("Klass");

bool hasName(const StringTable &records, const QString &name)
{
    for (int i = 0; i < records.rowCount(); ++i) {
        // An exact, case-sensitive comparison.
        if (records.cell(i, 1) == name)
            return true;
    }
    return false;
}

// The row of the record with that id; -1 when there is none.
int rowOfId(const StringTable &records, const QString &id)
{
    for (int i = 0; i < records.rowCount(); ++i) {
        if (records.cell(i, 0) == id)
            return i;
    }
    return -1;
}

std::optional<QString> blankRefusal(const QString &name, const QString &whenEmpty, const QString &whenBlankFirst)
{
    // The three problems map to the empty refusal, the leading-blank refusal or none.
    switch (nameProblem(name)) {
    case NameProblem::Empty:
        return whenEmpty;
    case NameProblem::LeadingBlank:
        return whenBlankFirst;
    case NameProblem::None:
        break;
    }
    return std::nullopt;
}

std::optional<QString> teacherNameRefusal(const QString &name)
{
    return blankRefusal(name, QStringLiteral("Заполните ФИО учителя"),
                        QStringLiteral("Первый символ в ФИО не может быть пробелом"));
}

// The permitted set of load entries admits CR, their separator; a name may not hold it.
std::optional<QString> teacherCharacterRefusal(const QString &name)
{
    // Forbidden characters are checked before unstorable ones, so only the first refusal is shown.
    if (hasForbiddenCharacters(name))
        return forbiddenCharactersMessage();
    return unstorableCharacterRefusal(name);
}

QString teacherExists()
{
    return QStringLiteral("Такой учитель уже существует");
}

// The checks of a new class name in their order; `classes` as stored, for the duplicate test.
std::optional<QString> classNameRefusal(const QString &name, const StringTable &classes)
{
    // The order is blank checks, characters forbidden in class names, unstorable characters, then
    // the duplicate test.
    if (auto refusal = blankRefusal(name, QStringLiteral("Заполните название класса"),
                                    QStringLiteral("Первый символ в названии класса не может быть пробелом")))
        return refusal;
    if (hasCharactersForbiddenInClassNames(name))
        return forbiddenInClassNamesMessage();
    if (auto refusal = unstorableCharacterRefusal(name))
        return refusal;
    // The comparison is case-sensitive, so "5а" passes when only "5А" exists.
    if (hasName(classes, name))
        return QStringLiteral("Такой класс уже существует");
    return std::nullopt;
}

QString noClassChosen()
{
    return QStringLiteral("Щелкните сначала в ячейку под названием класса");
}

}  // namespace

bool ReferenceEditor::addTeacher(const QString &name)
{
    if (const auto refusal = teacherNameRefusal(name)) {
        m_dialog.inform(*refusal);
        return false;
    }
    if (const auto refusal = teacherCharacterRefusal(name)) {
        m_dialog.inform(*refusal);
        return false;
    }
    // Duplicates are checked against the "fio" column as stored; renameTeacher checks against
    // teacherTable in memory.
    const Result<StringTable> teachers = m_school.db->records(QStringLiteral("fio"), kLoadTable);
    if (!teachers) {
        tellFailure(teachers.status());
        return false;
    }
    if (hasName(*teachers, name)) {
        m_dialog.inform(teacherExists());
        return false;
    }
    return changedTeachersOrClasses(
        timetable::addTeacher(*m_school.db, name, m_school.reference.classColumns()).status());
}

bool ReferenceEditor::renameTeacher(const QString &teacherId, const QString &name)
{
    if (const auto refusal = teacherNameRefusal(name)) {
        m_dialog.inform(*refusal);
        return false;
    }
    // The teacher's own name counts too: renaming to the same name is refused.
    if (hasName(m_school.reference.teacherTable, name)) {
        m_dialog.inform(teacherExists());
        return false;
    }
    if (const auto refusal = teacherCharacterRefusal(name)) {
        m_dialog.inform(*refusal);
        return false;
    }
    // An id that is not in teacherTable returns false silently, after the name checks have passed.
    const int row = rowOfId(m_school.reference.teacherTable, teacherId);
    if (row < 0)
        return false;
    // The teacher's free days and lessons go with the new name.
    const QString previous = m_school.reference.teacherTable.cell(row, 1);
    Database &db = *m_school.db;
    Database::Transaction tx(db);
    // `s` keeps the first failure: the availability rename and the commit run only after every
    // earlier step succeeded.
    Status s = db.writeValue(kLoadTable, QStringLiteral("fio"), teacherId, name);
    if (s)
        s = renameTeacherAvailability(db, previous, name);
    if (s)
        s = tx.commit();
    // Memory is renamed only after the commit, so it never goes ahead of the database.
    if (s)
        m_school.reference.availability.renameTeacher(previous, name);
    return changedTeachersOrClasses(s);
}

bool ReferenceEditor::deleteTeacher(const QString &teacherId)
{
    const ReferenceData &reference = m_school.reference;
    const int row = rowOfId(reference.teacherTable, teacherId);
    if (row < 0)
        return false;
    if (reference.teacherTable.rowCount() == 1 && reference.classCount() > 0) {
        m_dialog.inform(QStringLiteral("Пока существует хотя бы один класс, список учителей не может быть пустым"));
        return false;
    }
    if (!m_dialog.ask(QStringLiteral("Удалить данные об учителе\r\n") + reference.teacherTable.cell(row, 1) + QLatin1Char('?')))
        return false;
    // The name is read before the record goes, because the availability is keyed by name.
    const QString name = reference.teacherTable.cell(row, 1);
    Database &db = *m_school.db;
    Database::Transaction tx(db);
    Status s = db.deleteRecords(kLoadTable, teacherId);
    if (s)
        s = removeTeacherAvailability(db, name);
    if (s)
        s = tx.commit();
    if (s)
        m_school.reference.availability.removeTeacher(name);
    return changedTeachersOrClasses(s);
}

bool ReferenceEditor::saveAvailability(const QString &teacher, const QList<TeacherAvailability::Slot> &unavailable)
{
    // A copy is changed, so memory stays as it was when the save fails.
    TeacherAvailability updated = m_school.reference.availability;
    // All of the teacher's slots are cleared first, so afterwards exactly the slots in
    // `unavailable` are marked.
    updated.removeTeacher(teacher);
    for (const TeacherAvailability::Slot &slot : unavailable)
        updated.setAvailable(teacher, slot.weekday, slot.slot, false);
    const Status s = saveTeacherAvailability(*m_school.db, teacher, updated);
    if (!s) {
        tellFailure(s);
        return false;
    }
    // The new availability replaces memory only after the save succeeds.
    m_school.reference.availability = std::move(updated);
    return true;
}

bool ReferenceEditor::mayAddClass()
{
    if (m_school.reference.teacherTable.rowCount() > 0)
        return true;
    m_dialog.inform(QStringLiteral("Добавьте сначала хотя бы одного учителя"));
    return false;
}

std::optional<StringTable> ReferenceEditor::classesAcceptingName(const QString &name)
{
    // The classes are read from the database, not from classTable in memory.
    const Result<StringTable> classes = m_school.db->records(QStringLiteral("klass"), kClassTable);
    if (!classes) {
        tellFailure(classes.status());
        return std::nullopt;
    }
    if (const auto refusal = classNameRefusal(name, *classes)) {
        m_dialog.inform(*refusal);
        return std::nullopt;
    }
    return *classes;
}

bool ReferenceEditor::addClass(const QString &name)
{
    if (!mayAddClass())
        return false;
    const std::optional<StringTable> classes = classesAcceptingName(name);
    if (!classes)
        return false;
    return changedTeachersOrClasses(timetable::addClass(*m_school.db, name).status());
}

bool ReferenceEditor::renameClass(const QString &classId, const QString &name)
{
    if (classId.isEmpty()) {
        m_dialog.inform(noClassChosen());
        return false;
    }
    const std::optional<StringTable> classes = classesAcceptingName(name);
    // Renaming a class to its current name fails the duplicate test; an id not among the stored
    // classes returns false silently.
    if (!classes || rowOfId(*classes, classId) < 0)
        return false;
    return changedTeachersOrClasses(m_school.db->writeValue(kClassTable, QStringLiteral("klass"), classId, name));
}

bool ReferenceEditor::deleteClass(const QString &classId, const QString &shownName)
{
    if (classId.isEmpty()) {
        m_dialog.inform(noClassChosen());
        return false;
    }
    if (!m_dialog.ask(QStringLiteral("Удалить ") + shownName + QStringLiteral(" класс?"))) {
        // Declining gets a second message before returning false.
        m_dialog.inform(QStringLiteral("А зачем тогда щелкаете удалить?"));
        return false;
    }
    // The id is checked against classTable only after the question has been answered.
    if (rowOfId(m_school.reference.classTable, classId) < 0)
        return false;
    if (!changedTeachersOrClasses(removeClass(*m_school.db, classId)))
        return false;
    // The first-shift class count may now exceed the classes left.
    m_school.counters.firstShiftClasses = 0;
    // Both counters are reset only after a successful removal; a failure returns before them.
    m_school.counters.heldBackSlots = 0;
    return true;
}

bool ReferenceEditor::moveClass(int column, int step)
{
    const ReferenceData &reference = m_school.reference;
    // With 3 classes, column 0 or 4 gets the "no class chosen" message.
    if (column < 1 || column > reference.classCount()) {
        m_dialog.inform(noClassChosen());
        return false;
    }
    const int neighbour = column + step;
    // Column 3 with step +1 gives neighbour 4 > 3, so it returns false with no message; so does
    // any step other than ±1.
    if ((step != -1 && step != 1) || neighbour < 1 || neighbour > reference.classCount())
        return false;
    return changedTeachersOrClasses(
        exchangeClasses(*m_school.db, reference.classId(column - 1), reference.classId(neighbour - 1)));
}

bool ReferenceEditor::deleteEverything()
{
    if (!m_dialog.ask(QStringLiteral("Удалить абсолютно ВСЁ и ничего не оставить?\rВы уверены?"))) {
        m_dialog.inform(QStringLiteral("А что так? Страшно? Не бойтесь."));
        return false;
    }
    Database &db = *m_school.db;
    Database::Transaction tx(db);
    // removeEverything gets the class columns as they now stand in memory.
    Status s = removeEverything(db, m_school.reference.classColumns());
    if (s)
        s = removeAllTeacherAvailability(db);
    if (s)
        s = tx.commit();
    // Availability is cleared in memory only after the commit succeeds.
    if (s)
        m_school.reference.availability = TeacherAvailability();
    // A failure is told by changedTeachersOrClasses, and then "Ну, готово" is not shown.
    if (!changedTeachersOrClasses(s))
        return false;
    m_dialog.inform(QStringLiteral("Ну, готово"));
    return true;
}

}  // namespace timetable
