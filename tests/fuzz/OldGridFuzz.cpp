// A weekday file of the previous version's grid imported into a school.

#include "FuzzSupport.h"

#include "storage/OldImport.h"

using namespace timetable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzSchool &school = fuzz::fuzzSchool();
    fuzz::FuzzFolder &folder = fuzz::FuzzFolder::instance();
    folder.write(QStringLiteral("setka/Понедельник.ini"), data, size);
    const Database::Transaction undone(*school.db);
    importOldGrid(*school.db, folder.path(), fuzz::kFuzzSchoolSlots, school.reference);
    return 0;
}
