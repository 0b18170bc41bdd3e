#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace timetable::fuzz {

// A property of a target that does not hold: both sides printed, then abort() so that the
// fuzzer keeps the input as a finding.
inline void requireSame(bool same, const char *property, const QString &expected, const QString &actual)
{
    if (same)
        return;
    std::fprintf(stderr, "Property broken: %s\n--- expected:\n%s\n--- actual:\n%s\n", property,
                 qUtf8Printable(expected), qUtf8Printable(actual));
    std::abort();
}

}  // namespace timetable::fuzz
