#include "ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

namespace timetable {

Status ensureFolder(const QString &folderPath)
{
    const QFileInfo folder(folderPath);
    if (QDir().mkpath(folderPath))
        return Status::success();
    const QString where = QDir::toNativeSeparators(folder.absolutePath());
    if (folder.exists())
        return Status::failure(QStringLiteral("Не удалось создать папку «%1» в папке %2: на ее месте находится файл "
                                              "с тем же именем.")
                                   .arg(folder.fileName(), where));
    return Status::failure(QStringLiteral("Не удалось создать папку «%1» в папке %2.").arg(folder.fileName(), where));
}

Status ProgramFolder::createFolders() const
{
    // Every folder is tried: one that cannot be made leaves the others usable.
    Status first = Status::success();
    for (const QString &folder : {QStringLiteral("r_data"), QStringLiteral("setka"), QStringLiteral("raspisanie")}) {
        const Status s = ensureFolder(filePath(folder));
        if (first && !s)
            first = s;
    }
    return first;
}

QString ProgramFolder::chooseDatabaseFile() const
{
    const QString data = filePath(QStringLiteral("data.bcs"));
    const QString templateFile = filePath(QStringLiteral("data.000"));
    if (!QFileInfo::exists(data) && QFileInfo::exists(templateFile))
        QFile::copy(templateFile, data);
    const QString demo = filePath(QStringLiteral("dataDemo.bcs"));
    return QFileInfo::exists(demo) ? demo : data;
}

SingleInstanceLock::SingleInstanceLock(const QString &programFolder)
    : m_lock(std::make_unique<QLockFile>(QDir(programFolder).filePath(QStringLiteral("Rolvetka_Rasp.lock"))))
{
    m_lock->setStaleLockTime(0);
}

bool SingleInstanceLock::acquire()
{
    return m_lock->tryLock(10);
}

}  // namespace timetable
