#pragma once

#include "SchoolGenerator.h"

#include "storage/SchoolLoader.h"

#include <QTemporaryDir>

#include <memory>

namespace timetable {

// A generated school in a temporary folder, loaded as the editor loads it: what the benchmarks
// work on. By default 200 classes x 16 slots.
struct LoadedSchool {
    QTemporaryDir dir;
    SchoolGeneratorOptions options;
    std::unique_ptr<SchoolData> school;

    explicit LoadedSchool(std::uint64_t seed) : LoadedSchool(largestSchool(seed)) {}

    explicit LoadedSchool(const SchoolGeneratorOptions &chosen) : options(chosen)
    {
        if (!generateSchool(dir.path(), options))
            qFatal("the school cannot be generated");
        Result<SchoolData> loaded = loadSchool(dir.path());
        if (!loaded)
            qFatal("%s", qPrintable(loaded.message()));
        school = std::make_unique<SchoolData>(std::move(*loaded));
    }

    static SchoolGeneratorOptions largestSchool(std::uint64_t seed)
    {
        SchoolGeneratorOptions largest;
        largest.classes = 200;
        largest.slots = 16;
        largest.seed = seed;
        return largest;
    }
};

}  // namespace timetable
