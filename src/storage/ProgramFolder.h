#pragma once

#include "model/Result.h"

#include <QDir>
#include <QLockFile>
#include <QString>

#include <memory>

namespace timetable {

// The program folder: the database, the day files in "r_data", the documents in "setka" and
// "raspisanie", and the files of the previous version.
class ProgramFolder {
public:
    explicit ProgramFolder(const QString &path) : m_dir(path) {}

    QString path() const { return m_dir.absolutePath(); }
    QString filePath(const QString &relative) const { return m_dir.filePath(relative); }

    // Creates "r_data", "setka" and "raspisanie" where missing; says why the first of them that
    // cannot be made is not there.
    Status createFolders() const;

    // The database of this run: "data.bcs" is first copied from the template "data.000" when
    // missing (never over an existing file); "dataDemo.bcs" is used instead when present.
    QString chooseDatabaseFile() const;
    // A school's database is here: "data.bcs", the demo's "dataDemo.bcs", or the template
    // "data.000" the database is made from.
    bool holdsDatabase() const;

private:
    QDir m_dir;
};

// Makes a folder (and the folders above it) where missing; one that cannot be made, a file
// in its place, is refused with its name.
Status ensureFolder(const QString &folderPath);

// Removes the temporary files that saves killed before their end left in "r_data" and
// "recovery". Call it only while holding the program folder's lock, when no save can be
// running. Returns how many were removed.
int removeInterruptedSaves(const QString &programFolder);

// The program folder's lock, held by the running editor and by every command that works on the
// school, so that two of them never write the same data. It disappears when its holder ends,
// even when it ends abnormally; a lock whose holder is gone, or whose file cannot be read, is
// stale and taken over.
class ProgramFolderLock {
public:
    explicit ProgramFolderLock(const QString &programFolder);
    // True when the lock is now held (until destruction); false when a live editor or command
    // holds it. A lock that cannot be made at all (a folder in its place, no right to write)
    // is refused with a message.
    Result<bool> acquire();

private:
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace timetable
