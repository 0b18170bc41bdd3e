#include "DayFile.h"

#include "CellLimits.h"
#include "OldImport.h"
#include "ProgramFolder.h"
#include "TextFile.h"
#include "Windows1251.h"

#include "model/DateText.h"
#include "model/TextRules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace timetable {

namespace {

const QString kDayFileExtension = QStringLiteral(".ini");
// After a day file's name: the copy of the old-version file a save replaced, then the date of the save.
const QString kOldFormatCopySuffix = QStringLiteral(".old-");

QString joinedWithHashes(const QStringList &cells)
{
    QString line;
    for (const QString &cell : cells)
        line += cell + QLatin1Char('#');
    return line;
}

// The text before each "#", up to `count` fields; missing fields are empty.
QStringList hashFields(const QString &line, int count)
{
    QStringList fields;
    qsizetype start = 0;
    while (fields.size() < count) {
        const qsizetype hash = line.indexOf(QLatin1Char('#'), start);
        if (hash < 0)
            break;
        fields << line.mid(start, hash - start);
        start = hash + 1;
    }
    return fields;
}

std::optional<int> declaredNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 0 || value > 100000)
        return std::nullopt;
    return value;
}

QString damaged(const QString &name, const QString &why)
{
    return QStringLiteral("Файл расписания «%1» поврежден: %2").arg(name, why);
}

}  // namespace

QStringList dayFileLines(const DayFileContent &content)
{
    const int classes = int(content.classNames.size());
    auto row = [classes](const QStringList &cells, bool blankIsEmpty) {
        QStringList out;
        for (int j = 0; j < classes; ++j) {
            QString cell = j < cells.size() ? cells.at(j) : QString();
            if (blankIsEmpty && cell == QLatin1String(" "))
                cell.clear();
            out << cell;
        }
        return joinedWithHashes(out);
    };
    QStringList lines;
    lines << QString::fromLatin1(kDayFileVersion);
    lines << QString::number(content.slots()) + QLatin1Char('#') + QString::number(classes) + QLatin1Char('#');
    lines << joinedWithHashes(content.classNames);
    for (int i = 0; i < content.slots(); ++i)
        lines << row(content.subjects.at(i), true);
    for (int i = 0; i < content.slots(); ++i)
        lines << row(i < content.rooms.size() ? content.rooms.at(i) : QStringList(), false);
    lines << joinedWithHashes(content.memoLines);
    return lines;
}

namespace {

// Whether the file at `path` starts with the version line; nothing when it cannot be read.
std::optional<bool> hasVersionLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray first = file.readLine(64);
    return first == QByteArray(kDayFileVersion) || first == QByteArray(kDayFileVersion) + "\n"
        || first == QByteArray(kDayFileVersion) + "\r\n";
}

// A day file of the old version (or of no known format), or any day file the caller wants kept,
// is kept beside the new one, under its name with ".old-" and today's date, before the save replaces it.
Status keepPreviousFile(const QString &path, PreviousDayFile previous)
{
    const QString name = QFileInfo(path).fileName();
    // Nothing to keep; a folder in the file's place is told by the write.
    if (!QFileInfo(path).isFile())
        return Status::success();
    const std::optional<bool> current = hasVersionLine(path);
    if (!current)
        return Status::failure(QStringLiteral("Файл «%1» не сохранен: прежний файл не удалось прочитать, "
                                              "чтобы сохранить его копию.")
                                   .arg(name));
    if (*current && previous == PreviousDayFile::KeepOnlyOldFormat)
        return Status::success();
    const QString dated = path + kOldFormatCopySuffix + dateText(QDate::currentDate());
    QString backup = dated;
    for (int n = 2; QFileInfo::exists(backup); ++n)
        backup = dated + QLatin1Char('-') + QString::number(n);
    if (!QFile::copy(path, backup))
        return Status::failure(QStringLiteral("Файл «%1» не сохранен: не удалось сохранить копию прежнего файла "
                                              "под именем «%2».")
                                   .arg(name, QFileInfo(backup).fileName()));
    return Status::success();
}

}  // namespace

Status writeDayFile(const QString &path, const DayFileContent &content, PreviousDayFile previous)
{
    const QString name = QFileInfo(path).fileName();
    const Status folder = ensureFolder(QFileInfo(path).absolutePath());
    if (!folder)
        return Status::failure(folder.message() + QStringLiteral(" Файл «%1» не сохранен.").arg(name));
    const QStringList lines = dayFileLines(content);
    // A save that will be refused for its text keeps no copy.
    const bool writable = std::all_of(lines.begin(), lines.end(),
                                      [](const QString &line) { return encodeWindows1251(line).has_value(); });
    if (writable) {
        const Status kept = keepPreviousFile(path, previous);
        if (!kept)
            return kept;
    }
    return writeTextFileLines(path, lines, name);
}

namespace {

struct DeclaredSizes {
    int slots;
    int classes;
};

// The version line and the second line's numbers of lessons and classes, checked against the lines there are.
Result<DeclaredSizes> declaredSizes(const QStringList &lines, const QString &name)
{
    if (lines.first() != QLatin1String(kDayFileVersion))
        return Status::failure(damaged(name, QStringLiteral("неизвестный формат файла.")));
    if (lines.size() < 3)
        return Status::failure(damaged(name, QStringLiteral("нет списка классов.")));

    const QStringList sizes = hashFields(lines.at(1), 2);
    const std::optional<int> fileSlots = sizes.size() == 2 ? declaredNumber(sizes.at(0)) : std::nullopt;
    const std::optional<int> fileClasses = sizes.size() == 2 ? declaredNumber(sizes.at(1)) : std::nullopt;
    if (!fileSlots || !fileClasses)
        return Status::failure(damaged(name, QStringLiteral("во второй строке нет числа уроков и числа классов.")));
    // The program never saves a day without lessons or classes: such a file would read as an empty day.
    if (*fileSlots == 0 || *fileClasses == 0)
        return Status::failure(damaged(name, QStringLiteral("во второй строке указано %1 уроков и %2 классов.")
                                                 .arg(*fileSlots)
                                                 .arg(*fileClasses)));
    if (lines.size() < 3 + 2 * *fileSlots)
        return Status::failure(damaged(name, QStringLiteral("в нем меньше строк, чем указано во второй строке.")));
    return DeclaredSizes{*fileSlots, *fileClasses};
}

// Which of the file's classes are read: as many as the board has, or every class the file names.
enum class FileClasses { UpToBoard, All };

Result<DayFileBuffer> parseDayFile(const QStringList &lines, const QString &name, int lessonSlots, int visibleClasses,
                                   FileClasses which = FileClasses::UpToBoard)
{
    const Result<DeclaredSizes> sizes = declaredSizes(lines, name);
    if (!sizes)
        return sizes.status();
    const int fileSlots = sizes->slots;
    const int wanted = which == FileClasses::All ? sizes->classes : std::min(sizes->classes, visibleClasses);
    // Bounded by the names the line holds, not by the number the file declares.
    const QStringList classNames = hashFields(lines.at(2), wanted);
    const int columns = int(classNames.size());

    DayFileBuffer buffer(lessonSlots, std::max(visibleClasses, columns));
    const int rows = std::min(fileSlots, buffer.lessonSlots());
    for (int c = 0; c < columns; ++c)
        buffer.setClassName(c + 1, classNames.at(c));
    const int subjectBlock = 3;
    const int roomBlock = subjectBlock + fileSlots;
    for (int i = 1; i <= rows; ++i) {
        const QStringList subjects = hashFields(lines.at(subjectBlock + i - 1), columns);
        for (int c = 0; c < subjects.size(); ++c)
            buffer.setSubject(i, c + 1, subjects.at(c));
        const QStringList rooms = hashFields(lines.at(roomBlock + i - 1), columns);
        for (int c = 0; c < rooms.size(); ++c)
            buffer.setRoom(i, c + 1, rooms.at(c));
    }
    const int memoLine = roomBlock + fileSlots;
    if (memoLine < lines.size())
        buffer.setMemoLine(lines.at(memoLine));
    return buffer;
}

// A cell longer than the editor lets one type is damage, unless it is a name from the school's
// lists, which the pick lists put into cells whole; so is an overlong memo line.
std::optional<QString> overlongCell(const DayFileBuffer &buffer, const ReferenceData &reference)
{
    for (int c = 1; c <= buffer.visibleClasses(); ++c) {
        for (int i = 1; i <= buffer.lessonSlots(); ++i) {
            if (const auto problem = overlongCellProblem(buffer.subject(i, c), buffer.room(i, c), reference))
                return QStringLiteral("урок %1 класса «%2»: ").arg(i).arg(buffer.className(c).left(kLongestTypedSubject))
                    + *problem;
        }
    }
    return overlongMemoProblem(memoLinesFromFileLine(buffer.memoLine()));
}

// Why the lessons of a day file cannot be put into the school's classes by name, if they cannot.
std::optional<QString> schoolUnfitForDayFiles(const ReferenceData &reference)
{
    if (reference.classCount() == 0)
        return QStringLiteral("в школе нет ни одного класса, к которому отнести его уроки.");
    QStringList names;
    for (int k = 0; k < reference.classCount(); ++k)
        names << reference.className(k);
    for (const QString &name : names) {
        if (names.count(name) > 1)
            return QStringLiteral("в списке классов школы два класса с названием «%1», и уроки этого класса "
                                  "нельзя отнести ни к одному из них.")
                .arg(name.left(kLongestTypedSubject));
    }
    return std::nullopt;
}

// The first few class names of the file, for a message.
QString someClassNames(const DayFileBuffer &buffer)
{
    constexpr int shown = 3;
    QStringList names;
    for (int c = 1; c <= std::min(buffer.visibleClasses(), shown); ++c)
        names << QStringLiteral("«%1»").arg(buffer.className(c).left(kLongestTypedSubject));
    if (buffer.visibleClasses() > shown)
        names << QStringLiteral("...");
    return names.join(QStringLiteral(", "));
}

}  // namespace

Result<DayFileBuffer> readDayFile(const QString &path, int lessonSlots, int visibleClasses)
{
    const QString name = QFileInfo(path).fileName();
    const Result<QStringList> read = readTextFileLines(path, name);
    if (!read)
        return read.status();
    return parseDayFile(*read, name, lessonSlots, visibleClasses);
}

Result<DayFileBuffer> readDayFileForBoard(const QString &path, int lessonSlots, const ReferenceData &reference)
{
    const QString name = QFileInfo(path).fileName();
    const Result<QStringList> read = readTextFileLines(path, name);
    if (!read)
        return read.status();
    const bool currentFormat = read->first() == QLatin1String(kDayFileVersion);
    if (currentFormat) {
        if (const std::optional<QString> why = schoolUnfitForDayFiles(reference))
            return Status::failure(QStringLiteral("Файл расписания «%1» не прочитан: %2").arg(name, *why));
    }
    // Every class of the file is read, so that those the school no longer has can be named.
    Result<DayFileBuffer> buffer = currentFormat
        ? parseDayFile(*read, name, lessonSlots, reference.classCount(), FileClasses::All)
        : readOldDayFile(path, lessonSlots, reference);
    if (!buffer)
        return buffer;
    if (const std::optional<QString> cell = overlongCell(*buffer, reference))
        return Status::failure(damaged(name, *cell));
    // Read as it is, a file of none of the school's classes would show an empty day that a save
    // then writes over it.
    if (matchClassesByName(*buffer, reference.classTable).isEmpty())
        return Status::failure(QStringLiteral("Файл расписания «%1» не подходит к этой школе: ни один из его классов "
                                              "(%2) не найден среди классов школы.")
                                   .arg(name, someClassNames(*buffer)));
    return buffer;
}

QList<QPair<int, int>> matchClassesByName(const DayFileBuffer &buffer, const StringTable &classTable)
{
    QList<QPair<int, int>> pairs;
    for (int i = 1; i <= buffer.visibleClasses(); ++i) {
        for (int k = 0; k < classTable.rowCount(); ++k) {
            if (classTable.cell(k, 1) == buffer.className(i))
                pairs.append({i, k + 1});
        }
    }
    return pairs;
}

QList<int> fileClassesNotInSchool(const DayFileBuffer &buffer, const StringTable &classTable)
{
    QList<int> unknown;
    for (int i = 1; i <= buffer.visibleClasses(); ++i) {
        const QString name = buffer.className(i);
        bool found = false;
        for (int k = 0; k < classTable.rowCount() && !found; ++k)
            found = classTable.cell(k, 1) == name;
        // A column beyond the file's classes has no name.
        if (!found && !name.isEmpty())
            unknown << i;
    }
    return unknown;
}

std::optional<StoredDayShape> readStoredDayShape(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const QString name = QFileInfo(path).fileName();
    const Result<QStringList> lines = readTextFileLines(path, name);
    if (!lines)
        return std::nullopt;
    const Result<DeclaredSizes> sizes = declaredSizes(*lines, name);
    if (!sizes)
        return std::nullopt;
    const Result<DayFileBuffer> buffer = parseDayFile(*lines, name, sizes->slots, 0, FileClasses::All);
    if (!buffer)
        return std::nullopt;
    StoredDayShape shape;
    for (int c = 1; c <= buffer->visibleClasses(); ++c)
        shape.classNames << buffer->className(c);
    for (int i = 1; i <= buffer->lessonSlots(); ++i) {
        for (int c = 1; c <= buffer->visibleClasses(); ++c) {
            if (!buffer->subject(i, c).isEmpty() || !buffer->room(i, c).isEmpty())
                shape.lastSlotWithLesson = i;
        }
    }
    return shape;
}

namespace {
// The date a file is of when its name is the date followed by `extension` (".ini", ".docx").
std::optional<QDate> dateOfName(const QString &fileName, const QString &extension)
{
    if (!fileName.endsWith(extension, Qt::CaseInsensitive))
        return std::nullopt;
    return parseDateText(fileName.chopped(extension.size()));
}

// The date of the day a file of r_data belongs to: a day file, or the copy of an old-version
// day file that a save kept beside it.
std::optional<QDate> dayOfDayFolderFile(const QString &fileName)
{
    static const QRegularExpression oldFormatCopy(
        QStringLiteral("^(.*)") + QRegularExpression::escape(kDayFileExtension + kOldFormatCopySuffix)
            + QStringLiteral("(\\d\\d\\.\\d\\d\\.\\d{4})(-\\d+)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch copy = oldFormatCopy.match(fileName);
    if (copy.hasMatch())
        return parseDateText(copy.captured(2)) ? parseDateText(copy.captured(1)) : std::nullopt;
    return dateOfName(fileName, kDayFileExtension);
}

int deleteOlderThan(const QString &folder, const QStringList &patterns,
                    const std::function<std::optional<QDate>(const QString &)> &dateOf, const QDate &before)
{
    int deleted = 0;
    QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        const std::optional<QDate> date = dateOf(file.fileName());
        if (date && *date < before && QFile::remove(file.filePath()))
            ++deleted;
    }
    return deleted;
}

int deleteDocumentsOlderThan(const QString &folder, const QString &extension, const QDate &before)
{
    return deleteOlderThan(folder, {QLatin1Char('*') + extension},
                           [&extension](const QString &name) { return dateOfName(name, extension); }, before);
}
}  // namespace

Result<int> deleteOldTimetableFiles(const QString &programFolder, const QDate &before)
{
    const QDir dir(programFolder);
    for (const QString &folder : {QStringLiteral("r_data"), QStringLiteral("raspisanie")}) {
        const QFileInfo info(dir.filePath(folder));
        if (info.exists() && !info.isDir())
            return Status::failure(QStringLiteral("Старые файлы не удалены: «%1» в папке программы — файл, а не папка.")
                                       .arg(folder));
    }
    int deleted = deleteOlderThan(dir.filePath(QStringLiteral("r_data")),
                                  {QLatin1Char('*') + kDayFileExtension,
                                   QLatin1Char('*') + kDayFileExtension + kOldFormatCopySuffix + QLatin1Char('*')},
                                  dayOfDayFolderFile, before);
    deleted += deleteDocumentsOlderThan(dir.filePath(QStringLiteral("raspisanie")), QStringLiteral(".docx"), before);
    deleted += deleteDocumentsOlderThan(dir.filePath(QStringLiteral("raspisanie")), QStringLiteral(".xlsx"), before);
    return deleted;
}

}  // namespace timetable
