// Saves the day file and the weekly grid of the school in the folder given, version 0 and 1 by
// turns, until it is killed (or a minute has passed, so that it never outlives its test).
// Prints "ready" once the school is read and "saved" after each day file and grid saved.

#include "SavedVariants.h"

#include "storage/ReferenceStore.h"
#include "storage/WeekGridStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <cstdio>

using namespace timetable;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    if (argc != 2)
        return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    Result<std::unique_ptr<Database>> db = Database::open(folder.filePath(QStringLiteral("data.bcs")));
    ReferenceData reference;
    WeekGrid grid;
    if (!db || !loadTeachersAndClasses(**db, reference) || !loadWeekGrid(**db, grid, reference))
        return 2;
    std::puts("ready");
    std::fflush(stdout);

    QElapsedTimer running;
    running.start();
    // The first save changes every cell: the version not stored now.
    const int first = test::gridVersion(grid) == 0 ? 1 : 0;
    for (int round = 0; running.elapsed() < 60000; ++round) {
        const int version = (first + round) % 2;
        if (!writeDayFile(folder.filePath(QStringLiteral("r_data/01.09.2026.ini")), test::savedDay(version, reference)))
            return 1;
        test::fillGrid(grid, version);
        if (!saveWeekGrid(**db, grid, reference, test::kSavedSlots))
            return 1;
        std::puts("saved");
        std::fflush(stdout);
    }
    return 0;
}
