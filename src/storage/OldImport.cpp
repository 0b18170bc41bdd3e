/*
 * Reads the text files of the previous version and writes their contents into the database, or for
 * a day file into a DayFileBuffer in memory. Every file is loaded through readOldFile, and its
 * fields are split with terminatedFields, where each field ends with its own terminator ("|" or
 * ";"). importOldSettings, importOldLoad and importOldGrid each open a Database::Transaction and
 * commit only as their last step, returning at the first failure before that. loadFits is shared
 * by checkOldLoadFits and importOldLoad, so the check done before an import is the same one the
 * import repeats.
 */
#include "OldImport.h"

#include "CellLimits.h"
#include "ReferenceStore.h"
#include "SchemaChanges.h"
#include "SettingsStore.h"
#include "TextFile.h"
#include "WeekGridStore.h"

#include "model/ArrangementStore.h"
#include "model/ClassNames.h"
#include "model/NameTables.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace timetable {

namespace {

// Ends the room and subject lists of setting.ini and the teacher list of nagruz.ini; it is matched
// as a whole line.
const QString kEnd = QStringLiteral("~end~");

// The pieces before each terminator; a rest after the last one is dropped.
QStringList terminatedFields(const QString &line, QChar terminator)
{
    // "a|b|" splits into "a", "b" and "", and dropping the last gives "a", "b"; "a|b" gives only
    // "a". An empty line splits into one empty piece and so yields no fields.
    QStringList fields = line.split(terminator);
    fields.removeLast();
    return fields;
}

QString damagedOldFile(const QString &name, const QString &why)
{
    return QStringLiteral("Файл прежней версии «%1» поврежден: %2").arg(name, why);
}

// One numbered line after the second "~end~": used false skips it, and defaultWhenEmpty replaces
// an empty line before any range check.
struct SettingLine {
    bool used;
    SettingId id;
    const char *defaultWhenEmpty;  // nullptr: stored as read
};

// Lines 1..18 after the two lists; line 15 is not used.
const SettingLine kSettingLines[18] = {
    {true, SettingId::ServerHost, nullptr},        {true, SettingId::ServerPort, nullptr},
    {true, SettingId::ServerLogin, nullptr},       {true, SettingId::ServerPassword, nullptr},
    {true, SettingId::UseServer, "0"},             {true, SettingId::WordOrientation, "1"},
    {true, SettingId::ClassNamesLayout, "1"},      {true, SettingId::RoomsFromGrid, nullptr},
    {true, SettingId::AnimateDrag, nullptr},       {true, SettingId::LessonSlots, "6"},
    {true, SettingId::SecondShiftSlots, "0"},      {true, SettingId::SecondShiftClasses, "0"},
    {true, SettingId::SecondShift, "0"},           {true, SettingId::SecondShiftOneTable, nullptr},
    {false, SettingId::KeepPairs, nullptr},        {true, SettingId::Passes, "1"},
    {true, SettingId::RoomsInGridExport, nullptr}, {true, SettingId::KeepWindowSize, nullptr},
};

// The lines of an old file with the file's name for messages.
struct OldFile {
    QString name;
    QStringList lines;
};

Result<OldFile> readOldFile(const QString &path, const QString &name)
{
    Result<QStringList> lines = readTextFileLines(path, name);
    if (!lines)
        return lines.status();
    return OldFile{name, std::move(*lines)};
}

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The value of a numbered line as it will be stored, or the reason it cannot be.
Result<QString> oldSettingValue(int lineNumber, const QString &line)
{
    const SettingLine &setting = kSettingLines[lineNumber - 1];
    QString value = line;
    // Only exactly "1" stays "1"; anything else, including an empty line, "2" or " 1", becomes
    // "0".
    if (setting.id == SettingId::SecondShiftOneTable)
        value = line == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    else if (value.isEmpty() && setting.defaultWhenEmpty)
        value = QString::fromLatin1(setting.defaultWhenEmpty);

    // A number outside what the options hold is brought into range, as reading the options does.
    const auto clamped = [&](int low, int high) -> Result<QString> {
        const std::optional<int> n = wholeNumber(value);
        if (!n)
            return Status::failure(QStringLiteral("в строке %1 после списков стоит «%2» вместо числа.")
                                       .arg(lineNumber).arg(line));
        // Example: "-3" for SecondShiftSlots is stored as "0". A value that is no whole number
        // fails, quoting the line as read. An empty LessonSlots or Passes line has already become
        // "6" or "1" and so passes.
        return QString::number(std::clamp(*n, low, high));
    };
    switch (setting.id) {
    case SettingId::LessonSlots:
        return clamped(kMinLessonSlots, kMaxLessonSlots);
    case SettingId::Passes:
        return clamped(kMinPasses, kMaxPasses);
    case SettingId::SecondShiftSlots:
    case SettingId::SecondShiftClasses:
        return clamped(0, std::numeric_limits<int>::max());
    default:
        return value;
    }
}

// The class names of line 1: the non-empty fields.
QStringList oldClassNames(const OldFile &file)
{
    // Empty fields, such as the one between "||", are dropped, so only named classes are counted
    // and imported.
    QStringList names = terminatedFields(file.lines.at(0), QLatin1Char('|'));
    names.removeAll(QString());
    return names;
}

Status loadFits(const OldFile &file, int classesNow)
{
    const int fileClasses = int(oldClassNames(file).size());
    // Example: 10 classes now and 5 in the file fit only when kMaxClasses is at least 15.
    if (classesNow + fileClasses <= kMaxClasses)
        return Status::success();
    return Status::failure(QStringLiteral("Файл прежней версии «%1» не перенесен: классов в нем %2, а вместе с уже "
                                          "заведенными (%3) их больше, чем может быть в расписании (%4).")
                               .arg(file.name)
                               .arg(fileClasses)
                               .arg(classesNow)
                               .arg(kMaxClasses));
}

}  // namespace

Status checkOldLoadFits(const QString &path, int classesNow)
{
    const Result<OldFile> file = readOldFile(path, QFileInfo(path).fileName());
    if (!file)
        return file.status();
    return loadFits(*file, classesNow);
}

Status importOldSettings(Database &db, const QString &path, QStringList &warnings, const SecretProtector &protector)
{
    const Result<OldFile> file = readOldFile(path, QFileInfo(path).fileName());
    if (!file)
        return file.status();
    const QString &name = file->name;
    const QStringList &lines = file->lines;
    const qsizetype firstEnd = lines.indexOf(kEnd);
    // The second marker is searched for only after the first, so a file with one "~end~" is
    // refused.
    const qsizetype secondEnd = firstEnd < 0 ? -1 : lines.indexOf(kEnd, firstEnd + 1);
    if (secondEnd < 0)
        return Status::failure(damagedOldFile(name, QStringLiteral("нет двух строк «~end~» после списков кабинетов и предметов.")));

    SettingsStore settings(db, protector);
    QStringList passwordWarnings;
    // Read before anything is written, so the grid is refitted only when the import changes the
    // number of lesson slots.
    const QString slotsBefore = settings.read(SettingId::LessonSlots);
    Database::Transaction tx(db);
    // Lines before the first marker are rooms, inserted into "Kab"; lines between the two markers
    // are locked subjects, inserted into "BlockPredm".
    for (qsizetype i = 0; i < firstEnd; ++i) {
        const Result<QString> id = db.insertRecord(QStringLiteral("Kab"), lines.at(i), QStringLiteral("kab"));
        if (!id)
            return id.status();
    }
    for (qsizetype i = firstEnd + 1; i < secondEnd; ++i) {
        const Result<QString> id = db.insertRecord(QStringLiteral("BlockPredm"), lines.at(i), QStringLiteral("nam"));
        if (!id)
            return id.status();
    }
    for (int number = 1; number <= 18; ++number) {
        if (!kSettingLines[number - 1].used)
            continue;
        // Setting n is on the n-th line after the second marker; a line past the end of the file
        // is taken as empty.
        const qsizetype index = secondEnd + number;
        const Result<QString> value = oldSettingValue(number, index < lines.size() ? lines.at(index) : QString());
        if (!value)
            return Status::failure(damagedOldFile(name, value.message()));
        const SettingId id = kSettingLines[number - 1].id;
        const Status s = settings.write(id, *value);
        // A password that cannot be sealed on this computer is left out, not the whole file.
        if (!s && id == SettingId::ServerPassword)
            passwordWarnings << QStringLiteral("Пароль сервера из файла «%1» не перенесен: %2 "
                                               "Введите пароль сервера еще раз в настройках.")
                                    .arg(name, s.message());
        else if (!s)
            return s;
    }
    // A stored value that is no number counts as kMinLessonSlots. When slotsBefore was no number,
    // the optional compares unequal and the grid is refitted.
    const int slotsAfter = wholeNumber(settings.read(SettingId::LessonSlots)).value_or(kMinLessonSlots);
    if (wholeNumber(slotsBefore) != slotsAfter) {
        // The classes are loaded from the database so that fitGridRecords gets the class columns
        // as they are now.
        ReferenceData reference;
        Status s = loadTeachersAndClasses(db, reference);
        if (!s)
            return s;
        const Result<int> fitted = fitGridRecords(db, slotsAfter, reference.classColumns());
        if (!fitted)
            return fitted.status();
    }
    const Status committed = tx.commit();
    // The password warnings are handed out only after a successful commit, so a failed import
    // reports none of them.
    if (committed)
        warnings += passwordWarnings;
    return committed;
}

Status importOldLoad(Database &db, const QString &path, ReferenceData &reference, QStringList &warnings)
{
    const Result<OldFile> file = readOldFile(path, QFileInfo(path).fileName());
    if (!file)
        return file.status();
    const QString &name = file->name;
    const QStringList &lines = file->lines;
    const qsizetype end = lines.indexOf(kEnd);
    // end below 1 means no marker, or a marker on the class line itself, which would leave no
    // class line.
    if (end < 1)
        return Status::failure(damagedOldFile(name, QStringLiteral("нет строки «~end~» после списка учителей.")));

    // Work is done on a copy; the caller's reference is replaced only after the commit, so on any
    // failure it stays as it was.
    ReferenceData updated = reference;
    Status s = loadTeachersAndClasses(db, updated);
    if (!s)
        return s;
    // The count uses the classes just loaded from the database, not the caller's possibly older
    // copy.
    s = loadFits(*file, updated.classCount());
    if (!s)
        return s;

    Database::Transaction tx(db);
    // Day files find their classes by name: two classes of one name would share a column.
    QStringList taken;
    // taken starts with the school's names, and each accepted name is added, so an imported class
    // repeats neither an existing class nor an earlier class of the file.
    for (int k = 0; k < updated.classCount(); ++k)
        taken << updated.className(k);
    QStringList renamed;
    for (const QString &field : oldClassNames(*file)) {
        QString className = field;
        // Only the first blank is removed before lowering: "5 А" becomes "5а", "10 Б 2" becomes
        // "10б 2".
        const qsizetype blank = className.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            className.remove(blank, 1);
        className = className.toLower();
        const QString acceptable = acceptableClassName(className, taken);
        if (acceptable != className)
            renamed << classRenaming(field, acceptable);
        taken << acceptable;
        // Every table gets the class's column now, so that a weekday without a grid file
        // still has one column per class.
        const Result<QString> id = addClass(db, acceptable);
        if (!id)
            return id.status();
    }
    // Reloaded so that columns includes the classes just added.
    s = loadTeachersAndClasses(db, updated);
    if (!s)
        return s;
    s = clearSubjectIndex(db, updated);
    if (!s)
        return s;

    const QStringList columns = updated.classColumns();
    for (qsizetype lineIndex = 1; lineIndex < end; ++lineIndex) {
        const QStringList fields = terminatedFields(lines.at(lineIndex), QLatin1Char('|'));
        if (fields.isEmpty())
            continue;
        // A teacher line with more load fields than there are class columns is refused.
        if (fields.size() - 1 > columns.size())
            return Status::failure(damagedOldFile(name, QStringLiteral("в строке %1 больше полей, чем классов в первой строке.")
                                                      .arg(lineIndex + 1)));
        const Result<QString> teacherId = addTeacher(db, fields.at(0), columns);
        if (!teacherId)
            return teacherId.status();
        QStringList loads;
        for (qsizetype k = 1; k < fields.size(); ++k) {
            QString entry;
            // Each subject of a load field ends with ";" and is stored ending with CR: "мат;рус;"
            // gives "мат\rрус\r"; a field without ";" gives an empty entry.
            for (const QString &subject : terminatedFields(fields.at(k), QLatin1Char(';')))
                entry += subject + QLatin1Char('\r');
            loads << entry;
        }
        // Only the first loads.size() columns are written; a short line leaves the other columns
        // as addTeacher made them.
        s = db.updateRecord(QStringLiteral("Nagruzka"), *teacherId, columns.mid(0, loads.size()), loads);
        if (!s)
            return s;
    }
    // Loaded once more so the copy handed back after the commit matches what was written.
    s = loadTeachersAndClasses(db, updated);
    if (!s)
        return s;
    s = tx.commit();
    if (!s)
        return s;
    reference = std::move(updated);
    if (!renamed.isEmpty())
        warnings << QStringLiteral("Классы из файла прежней версии «%1» перенесены под другими названиями, потому что "
                                   "названия классов не могут повторяться и содержать символы ! ` [ ] # \" *: %2.")
                        .arg(name, renamed.join(QStringLiteral(", ")));
    return Status::success();
}

Status importOldGrid(Database &db, const QString &programFolder, int lessonSlots, const ReferenceData &reference)
{
    const QStringList columns = reference.classColumns();
    const int classes = int(columns.size());
    Database::Transaction tx(db);
    for (int d = 1; d <= kWeekdays; ++d) {
        const QString path = QDir(programFolder).filePath(QStringLiteral("setka/") + gridWeekdayName(d) + QStringLiteral(".ini"));
        // A weekday without its file is skipped; the other weekdays are still imported.
        if (!QFileInfo::exists(path))
            continue;
        const QString name = QStringLiteral("setka/") + gridWeekdayName(d) + QStringLiteral(".ini");
        const Result<QStringList> read = readTextFileLines(path, name);
        if (!read)
            return read.status();
        // Both the subject and the room table get any missing class column before
        // ensureGridRecords makes the records for lessonSlots slots.
        for (const QString &table : {gridSubjectTable(d), gridRoomTable(d)}) {
            const Result<QStringList> present = db.columnNames(table);
            if (!present)
                return present.status();
            for (const QString &column : columns) {
                if (!present->contains(column)) {
                    const Status s = db.addColumn(table, column);
                    if (!s)
                        return s;
                }
            }
        }
        const Result<int> added = ensureGridRecords(db, lessonSlots, columns);
        if (!added)
            return added.status();

        for (const bool roomBlock : {false, true}) {
            const QString table = roomBlock ? gridRoomTable(d) : gridSubjectTable(d);
            const Result<StringTable> records = db.records(QStringLiteral("nam"), table);
            if (!records)
                return records.status();
            for (int slot = 1; slot <= lessonSlots; ++slot) {
                // The file holds lessonSlots subject lines and then lessonSlots room lines: with 6
                // slots, the room line of slot 2 is at index 7. A line past the end gives no
                // fields.
                const int lineIndex = (roomBlock ? lessonSlots : 0) + slot - 1;
                QStringList fields = lineIndex < read->size()
                    ? terminatedFields(read->at(lineIndex), QLatin1Char('|')) : QStringList();
                // Only subject lines start with an extra field before the class fields; room lines
                // start with class 1.
                if (!roomBlock && !fields.isEmpty())
                    fields.removeFirst();  // the leading field of a subject line
                fields = fields.mid(0, classes);  // fields beyond the school's classes are ignored
                for (int k = 0; k < fields.size(); ++k) {
                    const QString &value = fields.at(k);
                    // A subject is checked as a subject and a room as a room, each against the
                    // school's names.
                    if (const auto problem = roomBlock ? overlongCellProblem(QString(), value, reference)
                                                       : overlongCellProblem(value, QString(), reference))
                        return Status::failure(damagedOldFile(name, QStringLiteral("урок %1 класса «%2»: ")
                                                                        .arg(slot)
                                                                        .arg(reference.className(k))
                                                                        + *problem));
                }
                // The first cell of row slot-1 identifies the record for that slot; field k goes
                // to class column k.
                const Status s = db.updateRecord(table, records->cell(slot - 1, 0), columns.mid(0, fields.size()), fields);
                if (!s)
                    return s;
            }
        }
    }
    return tx.commit();
}

Result<DayFileBuffer> readOldDayFile(const QString &path, int lessonSlots, const ReferenceData &reference)
{
    const Result<OldFile> file = readOldFile(path, QFileInfo(path).fileName());
    if (!file)
        return file.status();
    const QString &name = file->name;
    const QStringList &lines = file->lines;
    const qsizetype end = lines.indexOf(kEnd);
    // The first line is the subject line of slot 1, with a leading field before the classes:
    // "x|a|b|" has three bars and so two classes.
    const int fileClasses = int(lines.first().count(QLatin1Char('|'))) - 1;
    // A first line without "|" gives -1 classes and is refused, as is a file with no marker after
    // its first line.
    if (end < 1 || fileClasses < 0)
        return Status::failure(QStringLiteral("Файл «%1» не является файлом расписания.").arg(name));
    // The columns of an old file are the school's classes in order: without them its lessons
    // would belong to no class.
    const int visibleClasses = reference.classCount();
    if (visibleClasses == 0)
        return Status::failure(QStringLiteral("Файл расписания прежней версии «%1» не прочитан: в нем нет названий "
                                              "классов, а в школе нет ни одного класса, к которому отнести его уроки.")
                                   .arg(name));
    // Read back by name, two columns of one name would both show the lessons of the last.
    QStringList classNames;
    for (int k = 0; k < visibleClasses; ++k)
        classNames << reference.className(k);
    // removeDuplicates returns how many names it dropped, so any repeated school class name
    // refuses the file.
    if (classNames.removeDuplicates() > 0)
        return Status::failure(QStringLiteral("Файл расписания прежней версии «%1» не прочитан: в нем нет названий "
                                              "классов, а в списке классов школы есть одинаковые названия.")
                                   .arg(name));

    const int fileSlots = int(end - 1) / 2;
    // File columns beyond the school's classes and file slots beyond the board are dropped; board
    // cells the file does not reach stay empty.
    const int columns = std::min(fileClasses, visibleClasses);
    const int rows = std::min(fileSlots, lessonSlots);
    // A cell of exactly one blank is read as empty.
    const auto cell = [](const QString &text) { return text == QLatin1String(" ") ? QString() : text; };

    DayFileBuffer buffer(lessonSlots, visibleClasses);
    for (int k = 0; k < visibleClasses; ++k)
        buffer.setClassName(k + 1, classNames.at(k));
    for (int i = 1; i <= rows; ++i) {
        const QStringList subjectFields = terminatedFields(lines.at(i - 1), QLatin1Char('|'));
        const QStringList roomFields = terminatedFields(lines.at(fileSlots + i - 1), QLatin1Char('|'));
        for (int c = 1; c <= columns; ++c) {
            // Subject field c, because field 0 is the leading field; room field c-1, because room
            // lines have none.
            buffer.setSubject(i, c, cell(subjectFields.value(c)));
            buffer.setRoom(i, c, cell(roomFields.value(c - 1)));
        }
    }
    // The memo as it was read, without "#", so it comes back as one memo text.
    buffer.setMemoLine(2 * fileSlots < lines.size() ? lines.at(2 * fileSlots) : QString());
    return buffer;
}

}  // namespace timetable
