#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace swish {

// The frame as drawn, read back from OpenGL.
class Screenshot {
public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first

    // Reads the current framebuffer (call before the swap).
    static Screenshot Capture(int width, int height);
    bool SavePng(const std::string& path) const;
    // Pixel at x, y with y measured from the top, as image viewers show it.
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

}  // namespace swish
