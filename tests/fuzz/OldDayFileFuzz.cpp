// A day file as the board reads it: one of the old format is converted for the school's
// classes first.

#include "FuzzSupport.h"

#include "storage/DayFile.h"

using namespace timetable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::FuzzFolder::instance().write(QStringLiteral("r_data/02.09.2026.ini"), data, size);
    ReferenceData reference;
    reference.classTable.appendRow({QStringLiteral("1"), QStringLiteral("5а")});
    reference.classTable.appendRow({QStringLiteral("2"), QStringLiteral("6б")});
    reference.classTable.appendRow({QStringLiteral("3"), QStringLiteral("7в")});
    readDayFileForBoard(path, 7, reference);
    return 0;
}
