/*
 * Loads pictures from disk into GL textures and keeps each by its path, along with two textures
 * made in code on first use. Get resolves the path, decodes with stb_image and goes through
 * Upload, as White and SoftDisc do. Upload also notes whether the pixels are opaque or plain
 * white, which lets a renderer skip work. Loading and releasing need a current GL context.
 */
#include "platform/gl/TextureCache.h"

#include "platform/gl/Gl.h"
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Resources.h"

namespace swish {

TextureCache::~TextureCache() { Release(); }

void TextureCache::Release() {
    for (auto& [k, t] : byPath_)
        if (t.id) glDeleteTextures(1, &t.id);
    byPath_.clear();
    if (white_.id) glDeleteTextures(1, &white_.id);
    if (disc_.id) glDeleteTextures(1, &disc_.id);
    // Ids back at 0 make White and SoftDisc build theirs again; copies handed out earlier are
    // dead.
    white_ = disc_ = {};
}

GpuTexture TextureCache::Upload(const unsigned char* rgba, int w, int h, bool mipmaps) {
    GpuTexture t{0, w, h};
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    t.plainWhite = rgba && bytes > 0 && std::all_of(rgba, rgba + bytes, [](unsigned char b) { return b == 255; });
    t.opaque = t.plainWhite;
    if (rgba && bytes > 0 && !t.opaque) {
        t.opaque = true;
        // Looks at the alpha bytes only, 3, 7, 11 and on, stopping at the first that is not 255.
        for (size_t i = 3; i < bytes && t.opaque; i += 4) t.opaque = rgba[i] == 255;
    }
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default minifying filter wants mipmaps; without this line the texture would be
        // incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return t;
}

GpuTexture TextureCache::Get(const std::string& path) {
    if (path.empty()) return {};
    auto it = byPath_.find(path);
    if (it != byPath_.end()) return it->second;
    GpuTexture t;
    std::string file = Resources::PicturePath(path);
    if (file.empty()) {
        // Ball pictures are named "ball/N" (level targets) and "Ball/" + the
        // catalogue's image (the store); the generated ones live under Sprites/.
        std::string alt = path.rfind("Ball/", 0) == 0 ? path.substr(5) : path;
        if (alt.rfind("Sprites/", 0) != 0) file = Resources::PicturePath("Sprites/" + alt);
    }
    int w = 0, h = 0, n = 0;
    // The 4 forces RGBA output, which Upload expects, whatever channels the file holds.
    unsigned char* px = file.empty() ? nullptr : stbi_load(file.c_str(), &w, &h, &n, 4);
    if (px) {
        t = Upload(px, w, h, true);
        stbi_image_free(px);
    } else {
        Resources::ReportMissingPicture(path);
    }
    // Failures are stored as well, so until Release a missing picture costs one search and one
    // report.
    byPath_.emplace(path, t);
    return t;
}

GpuTexture TextureCache::White() {
    if (!white_.id) {
        const unsigned char px[4] = {255, 255, 255, 255};
        white_ = Upload(px, 1, 1, false);
    }
    return white_;
}

GpuTexture TextureCache::SoftDisc() {
    if (!disc_.id) {
        const int n = 64;
        std::vector<unsigned char> px(n * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // With t = 1 - d this is t^3 (3 - 2t) + 0.3t: 1.3 at the centre, cut to 1 below,
                // about 0.4 halfway out and 0 at the rim.
                float a = d >= 1 ? 0 : (1 - d) * (1 - d) * (3 - 2 * (1 - d)) * (1 - d) + (1 - d) * 0.3f;
                a = a > 1 ? 1 : a;
                px[(y * n + x) * 4 + 3] = static_cast<unsigned char>(a * 255);
            }
        disc_ = Upload(px.data(), n, n, true);
    }
    return disc_;
}

}  // namespace swish
