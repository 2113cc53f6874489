/*
 * Reads the framebuffer into memory with the top row first and writes it out as PNG.
 */
#include "platform/desktop/Screenshot.h"

#include <GL/glew.h>
#include <stb_image_write.h>

#include <cstring>
#include <filesystem>

namespace swish {

Screenshot Screenshot::Capture(int w, int h) {
    Screenshot s;
    s.width = w;
    s.height = h;
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
    // Asks for rows without padding, which the size of raw and the flip below assume. With h = 3,
    // output row 0 comes from raw row 2.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    s.rgba.resize(raw.size());
    // OpenGL reads bottom row first.
    for (int y = 0; y < h; ++y)
        std::memcpy(&s.rgba[static_cast<size_t>(y) * w * 4], &raw[static_cast<size_t>(h - 1 - y) * w * 4],
                    static_cast<size_t>(w) * 4);
    for (size_t i = 3; i < s.rgba.size(); i += 4) s.rgba[i] = 255;  // the window is opaque
    return s;
}

bool Screenshot::SavePng(const std::string& path) const {
    if (width <= 0 || height <= 0) return false;
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // A folder that cannot be created is not reported here; the write then fails and gives false.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace swish
