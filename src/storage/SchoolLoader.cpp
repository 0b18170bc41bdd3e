#include "SchoolLoader.h"

#include "OldImport.h"
#include "ProgramFolder.h"
#include "ReferenceStore.h"
#include "SettingsStore.h"
#include "WeekGridStore.h"

#include "model/TextRules.h"

#include <QFileInfo>

#include <algorithm>

namespace timetable {

namespace {

Result<std::unique_ptr<Database>> openOrCreate(const QString &file)
{
    if (QFileInfo::exists(file))
        return Database::open(file);
    return Database::create(file, wholeNumber(QString::fromLatin1(descriptor(SettingId::LessonSlots).initialValue)));
}

// The imports that come before the options are read.
Status importOldSettingsAndLoad(SchoolData &school, const ProgramFolder &folder)
{
    const QString settingsFile = folder.filePath(QStringLiteral("setting.ini"));
    if (QFileInfo::exists(settingsFile)) {
        const Status s = importOldSettings(*school.db, settingsFile, school.warnings);
        if (!s)
            return s;
    }
    const QString loadFile = folder.filePath(QStringLiteral("nagruz.ini"));
    if (QFileInfo::exists(loadFile)) {
        const Status s = importOldLoad(*school.db, loadFile, school.reference, school.warnings);
        if (!s)
            return s;
    }
    return Status::success();
}

// Old files bigger than the timetable holds are refused before the import writes anything.
Status checkOldFilesFit(Database &db, const ProgramFolder &folder)
{
    const QString loadFile = folder.filePath(QStringLiteral("nagruz.ini"));
    if (!QFileInfo::exists(loadFile))
        return Status::success();
    ReferenceData current;
    const Status s = loadTeachersAndClasses(db, current);
    if (!s)
        return s;
    return checkOldLoadFits(loadFile, current.classCount());
}

Status readSettingsAndReference(SchoolData &school)
{
    Database &db = *school.db;
    const SettingsStore settings(db);
    school.settings = settings.load();
    applySettings(school.settings, school.counters);
    const Result<QString> password = settings.readServerPassword();
    if (!password && !school.warnings.contains(password.message()))
        school.warnings << password.message();

    // A class name with "#" would add a field to every day file saved, so that each later class
    // read back shows its neighbour's lessons.
    const Result<QStringList> renamed = renameClassesWithForbiddenCharacters(db);
    if (!renamed)
        return renamed.status();
    if (!renamed->isEmpty())
        school.warnings << QStringLiteral("В базе данных были названия классов с символами ! ` [ ] # \" *, которых "
                                          "название класса содержать не может. Эти классы переименованы: %1.")
                               .arg(renamed->join(QStringLiteral(", ")));
    Result<ReferenceData> reference = loadReferenceData(db);
    if (!reference)
        return reference.status();
    school.reference = std::move(*reference);
    const Result<QStringList> unstorable = namesWithUnstorableCharacters(db);
    if (!unstorable)
        return unstorable.status();
    if (!unstorable->isEmpty())
        school.warnings << QStringLiteral("В базе данных есть названия с символами, которые нельзя сохранить в файл "
                                          "расписания (переводы строки, управляющие символы или символы вне кодировки "
                                          "Windows-1251). Они показаны с «?» на месте этих символов: %1. "
                                          "Переименуйте их.")
                               .arg(unstorable->join(QStringLiteral(", ")));
    // Read after the load: subjects nobody teaches any more are no longer locked.
    Result<StringTable> blocked = loadBlockedSubjects(db);
    if (!blocked)
        return blocked.status();
    school.blockedSubjects = std::move(*blocked);
    school.counters.visibleClasses = school.reference.classCount();
    // The first shift cannot hold more classes than the board has.
    school.settings.secondShiftClasses = std::min(school.settings.secondShiftClasses, school.reference.classCount());
    school.counters.firstShiftClasses = school.settings.secondShiftClasses;
    return Status::success();
}

}  // namespace

Result<SchoolData> loadSchool(const QString &programFolder)
{
    const ProgramFolder folder(programFolder);
    // A data folder that cannot be made stops only the operations that need it; they say so.
    folder.createFolders();
    Result<std::unique_ptr<Database>> db = openOrCreate(folder.chooseDatabaseFile());
    if (!db)
        return db.status();

    SchoolData school;
    school.programFolder = folder.path();
    school.db = std::move(*db);
    SettingsStore settings(*school.db);
    const bool importOld = settings.read(SettingId::OldDataImported) == QLatin1String("0");
    bool settingsRead = false;

    if (importOld) {
        // The whole import is one step: a damaged old file leaves nothing of the import
        // behind and the import is tried again at the next start.
        Status imported = checkOldFilesFit(*school.db, folder);
        Database::Transaction tx(*school.db);
        if (imported)
            imported = importOldSettingsAndLoad(school, folder);
        if (imported) {
            imported = readSettingsAndReference(school);
            if (!imported)
                return imported;
            imported = importOldGrid(*school.db, folder.path(), school.counters.lessonSlots, school.reference);
        }
        if (imported)
            imported = settings.write(SettingId::OldDataImported, QStringLiteral("1"));
        if (imported)
            imported = tx.commit();
        if (imported) {
            school.settings.oldDataImported = true;
            settingsRead = true;
        } else {
            school.refusedImport = imported.message()
                + QStringLiteral(" Из файлов прежней версии ничего не перенесено; "
                                 "перенос будет повторен при следующем запуске программы.");
            school.warnings = {*school.refusedImport};
        }
    }
    if (!settingsRead) {
        const Status s = readSettingsAndReference(school);
        if (!s)
            return s;
    }

    const Result<int> repaired = ensureGridRecords(*school.db, school.counters.lessonSlots, school.reference.classColumns());
    if (!repaired)
        return repaired.status();
    const Status s = loadWeekGrid(*school.db, school.grid, school.reference);
    if (!s)
        return s;
    return school;
}

}  // namespace timetable
