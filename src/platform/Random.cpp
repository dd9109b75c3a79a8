#include "platform/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace platform {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

std::uint64_t Random::FreshSeed() {
    std::random_device entropy;
    const auto high = static_cast<std::uint64_t>(entropy()) << 32;
    // A random device that is only a fixed generator still differs by the clock.
    std::uint64_t clock = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                          static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return (high | entropy()) ^ SplitMix64(clock);
}

void Random::Seed(std::uint64_t seed) {
    // Four splitmix64 outputs in a row are never all zero, the one state xoshiro cannot leave.
    for (auto& word : state) word = SplitMix64(seed);
}

std::uint64_t Random::NextBits() {
    const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

int Random::Next(int min, int max) {
    if (max <= min) return min;
    // The span of any int range fits 32 unsigned bits; Lemire's multiply-and-reject keeps it unbiased.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    std::uint64_t product = (NextBits() >> 32) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = (NextBits() >> 32) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

double Random::NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

float Random::Range(float min, float max) {
    if (min == max || !std::isfinite(min) || !std::isfinite(max)) return min;
    // 24 bits over 2^24 - 1 steps, so that 0 and 1 (and with them both ends) can both come up.
    const double t = static_cast<double>(NextBits() >> 40) / static_cast<double>((1u << 24) - 1);
    const double value = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
    const double low = std::min(min, max);
    const double high = std::max(min, max);
    return static_cast<float>(std::clamp(value, low, high));
}

}  // namespace platform
