#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The game's pseudo-random generator: xoshiro256** seeded through splitmix64. Every draw is made
// with integer arithmetic of a fixed algorithm, so a seed gives the same numbers on every build.
// Each owner keeps its own instance; there is no shared generator.
class Random {
public:
    static constexpr std::uint64_t defaultSeed = 0x5769737077686972ull;

    explicit Random(std::uint64_t seed = defaultSeed);

    // A seed of its own for each run of the program: from the system's entropy and the clock.
    static std::uint64_t FreshSeed();

    void Seed(std::uint64_t seed);

    // Uniform in [min, max); min when max <= min. An empty range draws nothing.
    int Next(int min, int max);
    int Next(int n) { return Next(0, n); }

    // Uniform in [0, 1).
    double NextDouble();

    // The engine's range functions: the integer one is half-open like Next, the float one
    // includes both ends (and lies between them when max < min).
    int Range(int min, int max) { return Next(min, max); }
    float Range(float min, float max);

private:
    std::uint64_t NextBits();

    std::array<std::uint64_t, 4> state{};
};

}  // namespace platform
