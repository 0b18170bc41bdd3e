// "setting.ini" of the previous version imported into a school.

#include "FuzzSupport.h"

#include "storage/OldImport.h"

using namespace timetable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzSchool &school = fuzz::fuzzSchool();
    const QString path = fuzz::FuzzFolder::instance().write(QStringLiteral("setting.ini"), data, size);
    // Opened before the import and held until return, so the settings import runs inside one
    // transaction on the shared school.
    const Database::Transaction undone(*school.db);
    // The warnings are collected and then dropped; the fuzzer only checks that the import returns.
    QStringList warnings;
    importOldSettings(*school.db, path, warnings);
    return 0;
}
