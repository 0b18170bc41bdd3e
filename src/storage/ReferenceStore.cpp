#include "ReferenceStore.h"

#include <QSet>

namespace timetable {

namespace {
const QString kSpisPredm = QStringLiteral("SpisPredm");
const QString kBlockPredm = QStringLiteral("BlockPredm");
}  // namespace

Status loadTeachersAndClasses(Database &db, ReferenceData &reference)
{
    Result<StringTable> teachers = db.SpisZapis(QStringLiteral("fio"), QStringLiteral("Nagruzka"));
    if (!teachers)
        return teachers.status();
    Result<StringTable> classes = db.SpisZapis(QStringLiteral("klass"), QStringLiteral("Klass"));
    if (!classes)
        return classes.status();
    reference.mas_Ped = std::move(*teachers);
    reference.mas_Klass = std::move(*classes);
    return Status::success();
}

Status masClearSpisPredm(Database &db, ReferenceData &reference)
{
    reference.RaspUrPredm.clear();
    return db.DelStrokTable(kSpisPredm);
}

Status LoadNagruzkaBD(Database &db, ReferenceData &reference)
{
    Result<StringTable> load = db.SpisZapis(QStringLiteral("*Nagruzka"), QStringLiteral("Nagruzka"),
                                            reference.classColumns());
    if (!load)
        return load.status();

    Database::Transaction tx(db);
    ReferenceData updated = reference;
    updated.mas_Nagruzka = std::move(*load);
    updated.removeLoadLineFeeds();
    Status s = masClearSpisPredm(db, updated);
    if (!s)
        return s;
    for (const QString &subject : updated.rebuildSubjectIndex()) {
        const Result<QString> id = db.Dob_v_Tabl_Stroku(kSpisPredm, subject, QStringLiteral("nam"));
        if (!id)
            return id.status();
    }
    Result<StringTable> subjects = db.SpisZapis(QStringLiteral("nam"), kSpisPredm);
    if (!subjects)
        return subjects.status();
    updated.mas_SpisPredm = std::move(*subjects);

    const Result<StringTable> blocked = loadBlockedSubjects(db);
    if (!blocked)
        return blocked.status();
    const QStringList taught = updated.RaspUrPredm.predmet;
    const QSet<QString> taughtSet(taught.begin(), taught.end());
    for (int i = 0; i < blocked->rowCount(); ++i) {
        if (!taughtSet.contains(blocked->cell(i, 1))) {
            s = db.DelStrokTable(kBlockPredm, blocked->cell(i, 0));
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

Result<QStringList> ZapolnKab(Database &db)
{
    const Result<StringTable> rooms = db.orderedBy(QStringLiteral("Kab"), QStringLiteral("kab"));
    if (!rooms)
        return rooms.status();
    QStringList names;
    for (int i = 0; i < rooms->rowCount(); ++i)
        names << rooms->cell(i, 1);
    return names;
}

Result<StringTable> loadBlockedSubjects(Database &db)
{
    return db.orderedBy(kBlockPredm, QStringLiteral("nam"));
}

Result<ReferenceData> loadReferenceData(Database &db)
{
    ReferenceData reference;
    Status s = loadTeachersAndClasses(db, reference);
    if (!s)
        return s;
    s = LoadNagruzkaBD(db, reference);
    if (!s)
        return s;
    Result<QStringList> rooms = ZapolnKab(db);
    if (!rooms)
        return rooms.status();
    reference.mas_kab = std::move(*rooms);
    return reference;
}

}  // namespace timetable
