/*
 * Builds the paths of the day and grid documents under the program folder and writes those
 * documents through replaceFile. A caller-supplied writer fills a hidden ".part" file beside the
 * target, which is then renamed over the target. The day and grid writers only choose between the
 * Excel and Word builders. A failure of the folder, the writer or the rename comes back as one
 * Russian message that names the file.
 */
#include "DocumentFiles.h"

#include "DocxFile.h"
#include "ExcelLayout.h"
#include "WordLayout.h"
#include "XlsxFile.h"

#include "model/DateText.h"
#include "storage/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace timetable {

namespace {

QString extension(DocumentFormat format)
{
    return format == DocumentFormat::Excel ? QStringLiteral(".xlsx") : QStringLiteral(".docx");
}

Status saveFailure(const QString &path, const QString &reason)
{
    // The reason goes in brackets after the common advice, and the path is shown with the
    // platform's own separators.
    return Status::failure(QStringLiteral("Не удалось сохранить файл %1.\rВозможно, он открыт в другой программе, "
                                          "папка недоступна для записи или на диске нет места.\r(%2)")
                               .arg(QDir::toNativeSeparators(path), reason));
}

// Why the folder of a file could not be made.
QString folderProblem(const QString &folder)
{
    // Walks up from the folder itself towards the root and reports the first path that exists but
    // is not a folder, because mkpath cannot make folders through such a file; for a/b/c where a/b
    // is a file, the message names b.
    for (QFileInfo above(folder); !above.isRoot(); above.setFile(above.absolutePath())) {
        if (above.exists() && !above.isDir())
            return QStringLiteral("на месте папки «%1» стоит файл").arg(above.fileName());
    }
    return QStringLiteral("папку %1 не удалось создать").arg(QDir::toNativeSeparators(folder));
}

}  // namespace

QString dayDocumentPath(const QString &programFolder, const QDate &date, DocumentFormat format)
{
    return QDir(programFolder).filePath(QStringLiteral("raspisanie/") + dateText(date) + extension(format));
}

QString gridDocumentPath(const QString &programFolder, DocumentFormat format)
{
    return QDir(programFolder).filePath(QStringLiteral("setka/Сетка") + extension(format));
}

Status replaceFile(const QString &path, const std::function<Status(const QString &partPath)> &write)
{
    const QFileInfo target(path);
    // A folder of the file's name is never replaced: it would end the work only at the rename.
    if (target.isDir())
        return saveFailure(path, QStringLiteral("на месте файла стоит папка с тем же именем"));
    if (!QDir().mkpath(target.absolutePath()))
        return saveFailure(path, folderProblem(target.absolutePath()));
    // The part file is hidden by its leading dot and sits in the target's own folder, so the final
    // rename stays inside that folder.
    const QString part = target.absoluteDir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".part"));
    // A leftover part from an earlier run is removed first so the writer starts from nothing.
    QFile::remove(part);
    const Status written = write(part);
    if (!written.ok()) {
        QFile::remove(part);
        return saveFailure(path, written.message());
    }
    std::error_code error;
    // std::filesystem::rename replaces a file already at the target; the error_code overload
    // reports a failure instead of throwing.
    std::filesystem::rename(std::filesystem::path(part.toStdU16String()), std::filesystem::path(path.toStdU16String()),
                            error);
    if (error) {
        QFile::remove(part);
        return saveFailure(path, systemProblem(error));
    }
    return Status::success();
}

Status writeDayDocument(const DayExportData &day, DocumentFormat format, const QString &path)
{
    // The lambda captures by reference, which holds because replaceFile calls it before returning.
    return replaceFile(path, [&](const QString &part) {
        return format == DocumentFormat::Excel ? writeWorkbook(daySheet(day), part) : writeDocument(dayDocument(day), part);
    });
}

Status writeGridDocument(const GridExportData &grid, DocumentFormat format, const QString &path)
{
    return replaceFile(path, [&](const QString &part) {
        return format == DocumentFormat::Excel ? writeWorkbook(gridSheet(grid), part) : writeDocument(gridDocument(grid), part);
    });
}

}  // namespace timetable
