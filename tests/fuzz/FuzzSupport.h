#pragma once

#include "storage/Database.h"

#include "model/ReferenceData.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace timetable::fuzz {

// The process-wide setting of a fuzz target: a Qt core application (the database driver is a
// plugin), per-user files in a test location and a scratch program folder that lives as long
// as the process.
class FuzzFolder {
public:
    static FuzzFolder &instance();

    QString path() const;
    QString filePath(const QString &relative) const;
    // Writes the input as the file (making its folder), replacing what was there.
    QString write(const QString &relative, const std::uint8_t *data, std::size_t size) const;

private:
    FuzzFolder();
    struct Private;
    std::unique_ptr<Private> d;
};

// A school database of three classes ("1а", "2а", "3а") with one teacher and eight grid
// records per weekday, made once per process in the scratch folder. A target that writes
// into it does so inside a transaction it never commits, so every input finds it the same.
struct FuzzSchool {
    std::unique_ptr<Database> db;
    ReferenceData reference;
};
inline constexpr int kFuzzSchoolSlots = 8;
FuzzSchool &fuzzSchool();

}  // namespace timetable::fuzz
