/*
 * Writes a file by way of a temporary sibling. openTemporary picks an unused random name, the
 * bytes are written and synced, and std::filesystem::rename puts the temporary file in the
 * target's place. Any failing step removes the temporary file. Leftovers of killed writes match
 * isInterruptedWriteName's pattern and are removed by removeInterruptedWrites.
 */
#include "AtomicFile.h"

#include "SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace timetable {

namespace {

const QString kTemporaryMark = QStringLiteral(".tmp-");
constexpr int kRandomLength = 8;

QString randomLettersAndDigits()
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString text;
    // Each of the eight characters is drawn from the 62 letters and digits; sizeof also counts the
    // string's closing zero, hence the - 1.
    for (int i = 0; i < kRandomLength; ++i)
        text += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(int(sizeof(kAlphabet) - 1))]);
    return text;
}

bool syncToDisk(QFile &file)
{
    // flush hands Qt's buffer to the system, and fsync (or _commit on Windows) then waits until
    // the data is on the disk.
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// Opens a temporary file of a name not taken yet beside `target`.
bool openTemporary(QFile &file, const QFileInfo &target)
{
    // Eight random characters rarely meet an existing name; a few tries settle it.
    constexpr int tries = 8;
    for (int i = 0; i < tries; ++i) {
        file.setFileName(target.absoluteDir().filePath(QLatin1Char('.') + target.fileName() + kTemporaryMark
                                                       + randomLettersAndDigits()));
        // NewOnly fails when the name exists, so no existing file is opened over. When opening
        // fails while the name is still free, the cause is something else, and another try would
        // not help.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!QFileInfo::exists(file.fileName()))
            return false;
    }
    return false;
}

std::filesystem::path systemPath(const QString &path)
{
    // Converting through UTF-16 keeps names outside Latin-1 intact.
    return std::filesystem::path(path.toStdU16String());
}

}  // namespace

Status writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    QFile temporary;
    if (!openTemporary(temporary, target))
        return Status::failure(fileProblem(temporary));
    // The new file keeps the rights of the one it replaces.
    if (target.exists())
        temporary.setPermissions(QFile::permissions(path));
    const bool written = temporary.write(bytes) == bytes.size() && syncToDisk(temporary);
    const QString problem = written ? QString() : fileProblem(temporary);
    // The temporary file is closed before it is either renamed or removed.
    temporary.close();
    if (!written) {
        QFile::remove(temporary.fileName());
        return Status::failure(problem);
    }
    std::error_code error;
    // Unlike QFile::rename, std::filesystem::rename replaces an existing target.
    std::filesystem::rename(systemPath(temporary.fileName()), systemPath(path), error);
    if (error) {
        QFile::remove(temporary.fileName());
        return Status::failure(systemProblem(error));
    }
    return Status::success();
}

bool isInterruptedWriteName(const QString &fileName)
{
    // For "week.db" the pattern accepts ".week.db.tmp-aB3xQ9z1": a leading dot, any name, the
    // mark, then exactly eight letters or digits.
    static const QRegularExpression temporary(QStringLiteral("^\\..+") + QRegularExpression::escape(kTemporaryMark)
                                              + QStringLiteral("[A-Za-z0-9]{%1}$").arg(kRandomLength));
    return temporary.match(fileName).hasMatch();
}

int removeInterruptedWrites(const QString &folder)
{
    const QDir dir(folder);
    int removed = 0;
    // Hidden is needed because the temporary names start with a dot.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isInterruptedWriteName(name) && QFile::remove(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

}  // namespace timetable
