#include "ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

namespace timetable {

Status ProgramFolder::createFolders() const
{
    for (const QString &folder : {QStringLiteral("r_data"), QStringLiteral("setka"), QStringLiteral("raspisanie")}) {
        if (!m_dir.mkpath(folder))
            return Status::failure(QStringLiteral("Не удалось создать папку «%1» в папке программы %2.")
                                       .arg(folder, path()));
    }
    return Status::success();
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
