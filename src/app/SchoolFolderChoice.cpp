/*
 * Picks the school's data folder at start-up and keeps it in QSettings for the next start.
 * chooseStartFolder tries, in turn, a folder given at launch, the current directory when it holds
 * a database, the remembered folder while it is a directory, and a folder under the documents
 * folder. Only the first and last may create a folder, through madeFolder, and only the last
 * returns a notice. rememberSchoolFolder writes an absolute path under the same key
 * chooseStartFolder reads.
 */
#include "SchoolFolderChoice.h"

#include "storage/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace timetable {

namespace {

const QString kMemoryKey = QStringLiteral("schoolFolder");
const QString kDocumentsFolderName = QStringLiteral("Расписание");

QString shown(const QString &folder)
{
    // For messages only: the path cleaned and shown with the platform's separators.
    return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

Result<QString> madeFolder(const QString &folder)
{
    // The folder is made, and returned, by its absolute path.
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    const Status made = ensureFolder(absolute);
    // The failure keeps ensureFolder's message and adds a line saying the editor cannot work
    // without the folder.
    if (!made)
        return Status::failure(made.message()
                               + QStringLiteral("\r\nБез папки для данных школы редактор работать не может."));
    return absolute;
}

Result<StartFolder> inDocuments(const FolderPlaces &places, const QString &lostFolder)
{
    const Result<QString> folder = madeFolder(QDir(places.documents).filePath(kDocumentsFolderName));
    if (!folder)
        return folder.status();
    QString notice;
    // The lost folder is named only when a remembered path existed but was not a directory.
    if (!lostFolder.isEmpty())
        notice = QStringLiteral("Папка %1, с которой редактор работал в прошлый раз, не найдена.\r\n").arg(shown(lostFolder));
    notice += QStringLiteral("Данные школы хранятся в папке\r\n%1\r\n"
                             "Другую папку можно открыть на странице «Настройки»: «Открыть другую школу…».")
                  .arg(shown(*folder));
    return StartFolder{*folder, notice};
}

}  // namespace

Result<StartFolder> chooseStartFolder(const FolderPlaces &places, const QSettings &memory)
{
    if (!places.given.isEmpty()) {
        // A relative given path is resolved against places.currentDirectory.
        const Result<QString> folder = madeFolder(QDir(places.currentDirectory).absoluteFilePath(places.given));
        if (!folder)
            return folder.status();
        return StartFolder{*folder, {}};
    }
    // The current directory is used as it stands and is never created here.
    if (ProgramFolder(places.currentDirectory).holdsDatabase())
        return StartFolder{QFileInfo(places.currentDirectory).absoluteFilePath(), {}};
    const QString remembered = memory.value(kMemoryKey).toString();
    // The remembered path is used as stored; an empty value skips this step.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return StartFolder{remembered, {}};
    // The remembered path goes along so the notice can name it; it is empty when nothing was
    // stored.
    return inDocuments(places, remembered);
}

void rememberSchoolFolder(QSettings &memory, const QString &folder)
{
    memory.setValue(kMemoryKey, QFileInfo(folder).absoluteFilePath());
    // sync writes the value out at once instead of waiting for QSettings to flush.
    memory.sync();
}

}  // namespace timetable
