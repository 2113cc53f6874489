#pragma once
#include <string>
#include <unordered_map>

namespace swish {

struct GpuTexture {
    unsigned id = 0;
    int width = 0;
    int height = 0;
    bool plainWhite = false;  // every pixel opaque white: drawing it needs no texture read
    bool opaque = false;      // every pixel opaque: what it is drawn over does not show
    bool valid() const { return id != 0; }
};

// Pictures by resource path ("Sprites/ui/coin_icon"), uploaded once. A path
// outside Sprites/ ("ball/3", "Ball/ball/3") is also looked for under
// Sprites/. A missing picture is reported once and drawn as a flat colour.
class TextureCache {
public:
    ~TextureCache();
    // The picture, or an invalid texture when it is missing.
    GpuTexture Get(const std::string& resourcePath);
    // One white pixel: flat colours go through the same shader.
    GpuTexture White();
    // A soft round spot (alpha falls from the centre): blob shadows and default particles.
    GpuTexture SoftDisc();
    static GpuTexture Upload(const unsigned char* rgba, int w, int h, bool mipmaps);
    void Release();

private:
    std::unordered_map<std::string, GpuTexture> byPath_;
    GpuTexture white_, disc_;
};

}  // namespace swish
