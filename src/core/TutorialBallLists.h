#pragma once

#include <array>
#include <span>

// The fixed first fills of stages 1, 2 and 4, colour by colour in creation order (0 yellow,
// 1 green, 2 blue, 3 purple, 4 white). Their guided links point at balls by number, so these
// lists stand in for the colour draw on those stages.
namespace tutorialballs {

inline constexpr std::array<int, 50> stage1{4, 0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 4, 1, 1, 1, 1, 3, 3, 3, 3, 4, 4, 4, 4, 4,
                                            4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 4, 4, 4};
inline constexpr std::array<int, 48> stage2{2, 0, 0, 4, 0, 4, 0, 4, 0, 1, 1, 1, 1, 1, 1, 4, 2, 4, 0, 4, 2, 2, 4, 0,
                                            2, 0, 4, 2, 0, 2, 1, 1, 2, 4, 2, 0, 1, 2, 4, 0, 0, 1, 4, 1, 4, 1, 0, 1};
inline constexpr std::array<int, 46> stage4{1, 0, 2, 3, 0, 2, 0, 2, 4, 4, 4, 4, 4, 4, 4, 4, 2, 1, 2, 3, 0, 3, 2,
                                            3, 1, 2, 0, 3, 0, 2, 0, 1, 0, 4, 3, 4, 2, 0, 1, 4, 0, 4, 4, 3, 0, 2};

// The list of a stage; empty for every stage without one.
constexpr std::span<const int> ForStage(int stage) {
    switch (stage) {
        case 1: return stage1;
        case 2: return stage2;
        case 4: return stage4;
        default: return {};
    }
}

}  // namespace tutorialballs
