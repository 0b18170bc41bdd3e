#include "ProgramFolder.h"

#include "AtomicFile.h"
#include "RecoveryFile.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>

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

bool ProgramFolder::holdsDatabase() const
{
    for (const QString &file : {QStringLiteral("data.bcs"), QStringLiteral("dataDemo.bcs"), QStringLiteral("data.000")}) {
        if (QFileInfo(filePath(file)).isFile())
            return true;
    }
    return false;
}

int removeInterruptedSaves(const QString &programFolder)
{
    const QDir folder(programFolder);
    return removeInterruptedWrites(folder.filePath(QStringLiteral("r_data")))
        + removeInterruptedWrites(folder.filePath(recoveryFolderName()));
}

namespace {

const QString kLockFileName = QStringLiteral("Rolvetka_Rasp.lock");

// A holder writes its lock file at once after making it; a file older than this that no live
// process holds was left behind.
constexpr std::chrono::milliseconds kStaleAfter{1000};

bool holderUnreadable(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    return !lock.getLockInfo(&pid, &host, &application);
}

}  // namespace

ProgramFolderLock::ProgramFolderLock(const QString &programFolder)
    : m_lock(std::make_unique<QLockFile>(QDir(programFolder).filePath(kLockFileName)))
{
    // Removal of a stale lock first takes the system's lock on its file, which a live holder
    // keeps: only the lock of a holder that is gone is taken over.
    m_lock->setStaleLockTime(kStaleAfter);
}

Result<bool> ProgramFolderLock::acquire()
{
    const QFileInfo file(m_lock->fileName());
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    if (file.isDir())
        return Status::failure(QStringLiteral("В папке программы %1 на месте файла блокировки «%2» находится папка "
                                              "с тем же именем. Удалите или переименуйте ее.")
                                   .arg(folder, kLockFileName));
    if (m_lock->tryLock(10))
        return true;
    // A lock file without a readable holder (one killed while writing it, or a damaged file) is
    // taken over once it is too old to be one being written right now.
    if (m_lock->error() == QLockFile::LockFailedError && holderUnreadable(*m_lock)
        && m_lock->tryLock(kStaleAfter + std::chrono::milliseconds(500)))
        return true;
    switch (m_lock->error()) {
    case QLockFile::NoError:
    case QLockFile::LockFailedError:
        return false;
    case QLockFile::PermissionError:
        return Status::failure(QStringLiteral("Нет права записи в папку программы %1: файл блокировки «%2» не создан.")
                                   .arg(folder, kLockFileName));
    case QLockFile::UnknownError:
        break;
    }
    return Status::failure(QStringLiteral("Не удалось создать файл блокировки «%1» в папке программы %2.")
                               .arg(kLockFileName, folder));
}

}  // namespace timetable
