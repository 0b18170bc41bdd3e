/*
 * Edits the rooms ("Kab") and the locked subjects ("BlockPredm"). Each successful insert or delete
 * is followed by reading the matching list in memory (roomNames or blockedSubjects) again. A
 * failed reload is told but the operation still returns true, because the database already holds
 * the change. Refusals about the choice are told through the dialog; database failures go through
 * tellFailure.
 */
#include "ReferenceEditor.h"

#include "storage/NameCharacters.h"
#include "storage/ReferenceStore.h"

namespace timetable {

namespace {
const QString kRoomTable = QStringLiteral("Kab");
const QString kSubjectTable = QStringLiteral("SpisPredm");
const QString kLockedSubjectTable = QStringLiteral("BlockPredm");

QString chooseSubject()
{
    return QStringLiteral("Выберите предмет");
}

// roomNames as the room list now stands.
Status reloadRooms(SchoolData &school)
{
    // On failure roomNames is left as it was; on success it is replaced whole.
    Result<QStringList> rooms = loadRooms(*school.db);
    if (!rooms)
        return rooms.status();
    school.reference.roomNames = std::move(*rooms);
    return Status::success();
}

Status reloadLockedSubjects(SchoolData &school)
{
    // Same pattern as reloadRooms: blockedSubjects changes only when the read succeeds.
    Result<StringTable> locked = loadBlockedSubjects(*school.db);
    if (!locked)
        return locked.status();
    school.blockedSubjects = std::move(*locked);
    return Status::success();
}
}  // namespace

Result<StringTable> ReferenceEditor::roomsByName() const
{
    Result<StringTable> rooms = m_school.db->orderedBy(kRoomTable, QStringLiteral("kab"));
    // Only column 1, the room names, is passed through the replacement.
    if (rooms)
        replaceUnstorableCharacters(*rooms, 1);
    return rooms;
}

bool ReferenceEditor::addRoom(const QString &name)
{
    // An empty name is dropped silently, with no message.
    if (name.isEmpty())
        return false;
    if (const auto refusal = unstorableCharacterRefusal(name)) {
        m_dialog.inform(*refusal);
        return false;
    }
    // The duplicate test uses the room list in memory and is case-sensitive: "12а" and "12А" are
    // two rooms.
    if (m_school.reference.roomNames.contains(name)) {
        m_dialog.inform(QStringLiteral("Такой кабинет уже есть"));
        return false;
    }
    // The name goes into the "kab" column; the new id is returned but not used beyond the check.
    const Result<QString> id = m_school.db->insertRecord(kRoomTable, name, QStringLiteral("kab"));
    if (!id) {
        tellFailure(id.status());
        return false;
    }
    if (const Status reloaded = reloadRooms(m_school); !reloaded)
        tellFailure(reloaded);
    return true;
}

bool ReferenceEditor::deleteRoom(const std::optional<QString> &roomId)
{
    if (!roomId) {
        m_dialog.inform(QStringLiteral("А выбирать кабинет я за Вас буду?\r\nОно мне надо?"));
        return false;
    }
    // The room is deleted by id; the id is not checked against roomNames first.
    const Status s = m_school.db->deleteRecords(kRoomTable, *roomId);
    if (!s) {
        tellFailure(s);
        return false;
    }
    if (const Status reloaded = reloadRooms(m_school); !reloaded)
        tellFailure(reloaded);
    return true;
}

Result<StringTable> ReferenceEditor::subjectsByName() const
{
    // Unlike rooms, the subject names are returned as stored, with no character replacement.
    return m_school.db->orderedBy(kSubjectTable, QStringLiteral("nam"));
}

Result<StringTable> ReferenceEditor::lockedSubjectsByName() const
{
    return loadBlockedSubjects(*m_school.db);
}

bool ReferenceEditor::lockSubject(const std::optional<QString> &subject)
{
    if (!subject) {
        m_dialog.inform(chooseSubject());
        return false;
    }
    // The locked list is read from the database, not from blockedSubjects in memory.
    const Result<StringTable> locked = loadBlockedSubjects(*m_school.db);
    if (!locked) {
        tellFailure(locked.status());
        return false;
    }
    for (int i = 0; i < locked->rowCount(); ++i) {
        // A subject that is already locked returns false without a message.
        if (locked->cell(i, 1) == *subject)
            return false;
    }
    const Result<QString> id = m_school.db->insertRecord(kLockedSubjectTable, *subject, QStringLiteral("nam"));
    if (!id) {
        tellFailure(id.status());
        return false;
    }
    if (const Status reloaded = reloadLockedSubjects(m_school); !reloaded)
        tellFailure(reloaded);
    return true;
}

bool ReferenceEditor::unlockSubject(const std::optional<QString> &lockedId)
{
    // The same "Выберите предмет" message as for locking, when nothing is chosen.
    if (!lockedId) {
        m_dialog.inform(chooseSubject());
        return false;
    }
    const Status s = m_school.db->deleteRecords(kLockedSubjectTable, *lockedId);
    if (!s) {
        tellFailure(s);
        return false;
    }
    if (const Status reloaded = reloadLockedSubjects(m_school); !reloaded)
        tellFailure(reloaded);
    return true;
}

}  // namespace timetable
