// A day file of the current format, read for the smallest and the largest board.

#include "FuzzSupport.h"

#include "storage/DayFile.h"

using namespace timetable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::FuzzFolder::instance().write(QStringLiteral("r_data/01.09.2026.ini"), data, size);
    StringTable classes;
    classes.appendRow({QStringLiteral("1"), QStringLiteral("5а")});
    classes.appendRow({QStringLiteral("2"), QStringLiteral("6б")});
    for (const auto &[slots, visibleClasses] : {std::pair{6, 1}, std::pair{16, 200}}) {
        const Result<DayFileBuffer> buffer = readDayFile(path, slots, visibleClasses);
        if (buffer)
            matchClassesByName(*buffer, classes);
    }
    return 0;
}
