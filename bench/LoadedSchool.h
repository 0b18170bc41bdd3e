#pragma once

#include "SchoolGenerator.h"

#include "storage/SchoolLoader.h"

#include <QTemporaryDir>

#include <memory>

namespace timetable {

// A generated school of 200 classes x 16 slots in a temporary folder, loaded as the editor
// loads it: what the benchmarks work on.
struct LoadedSchool {
    QTemporaryDir dir;
    SchoolGeneratorOptions options;
    std::unique_ptr<SchoolData> school;

    explicit LoadedSchool(std::uint64_t seed)
    {
        options.classes = 200;
        options.slots = 16;
        options.seed = seed;
        if (!generateSchool(dir.path(), options))
            qFatal("the school cannot be generated");
        Result<SchoolData> loaded = loadSchool(dir.path());
        if (!loaded)
            qFatal("%s", qPrintable(loaded.message()));
        school = std::make_unique<SchoolData>(std::move(*loaded));
    }
};

}  // namespace timetable
