#include "DayFile.h"

#include "OldImport.h"
#include "ProgramFolder.h"
#include "TextFile.h"

#include "model/DateText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace timetable {

namespace {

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

Status writeDayFile(const QString &path, const DayFileContent &content)
{
    const QString name = QFileInfo(path).fileName();
    const Status folder = ensureFolder(QFileInfo(path).absolutePath());
    if (!folder)
        return Status::failure(folder.message() + QStringLiteral(" Файл «%1» не сохранен.").arg(name));
    return writeTextFileLines(path, dayFileLines(content), name);
}

Result<DayFileBuffer> readDayFile(const QString &path, int lessonSlots, int visibleClasses)
{
    const QString name = QFileInfo(path).fileName();
    const Result<QStringList> read = readTextFileLines(path, name);
    if (!read)
        return read.status();
    const QStringList &lines = *read;
    if (lines.first() != QLatin1String(kDayFileVersion))
        return Status::failure(damaged(name, QStringLiteral("неизвестный формат файла.")));
    if (lines.size() < 3)
        return Status::failure(damaged(name, QStringLiteral("нет списка классов.")));

    const QStringList sizes = hashFields(lines.at(1), 2);
    const std::optional<int> fileSlots = sizes.size() == 2 ? declaredNumber(sizes.at(0)) : std::nullopt;
    const std::optional<int> fileClasses = sizes.size() == 2 ? declaredNumber(sizes.at(1)) : std::nullopt;
    if (!fileSlots || !fileClasses)
        return Status::failure(damaged(name, QStringLiteral("во второй строке нет числа уроков и числа классов.")));
    if (lines.size() < 3 + 2 * *fileSlots)
        return Status::failure(damaged(name, QStringLiteral("в нем меньше строк, чем указано во второй строке.")));

    DayFileBuffer buffer(lessonSlots, visibleClasses);
    const int rows = std::min(*fileSlots, buffer.lessonSlots());
    const int columns = std::min(*fileClasses, buffer.visibleClasses());
    const QStringList classNames = hashFields(lines.at(2), columns);
    for (int c = 0; c < classNames.size(); ++c)
        buffer.setClassName(c + 1, classNames.at(c));
    const int subjectBlock = 3;
    const int roomBlock = subjectBlock + *fileSlots;
    for (int i = 1; i <= rows; ++i) {
        const QStringList subjects = hashFields(lines.at(subjectBlock + i - 1), columns);
        for (int c = 0; c < subjects.size(); ++c)
            buffer.setSubject(i, c + 1, subjects.at(c));
        const QStringList rooms = hashFields(lines.at(roomBlock + i - 1), columns);
        for (int c = 0; c < rooms.size(); ++c)
            buffer.setRoom(i, c + 1, rooms.at(c));
    }
    const int memoLine = roomBlock + *fileSlots;
    if (memoLine < lines.size())
        buffer.setMemoLine(lines.at(memoLine));
    return buffer;
}

Result<DayFileBuffer> readDayFileForBoard(const QString &path, int lessonSlots, const ReferenceData &reference)
{
    const QString name = QFileInfo(path).fileName();
    const Result<QStringList> read = readTextFileLines(path, name);
    if (!read)
        return read.status();
    if (read->first() != QLatin1String(kDayFileVersion)) {
        const Status converted = convertOldDayFile(path, lessonSlots, reference);
        if (!converted)
            return converted;
    }
    return readDayFile(path, lessonSlots, reference.classCount());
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

namespace {
int deleteOlderThan(const QString &folder, const QString &pattern, const QDate &before)
{
    int deleted = 0;
    const int extension = int(pattern.size()) - 1;  // "*.ini" -> ".ini"
    QDirIterator it(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        const std::optional<QDate> date = parseDateText(file.fileName().chopped(extension));
        if (date && *date < before && QFile::remove(file.filePath()))
            ++deleted;
    }
    return deleted;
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
    int deleted = deleteOlderThan(dir.filePath(QStringLiteral("r_data")), QStringLiteral("*.ini"), before);
    deleted += deleteOlderThan(dir.filePath(QStringLiteral("raspisanie")), QStringLiteral("*.docx"), before);
    deleted += deleteOlderThan(dir.filePath(QStringLiteral("raspisanie")), QStringLiteral("*.xlsx"), before);
    return deleted;
}

}  // namespace timetable
