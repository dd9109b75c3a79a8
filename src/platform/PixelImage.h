#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    friend bool operator==(Rgba8, Rgba8) = default;
};

// An RGBA picture in memory, rows from the top, four bytes a pixel in R, G, B, A order: the
// generated art before it becomes a texture, and the canvas read back for a screenshot.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, Rgba8 fill = {})
        : width(width > 0 ? width : 0), height(height > 0 ? height : 0),
          bytes(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height) * 4) {
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            bytes[i] = fill.r;
            bytes[i + 1] = fill.g;
            bytes[i + 2] = fill.b;
            bytes[i + 3] = fill.a;
        }
    }

    int Width() const { return width; }
    int Height() const { return height; }
    int Pitch() const { return width * 4; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    // Outside the picture: transparent black on reading, nothing on writing.
    Rgba8 At(int x, int y) const {
        if (!Contains(x, y)) return {};
        const std::size_t i = Offset(x, y);
        return {bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]};
    }
    void Set(int x, int y, Rgba8 colour) {
        if (!Contains(x, y)) return;
        const std::size_t i = Offset(x, y);
        bytes[i] = colour.r;
        bytes[i + 1] = colour.g;
        bytes[i + 2] = colour.b;
        bytes[i + 3] = colour.a;
    }

    std::uint8_t* Data() { return bytes.data(); }
    const std::uint8_t* Data() const { return bytes.data(); }

private:
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
};

}  // namespace platform
