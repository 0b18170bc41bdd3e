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
    // A number in [0, 1).
    double fraction() { return double(m_engine() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 m_engine;
};

// The seed of stream n of a run seeded with `seed` (splitmix64): unrelated streams for the
// passes and threads of one run.
inline std::uint64_t streamSeed(std::uint64_t seed, int n)
{
    std::uint64_t z = seed + std::uint64_t(n) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace timetable
