// The database file as start-up finds it in the program folder.

#include "FuzzSupport.h"

#include "storage/SchoolLoader.h"

#include <QDir>

using namespace timetable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzFolder &folder = fuzz::FuzzFolder::instance();
    // Every input starts in an empty program folder: nothing of the last start is left.
    const QString program = folder.filePath(QStringLiteral("program"));
    QDir(program).removeRecursively();
    folder.write(QStringLiteral("program/data.bcs"), data, size);
    loadSchool(program);
    return 0;
}
