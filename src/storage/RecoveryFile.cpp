/*
 * Saves the editor's unsaved boards as compact JSON copies in the program folder's "recovery"
 * folder, and reads them back. Date copies and the grid copy share one board encoding (putBoard
 * and takeBoard) and one reader (readCopyObject). They differ in their format tag and a few
 * top-level fields, and the grid copy adds subject and room tables for each weekday. Writes go
 * through writeAtomically, which makes the folder first. Reads refuse a copy whose tag, timestamp,
 * weekday or row widths do not match, naming it as the user knows it. recoveryCopyPaths lists only
 * the files whose base name parses as a date, oldest first.
 */
#include "RecoveryFile.h"

#include "AtomicFile.h"
#include "ProgramFolder.h"

#include "model/DateText.h"
#include "model/NameTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace timetable {

namespace {

// Every date copy is written with this tag, and the tag is checked on read. A file with any other
// tag is refused as damaged, so changing the text makes existing copies unreadable.
const QString kFormat = QStringLiteral("timetable-recovery-1");
const QString kExtension = QStringLiteral(".json");

QJsonArray textArray(const QStringList &texts)
{
    return QJsonArray::fromStringList(texts);
}

// A value that is not an array gives an empty list, and an element that is not a string gives an
// empty text, because QJsonValue's toArray and toString fall back to empty values.
QStringList textsOf(const QJsonValue &value)
{
    QStringList texts;
    for (const QJsonValue &text : value.toArray())
        texts << text.toString();
    return texts;
}

// The grid copy has a tag of its own. A date reader given the grid file, or a grid reader given a
// date file, refuses it as damaged.
const QString kGridFormat = QStringLiteral("timetable-grid-recovery-1");
const QString kGridFileName = QStringLiteral("grid");

// What the messages call each kind of copy.
const QString kOfTimetable = QStringLiteral("несохраненного расписания");
const QString kOfGrid = QStringLiteral("несохраненной сетки");

// "locked" and "lockLabel" are written only when set. cellOf reads an absent key as false or
// empty, so a plain cell reads back equal to the Cell that was written.
QJsonObject cellObject(const RecoveryBoard::Cell &cell)
{
    QJsonObject o;
    o[QStringLiteral("subject")] = cell.subject;
    o[QStringLiteral("room")] = cell.room;
    o[QStringLiteral("teachers")] = cell.teachers;
    if (cell.locked)
        o[QStringLiteral("locked")] = true;
    if (!cell.lockLabel.isEmpty())
        o[QStringLiteral("lockLabel")] = cell.lockLabel;
    return o;
}

RecoveryBoard::Cell cellOf(const QJsonObject &o)
{
    RecoveryBoard::Cell cell;
    cell.subject = o.value(QStringLiteral("subject")).toString();
    cell.room = o.value(QStringLiteral("room")).toString();
    cell.teachers = o.value(QStringLiteral("teachers")).toString();
    cell.locked = o.value(QStringLiteral("locked")).toBool();
    cell.lockLabel = o.value(QStringLiteral("lockLabel")).toString();
    return cell;
}

// The board's part of a copy: its classes, cells, frozen slots and memo.
void putBoard(QJsonObject &root, const RecoveryBoard &board)
{
    root[QStringLiteral("classes")] = textArray(board.classNames);
    // "slots" holds one array per slot, with one cell object per class in class order. For
    // example, 2 slots by 3 classes is written as [[c,c,c],[c,c,c]].
    QJsonArray slots;
    for (const QList<RecoveryBoard::Cell> &row : board.cells) {
        QJsonArray cells;
        for (const RecoveryBoard::Cell &cell : row)
            cells.append(cellObject(cell));
        slots.append(cells);
    }
    root[QStringLiteral("slots")] = slots;
    QJsonArray frozen;
    for (bool f : board.frozen)
        frozen.append(f);
    root[QStringLiteral("frozen")] = frozen;
    root[QStringLiteral("memo")] = textArray(board.memo);
}

// False when the board's part is damaged (a slot without a cell for every class).
bool takeBoard(const QJsonObject &root, RecoveryBoard &board)
{
    // Cells and frozen flags are appended to what the board already holds, so callers pass a
    // freshly made copy.
    board.classNames = textsOf(root.value(QStringLiteral("classes")));
    for (const QJsonValue &slot : root.value(QStringLiteral("slots")).toArray()) {
        QList<RecoveryBoard::Cell> row;
        for (const QJsonValue &cell : slot.toArray())
            row << cellOf(cell.toObject());
        // Each slot must hold exactly one cell per class. With 3 classes, a slot of 2 cells fails
        // the whole read. An empty "slots" array passes.
        if (row.size() != board.classNames.size())
            return false;
        board.cells << row;
    }
    for (const QJsonValue &f : root.value(QStringLiteral("frozen")).toArray())
        board.frozen << f.toBool();
    board.memo = textsOf(root.value(QStringLiteral("memo")));
    return true;
}

// A table of texts, [slot - 1][class - 1].
QJsonArray tableArray(const QList<QStringList> &rows)
{
    QJsonArray table;
    for (const QStringList &row : rows)
        table.append(textArray(row));
    return table;
}

// False when a row has not a text for every one of `classes`.
bool takeTable(const QJsonValue &value, qsizetype classes, QList<QStringList> &rows)
{
    // The row is appended before its width is checked, so on failure `rows` holds a partial table.
    // Each caller then returns "damaged" and drops the copy.
    for (const QJsonValue &row : value.toArray()) {
        rows << textsOf(row);
        if (rows.last().size() != classes)
            return false;
    }
    return true;
}

QByteArray recoveryJson(const RecoveryCopy &copy)
{
    QJsonObject root;
    root[QStringLiteral("format")] = kFormat;
    // writeRecoveryCopy names the file by the same dateText, so for the copies it writes, the
    // stored date and the file name agree.
    root[QStringLiteral("date")] = dateText(copy.date);
    // The timestamp is written as ISO text. The readers refuse a copy whose "written" text does
    // not parse back to a valid date and time.
    root[QStringLiteral("written")] = copy.written.toString(Qt::ISODate);
    putBoard(root, copy);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QByteArray gridRecoveryJson(const GridRecoveryCopy &copy)
{
    QJsonObject root;
    root[QStringLiteral("format")] = kGridFormat;
    root[QStringLiteral("written")] = copy.written.toString(Qt::ISODate);
    // The shown weekday is stored as a plain number. readGridRecoveryCopy accepts only 1 to
    // kWeekdays.
    root[QStringLiteral("weekday")] = copy.shownWeekday;
    putBoard(root, copy);
    QJsonArray weekdays;
    for (const GridRecoveryCopy::Weekday &day : copy.weekdays) {
        QJsonObject o;
        o[QStringLiteral("weekday")] = day.weekday;
        o[QStringLiteral("subjects")] = tableArray(day.subjects);
        o[QStringLiteral("rooms")] = tableArray(day.rooms);
        weekdays.append(o);
    }
    root[QStringLiteral("weekdays")] = weekdays;
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Writes the whole file or leaves the old one as it was.
Status writeAtomically(const QString &path, const QByteArray &content, const QString &of)
{
    // The folder is made first, so that the first copy written after a fresh start, when there is
    // no "recovery" folder yet, has somewhere to go. ensureFolder's message is passed on
    // unchanged.
    const Status folder = ensureFolder(QFileInfo(path).absolutePath());
    if (!folder)
        return folder;
    // The failure message names the path with native separators, for example backslashes on
    // Windows.
    if (!writeFileAtomically(path, content))
        return Status::failure(QStringLiteral("Не удалось сохранить копию ") + of + QStringLiteral(": ")
                               + QDir::toNativeSeparators(path));
    return Status::success();
}

// A date's copy in the user's words: "несохраненного расписания на 07.09.2026", the date
// being the file's name.
QString ofDateCopy(const QString &path)
{
    // When the base name does not parse as a date, the wording is used without a date.
    const std::optional<QDate> date = parseDateText(QFileInfo(path).completeBaseName());
    return date ? kOfTimetable + QStringLiteral(" на ") + dateText(*date) : kOfTimetable;
}

// The messages of a copy that cannot be taken name it as the user knows it, never its file.
QString damagedMessage(const QString &of)
{
    return QStringLiteral("Копия ") + of + QStringLiteral(" повреждена.");
}

// The copy's JSON object, when the file can be read and is a copy of `format`.
Result<QJsonObject> readCopyObject(const QString &path, const QString &format, const QString &of)
{
    QFile file(path);
    // A file that cannot be opened gets a "cannot read" message, distinct from the "damaged" one.
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("Не удалось прочитать копию ") + of + QLatin1Char('.'));
    // fromJson gives a null document on a parse error. The isObject test therefore refuses both
    // text that is not JSON and a top-level array. The tag test then refuses a copy of the other
    // kind.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != format)
        return Status::failure(damagedMessage(of));
    return root;
}

}  // namespace

QString recoveryFolderName()
{
    return QStringLiteral("recovery");
}

QString recoveryFilePath(const QString &programFolder, const QDate &date)
{
    // This gives "<programFolder>/recovery/<dateText>.json"; the date text is also what
    // recoveryCopyPaths and ofDateCopy parse back.
    return QDir(programFolder).filePath(recoveryFolderName() + QLatin1Char('/') + dateText(date) + kExtension);
}

QString gridRecoveryFilePath(const QString &programFolder)
{
    return QDir(programFolder).filePath(recoveryFolderName() + QLatin1Char('/') + kGridFileName + kExtension);
}

Status writeRecoveryCopy(const QString &programFolder, const RecoveryCopy &copy)
{
    return writeAtomically(recoveryFilePath(programFolder, copy.date), recoveryJson(copy), kOfTimetable);
}

Status writeGridRecoveryCopy(const QString &programFolder, const GridRecoveryCopy &copy)
{
    return writeAtomically(gridRecoveryFilePath(programFolder), gridRecoveryJson(copy), kOfGrid);
}

Result<RecoveryCopy> readRecoveryCopy(const QString &path)
{
    const QString of = ofDateCopy(path);
    const Result<QJsonObject> root = readCopyObject(path, kFormat, of);
    if (!root)
        return root.status();
    RecoveryCopy copy;
    // The date is taken from inside the file, not from its name.
    const std::optional<QDate> date = parseDateText(root->value(QStringLiteral("date")).toString());
    copy.written = QDateTime::fromString(root->value(QStringLiteral("written")).toString(), Qt::ISODate);
    // A bad date, a bad timestamp and a damaged board all give the same message. copy.date is set
    // only after all three pass.
    if (!date || !copy.written.isValid() || !takeBoard(*root, copy))
        return Status::failure(damagedMessage(of));
    copy.date = *date;
    return copy;
}

Result<GridRecoveryCopy> readGridRecoveryCopy(const QString &path)
{
    const Result<QJsonObject> root = readCopyObject(path, kGridFormat, kOfGrid);
    if (!root)
        return root.status();
    // The message is built once and returned by every check below that fails.
    const Status damaged = Status::failure(damagedMessage(kOfGrid));
    GridRecoveryCopy copy;
    copy.written = QDateTime::fromString(root->value(QStringLiteral("written")).toString(), Qt::ISODate);
    copy.shownWeekday = root->value(QStringLiteral("weekday")).toInt();
    // takeBoard runs last in the condition, so the board is read only after the header fields
    // pass.
    if (!copy.written.isValid() || copy.shownWeekday < 1 || copy.shownWeekday > kWeekdays || !takeBoard(*root, copy))
        return damaged;
    for (const QJsonValue &value : root->value(QStringLiteral("weekdays")).toArray()) {
        const QJsonObject o = value.toObject();
        GridRecoveryCopy::Weekday day;
        day.weekday = o.value(QStringLiteral("weekday")).toInt();
        // Each weekday's tables need a text for every class in classNames, and as many subject
        // rows as room rows. For example, 6 subject rows with 5 room rows refuses the copy.
        if (day.weekday < 1 || day.weekday > kWeekdays
            || !takeTable(o.value(QStringLiteral("subjects")), copy.classNames.size(), day.subjects)
            || !takeTable(o.value(QStringLiteral("rooms")), copy.classNames.size(), day.rooms)
            || day.subjects.size() != day.rooms.size())
            return damaged;
        copy.weekdays << day;
    }
    return copy;
}

QStringList recoveryCopyPaths(const QString &programFolder)
{
    const QDir folder(QDir(programFolder).filePath(recoveryFolderName()));
    QList<QPair<QDate, QString>> found;
    // Only regular files ending in ".json" are looked at; subfolders are skipped.
    for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("*") + kExtension}, QDir::Files)) {
        if (const std::optional<QDate> date = parseDateText(file.completeBaseName()))
            found.append({*date, file.filePath()});
    }
    // Sorting the pairs orders them by date, and by path for equal dates, so the oldest date comes
    // first.
    std::sort(found.begin(), found.end());
    QStringList paths;
    for (const auto &[date, path] : found)
        paths << path;
    return paths;
}

void removeRecoveryCopy(const QString &path)
{
    // QFile::remove's success flag is not passed on, so the caller gets no result either way.
    QFile::remove(path);
}

}  // namespace timetable
