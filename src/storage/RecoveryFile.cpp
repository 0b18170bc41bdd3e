#include "RecoveryFile.h"

#include "ProgramFolder.h"

#include "model/DateText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

namespace timetable {

namespace {

const QString kFormat = QStringLiteral("timetable-recovery-1");
const QString kExtension = QStringLiteral(".json");

QJsonArray textArray(const QStringList &texts)
{
    return QJsonArray::fromStringList(texts);
}

QStringList textsOf(const QJsonValue &value)
{
    QStringList texts;
    for (const QJsonValue &text : value.toArray())
        texts << text.toString();
    return texts;
}

QJsonObject cellObject(const RecoveryCopy::Cell &cell)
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

RecoveryCopy::Cell cellOf(const QJsonObject &o)
{
    RecoveryCopy::Cell cell;
    cell.subject = o.value(QStringLiteral("subject")).toString();
    cell.room = o.value(QStringLiteral("room")).toString();
    cell.teachers = o.value(QStringLiteral("teachers")).toString();
    cell.locked = o.value(QStringLiteral("locked")).toBool();
    cell.lockLabel = o.value(QStringLiteral("lockLabel")).toString();
    return cell;
}

QByteArray recoveryJson(const RecoveryCopy &copy)
{
    QJsonObject root;
    root[QStringLiteral("format")] = kFormat;
    root[QStringLiteral("date")] = dateText(copy.date);
    root[QStringLiteral("written")] = copy.written.toString(Qt::ISODate);
    root[QStringLiteral("classes")] = textArray(copy.classNames);
    QJsonArray slots;
    for (const QList<RecoveryCopy::Cell> &row : copy.cells) {
        QJsonArray cells;
        for (const RecoveryCopy::Cell &cell : row)
            cells.append(cellObject(cell));
        slots.append(cells);
    }
    root[QStringLiteral("slots")] = slots;
    QJsonArray frozen;
    for (bool f : copy.frozen)
        frozen.append(f);
    root[QStringLiteral("frozen")] = frozen;
    root[QStringLiteral("memo")] = textArray(copy.memo);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

}  // namespace

QString recoveryFolderName()
{
    return QStringLiteral("recovery");
}

QString recoveryFilePath(const QString &programFolder, const QDate &date)
{
    return QDir(programFolder).filePath(recoveryFolderName() + QLatin1Char('/') + dateText(date) + kExtension);
}

Status writeRecoveryCopy(const QString &programFolder, const RecoveryCopy &copy)
{
    const QString path = recoveryFilePath(programFolder, copy.date);
    const Status folder = ensureFolder(QFileInfo(path).absolutePath());
    if (!folder)
        return folder;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(recoveryJson(copy)) < 0 || !file.commit())
        return Status::failure(QStringLiteral("Не удалось сохранить копию несохраненного расписания: ")
                               + QDir::toNativeSeparators(path));
    return Status::success();
}

Result<RecoveryCopy> readRecoveryCopy(const QString &path)
{
    const QString damaged = QStringLiteral("Копия несохраненного расписания %1 повреждена.")
                                .arg(QDir::toNativeSeparators(QFileInfo(path).fileName()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("Не удалось прочитать копию несохраненного расписания ")
                               + QDir::toNativeSeparators(path));
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != kFormat)
        return Status::failure(damaged);
    RecoveryCopy copy;
    const std::optional<QDate> date = parseDateText(root.value(QStringLiteral("date")).toString());
    copy.written = QDateTime::fromString(root.value(QStringLiteral("written")).toString(), Qt::ISODate);
    if (!date || !copy.written.isValid())
        return Status::failure(damaged);
    copy.date = *date;
    copy.classNames = textsOf(root.value(QStringLiteral("classes")));
    for (const QJsonValue &slot : root.value(QStringLiteral("slots")).toArray()) {
        QList<RecoveryCopy::Cell> row;
        for (const QJsonValue &cell : slot.toArray())
            row << cellOf(cell.toObject());
        if (row.size() != copy.classNames.size())
            return Status::failure(damaged);
        copy.cells << row;
    }
    for (const QJsonValue &f : root.value(QStringLiteral("frozen")).toArray())
        copy.frozen << f.toBool();
    copy.memo = textsOf(root.value(QStringLiteral("memo")));
    return copy;
}

QStringList recoveryCopyPaths(const QString &programFolder)
{
    const QDir folder(QDir(programFolder).filePath(recoveryFolderName()));
    QList<QPair<QDate, QString>> found;
    for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("*") + kExtension}, QDir::Files)) {
        if (const std::optional<QDate> date = parseDateText(file.completeBaseName()))
            found.append({*date, file.filePath()});
    }
    std::sort(found.begin(), found.end());
    QStringList paths;
    for (const auto &[date, path] : found)
        paths << path;
    return paths;
}

void removeRecoveryCopy(const QString &path)
{
    QFile::remove(path);
}

}  // namespace timetable
