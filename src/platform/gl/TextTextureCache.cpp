/*
 * Keeps text textures by key and ages them by frame: Find renews an entry, EndFrame sweeps out old
 * ones, Clear deletes all.
 */
#include "platform/gl/TextTextureCache.h"

#include "platform/gl/Gl.h"

namespace swish {

const GpuTexture* TextTextureCache::Find(const Key& key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second.tex;
}

void TextTextureCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A texture last used in frame 10 survives the sweep at 120 and goes at 180.
        if (frame_ - it->second.lastUsed > 120) {
            if (it->second.tex.id) glDeleteTextures(1, &it->second.tex.id);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextTextureCache::Clear() {
    for (auto& [k, e] : cache_)
        if (e.tex.id) glDeleteTextures(1, &e.tex.id);
    cache_.clear();
}

}  // namespace swish
