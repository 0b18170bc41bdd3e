/*
 * Supplies the process-wide scratch setting for the fuzz targets: a Qt core application, a
 * temporary folder and the three-class school database. Each one is a function-local static, so it
 * is made on first use and lives until the process ends. FuzzFolder comes first because fuzzSchool
 * and the file writers reach the folder through it. Setup failures abort, since no target can run
 * without them.
 */
#include "FuzzSupport.h"

#include "storage/ReferenceStore.h"
#include "storage/SchemaChanges.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

namespace timetable::fuzz {

namespace {

// In memory where the system offers it: every input commits or rolls back the database, and
// each of those waits for a disk.
QString scratchTemplate()
{
    const QDir memory(QStringLiteral("/dev/shm"));
    return (memory.exists() ? memory.path() : QDir::tempPath()) + QStringLiteral("/timetable-fuzz-XXXXXX");
}

}  // namespace

// Member order matters here: argc and argv are declared before app, so they are initialised first
// and outlive the QCoreApplication that keeps references to them.
struct FuzzFolder::Private {
    int argc = 1;
    char name[8] = "fuzzing";
    char *argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
    QTemporaryDir folder{scratchTemplate()};
};

FuzzFolder::FuzzFolder() : d(std::make_unique<Private>())
{
    // Test mode makes QStandardPaths return test locations, so no run writes into the real
    // per-user folders.
    QStandardPaths::setTestModeEnabled(true);
    if (!d->folder.isValid())
        std::abort();
}

FuzzFolder &FuzzFolder::instance()
{
    static FuzzFolder folder;
    return folder;
}

QString FuzzFolder::path() const
{
    return d->folder.path();
}

QString FuzzFolder::filePath(const QString &relative) const
{
    return d->folder.filePath(relative);
}

QString FuzzFolder::write(const QString &relative, const std::uint8_t *data, std::size_t size) const
{
    const QString path = filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

FuzzSchool &fuzzSchool()
{
    static FuzzSchool school = [] {
        FuzzFolder &folder = FuzzFolder::instance();
        Result<std::unique_ptr<Database>> created = Database::create(folder.filePath(QStringLiteral("school.bcs")), kFuzzSchoolSlots);
        if (!created)
            std::abort();
        FuzzSchool made{std::move(*created), {}};
        for (int k = 1; k <= 3; ++k) {
            if (!addClass(*made.db, QStringLiteral("%1а").arg(k)))
                std::abort();
        }
        // The reference is loaded before addTeacher because classColumns() comes from it, and it
        // is loaded again afterwards so that the teacher is in it.
        if (!loadTeachersAndClasses(*made.db, made.reference))
            std::abort();
        if (!addTeacher(*made.db, QStringLiteral("Иванова А.Б."), made.reference.classColumns()))
            std::abort();
        if (!loadTeachersAndClasses(*made.db, made.reference))
            std::abort();
        return made;
    }();
    return school;
}

}  // namespace timetable::fuzz
