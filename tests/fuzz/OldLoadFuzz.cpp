// "nagruz.ini" of the previous version imported into a school.

#include "FuzzSupport.h"

#include "storage/OldImport.h"

using namespace timetable;

// Imports an input that the fuzzer writes as "nagruz.ini" into the shared fuzz school.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzSchool &school = fuzz::fuzzSchool();
    const QString path = fuzz::FuzzFolder::instance().write(QStringLiteral("nagruz.ini"), data, size);
    // Opened before the import and kept until the function returns, so everything the import
    // writes falls inside this one transaction on the shared school.
    const Database::Transaction undone(*school.db);
    // The import gets a copy, so nothing it does to the reference data reaches school.reference,
    // which the next input uses.
    ReferenceData reference = school.reference;
    QStringList warnings;
    importOldLoad(*school.db, path, reference, warnings);
    return 0;
}
