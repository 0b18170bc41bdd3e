#pragma once

#include "analysis/UserDialog.h"
#include "model/ClassNames.h"
#include "model/StringTable.h"
#include "storage/SchoolLoader.h"

#include <QStringList>

#include <optional>

namespace timetable {

// The teachers, classes, load, rooms and automatically locked subjects as the load and
// settings pages edit them. Every change goes to the database at once, each several-statement
// change in one transaction; the teacher and class lists in memory (teacherTable, classTable) are
// read again right after each change, the room list (roomNames) and the locked subjects too.
// The load and its subject index are read again when the load page is left. Refusals and
// questions go through the dialog with the program's texts; a database failure is told as an
// error. Every operation returns whether it changed something.
class ReferenceEditor {
public:
    ReferenceEditor(SchoolData &school, UserDialog &dialog);

    // The name of the switches "Число+буква": the number followed by the letter ("5" + "в").
    static QString classNameOf(const QString &number, const QString &letter);
    // The choices of the switches: "1".."12" and the thirty letters "а".."я" (without "ъ", "ы", "ь").
    static QStringList classNumbers();
    static QStringList classLetters();

    // --- Teachers and classes ---
    bool addTeacher(const QString &name);
    bool renameTeacher(const QString &teacherId, const QString &name);
    // Asks "Удалить данные об учителе\r\n<name>?"; refuses the last teacher while classes exist.
    bool deleteTeacher(const QString &teacherId);
    // "Добавьте сначала хотя бы одного учителя" when there is none (the dialog does not open).
    bool mayAddClass();
    bool addClass(const QString &name);
    // The class `classId` (an empty id: none chosen) gets `name`; it keeps its id. Classes are
    // taken by id because names differing in letter case only look alike in the load grid.
    bool renameClass(const QString &classId, const QString &name);
    // Asks "Удалить <shownName> класс?" and deletes the class `classId`. The second-shift
    // boundary is reset.
    bool deleteClass(const QString &classId, const QString &shownName);
    // The class of load-grid column `column` (1-based, class order) changes places with its
    // neighbour `step` (-1 or +1) away: names and every teacher's load and every grid weekday
    // follow their class, the ids stay. Returns false at the ends.
    bool moveClass(int column, int step);
    // Asks "Удалить абсолютно ВСЁ и ничего не оставить?\rВы уверены?"; "Ну, готово" when done.
    bool deleteEverything();

    // --- The load of one teacher ---
    // The teachers ordered by name: [i][0] id, [i][1] name.
    Result<StringTable> teachersByName() const;
    // The entries of a teacher in class order (one per class, "" where none).
    Result<QStringList> loadOf(const QString &teacherId) const;
    // 19 pixels a line of the teacher's tallest entry, 19 when all are empty.
    int loadRowHeight(const QString &teacherId);
    // The entry the subjects dialog makes of its lines: empty lines skipped, trailing blanks cut
    // (a line of blanks stays), each followed by "\r".
    static QString loadEntryOf(const QStringList &lines);
    // Stores the entry of the dialog's lines; a forbidden character refuses it whole.
    bool saveLoad(const QString &teacherId, const QString &classId, const QStringList &lines);
    // Ask first; each cleared teacher gets the next colour number.
    bool clearLoadOf(const QString &teacherId);
    bool clearAllLoads();

    // --- Free days and lessons ---
    // The teacher cannot teach in exactly the slots `unavailable` from now on: stored in one
    // transaction and taken into the reference data.
    bool saveAvailability(const QString &teacher, const QList<TeacherAvailability::Slot> &unavailable);

    // --- Rooms and automatically locked subjects ---
    // Rooms ordered by name: [i][0] id, [i][1] room.
    Result<StringTable> roomsByName() const;
    // An empty name is ignored; "Такой кабинет уже есть" for a room already there.
    bool addRoom(const QString &name);
    // No room chosen: "А выбирать кабинет я за Вас буду?\r\nОно мне надо?".
    bool deleteRoom(const std::optional<QString> &roomId);
    // The subjects of the load ("SpisPredm") and the locked ones ("BlockPredm"), by name.
    Result<StringTable> subjectsByName() const;
    Result<StringTable> lockedSubjectsByName() const;
    // No subject chosen: "Выберите предмет"; a subject already locked is not added twice.
    bool lockSubject(const std::optional<QString> &subject);
    bool unlockSubject(const std::optional<QString> &lockedId);

private:
    bool reloadTeachersAndClasses();
    // The classes as stored, when `name` may become a class name; else the refusal is told.
    std::optional<StringTable> classesAcceptingName(const QString &name);
    // After a change of teachers or classes: a failure is told, else the lists are read again.
    bool changedTeachersOrClasses(const Status &change);
    void tellFailure(const Status &status);

    SchoolData &m_school;
    UserDialog &m_dialog;
};

}  // namespace timetable
