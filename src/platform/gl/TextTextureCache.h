#pragma once
#include <map>
#include <string>
#include <tuple>

#include "platform/gl/TextRasterizer.h"
#include "platform/gl/TextureCache.h"

namespace swish {

// The textures a text rasterizer made, by what they show, until they go
// unused for a while: both front ends cache text the same way.
class TextTextureCache {
public:
    using Key = std::tuple<std::string, int, bool, int, int>;  // text, size, bold, wrap, alignment
    static Key KeyOf(const std::string& text, int px, bool bold, int wrapWidth, TextRasterizer::Align align) {
        return {text, px, bold, wrapWidth, static_cast<int>(align)};
    }
    ~TextTextureCache() { Clear(); }
    // The texture made for `key`, marked as used this frame; null if none.
    const GpuTexture* Find(const Key& key);
    void Put(const Key& key, const GpuTexture& tex) { cache_[key] = {tex, frame_}; }
    // Once per frame: every 60 frames, textures unused for 120 are deleted.
    void EndFrame();
    void Clear();

private:
    struct Entry {
        GpuTexture tex;
        int lastUsed = 0;
    };
    std::map<Key, Entry> cache_;
    int frame_ = 0;
};

}  // namespace swish
