#pragma once

#include <cstdint>
#include <random>

namespace timetable {

// Uniform whole numbers for the arrangement's draws. Seeded, so a run can be repeated.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : m_engine(seed) {}
    // A number from low to high, both included.
    int uniform(int low, int high)
    {
        if (high <= low)
            return low;
        return low + int(m_engine() % std::uint64_t(high - low + 1));
    }

private:
    std::mt19937_64 m_engine;
};

}  // namespace timetable
