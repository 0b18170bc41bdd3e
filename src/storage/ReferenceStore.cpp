/*
 * Loads the reference lists (teachers, classes, teaching load, subjects, rooms, locked subjects
 * and availability) from the database into ReferenceData. It also keeps the tables "SpisPredm" and
 * "BlockPredm" in step with the load. loadReferenceData runs the loaders in start-up order.
 * loadTeachingLoad comes after loadTeachersAndClasses and reads the load through
 * reference.classColumns(). Names with characters a day file cannot store are shown with "?",
 * while renameClassesWithForbiddenCharacters writes new class names back. Writes of several steps
 * run inside a Database::Transaction and return at the first failing step without committing.
 */
#include "ReferenceStore.h"

#include "NameCharacters.h"
#include "TeacherAvailabilityStore.h"

#include "model/ClassNames.h"

#include <QSet>

namespace timetable {

namespace {
const QString kSubjectTable = QStringLiteral("SpisPredm");
const QString kLockedSubjectTable = QStringLiteral("BlockPredm");
}  // namespace

Status loadTeachersAndClasses(Database &db, ReferenceData &reference)
{
    // In these tables column 0 is the record id and column 1 the name, which is why the
    // replacement is applied to column 1.
    Result<StringTable> teachers = db.records(QStringLiteral("fio"), QStringLiteral("Nagruzka"));
    if (!teachers)
        return teachers.status();
    // Both reads finish before `reference` is touched, so a failure leaves it as it was.
    Result<StringTable> classes = db.records(QStringLiteral("klass"), QStringLiteral("Klass"));
    if (!classes)
        return classes.status();
    // Names stored before the character rule are shown with "?" in place of what a day file
    // cannot hold, so that no file saved from them is damaged.
    replaceUnstorableCharacters(*teachers, 1);
    replaceUnstorableCharacters(*classes, 1);
    reference.teacherTable = std::move(*teachers);
    reference.classTable = std::move(*classes);
    return Status::success();
}

Status clearSubjectIndex(Database &db, ReferenceData &reference)
{
    // The index in memory is cleared even when the database delete that follows fails.
    reference.subjectIndex.clear();
    return db.deleteRecords(kSubjectTable);
}

Status loadTeachingLoad(Database &db, ReferenceData &reference)
{
    Result<StringTable> load = db.records(QStringLiteral("*Nagruzka"), QStringLiteral("Nagruzka"),
                                            reference.classColumns());
    if (!load)
        return load.status();

    Database::Transaction tx(db);
    // The work is done on the copy `updated`. `reference` is replaced only after the commit, so
    // any failing step leaves the caller's data unchanged.
    ReferenceData updated = reference;
    updated.loadTable = std::move(*load);
    replaceUnstorableCharacters(updated.loadTable, 1);  // the teacher names, as in teacherTable
    updated.removeLoadLineFeeds();
    Status s = clearSubjectIndex(db, updated);
    if (!s)
        return s;
    // Each subject returned by rebuildSubjectIndex becomes one record of "SpisPredm", inserted in
    // the order returned.
    for (const QString &subject : updated.rebuildSubjectIndex()) {
        const Result<QString> id = db.insertRecord(kSubjectTable, subject, QStringLiteral("nam"));
        if (!id)
            return id.status();
    }
    // "SpisPredm" is read again so that subjectTable carries the ids the inserts gave.
    Result<StringTable> subjects = db.records(QStringLiteral("nam"), kSubjectTable);
    if (!subjects)
        return subjects.status();
    updated.subjectTable = std::move(*subjects);

    const Result<StringTable> blocked = loadBlockedSubjects(db);
    if (!blocked)
        return blocked.status();
    const QStringList taught = updated.subjectIndex.subjects;
    const QSet<QString> taughtSet(taught.begin(), taught.end());
    // A locked subject whose name (column 1) is no longer in the rebuilt subject list is deleted
    // by its id (column 0), inside the same transaction.
    for (int i = 0; i < blocked->rowCount(); ++i) {
        if (!taughtSet.contains(blocked->cell(i, 1))) {
            s = db.deleteRecords(kLockedSubjectTable, blocked->cell(i, 0));
            if (!s)
                return s;
        }
    }
    s = tx.commit();
    if (!s)
        return s;
    reference = std::move(updated);
    return Status::success();
}

Result<QStringList> loadRooms(Database &db)
{
    const Result<StringTable> rooms = db.orderedBy(QStringLiteral("Kab"), QStringLiteral("kab"));
    if (!rooms)
        return rooms.status();
    QStringList names;
    for (int i = 0; i < rooms->rowCount(); ++i)
        names << withUnstorableCharactersReplaced(rooms->cell(i, 1));
    return names;
}

Result<QStringList> namesWithUnstorableCharacters(Database &db)
{
    const struct {
        const char *table;
        const char *column;
    } lists[] = {{"Nagruzka", "fio"}, {"Klass", "klass"}, {"Kab", "kab"}};
    QStringList shown;
    for (const auto &list : lists) {
        Result<StringTable> names = db.records(QString::fromLatin1(list.column), QString::fromLatin1(list.table));
        if (!names)
            return names.status();
        // The texts replaceUnstorableCharacters returns are gathered for the warning. The tables
        // read here are not written back.
        shown += replaceUnstorableCharacters(*names, 1);
    }
    return shown;
}

Result<QStringList> renameClassesWithForbiddenCharacters(Database &db)
{
    const Result<StringTable> classes = db.records(QStringLiteral("klass"), QStringLiteral("Klass"));
    if (!classes)
        return classes.status();
    // `taken` starts with every current name and grows with each name chosen. It is passed to
    // acceptableClassName, so the choice can avoid existing names and names picked earlier in this
    // loop.
    QStringList taken;
    for (int k = 0; k < classes->rowCount(); ++k)
        taken << classes->cell(k, 1);
    QStringList renamed;
    Database::Transaction tx(db);
    for (int k = 0; k < classes->rowCount(); ++k) {
        const QString name = classes->cell(k, 1);
        if (!hasCharactersForbiddenInClassNames(name))
            continue;
        const QString acceptable = acceptableClassName(name, taken);
        const Status s = db.writeValue(QStringLiteral("Klass"), QStringLiteral("klass"), classes->cell(k, 0), acceptable);
        if (!s)
            return s;
        taken << acceptable;
        // Both names in the renaming are shown with unstorable characters replaced, as names are
        // shown elsewhere.
        renamed << classRenaming(withUnstorableCharactersReplaced(name), withUnstorableCharactersReplaced(acceptable));
    }
    const Status committed = tx.commit();
    if (!committed)
        return committed;
    return renamed;
}

Result<StringTable> loadBlockedSubjects(Database &db)
{
    return db.orderedBy(kLockedSubjectTable, QStringLiteral("nam"));
}

Result<ReferenceData> loadReferenceData(Database &db)
{
    ReferenceData reference;
    Status s = loadTeachersAndClasses(db, reference);
    if (!s)
        return s;
    s = loadTeachingLoad(db, reference);
    if (!s)
        return s;
    Result<QStringList> rooms = loadRooms(db);
    if (!rooms)
        return rooms.status();
    reference.roomNames = std::move(*rooms);
    Result<TeacherAvailability> availability = loadTeacherAvailability(db);
    if (!availability)
        return availability.status();
    reference.availability = std::move(*availability);
    return reference;
}

}  // namespace timetable
