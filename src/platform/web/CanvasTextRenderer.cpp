#include "platform/web/CanvasTextRenderer.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/gl/Gl.h"

namespace swish {

CanvasTextRenderer::~CanvasTextRenderer() { Clear(); }

void CanvasTextRenderer::Clear() {
    for (auto& [k, e] : cache_)
        if (e.tex.id) glDeleteTextures(1, &e.tex.id);
    cache_.clear();
}

GpuTexture CanvasTextRenderer::Render(const std::string& text, int px, bool bold, int wrapWidth, Align align) {
    if (text.empty() || px <= 0) return {};
    px = px > 400 ? 400 : px;
    auto key = std::make_tuple(text, px, bold, wrapWidth, static_cast<int>(align));
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.tex;
    }
    int size[2] = {0, 0};
    auto* rgba = reinterpret_cast<unsigned char*>(
        EM_ASM_INT({ return Module.swishText.render(UTF8ToString($0), $1, !!$2, $3, $4, $5); }, text.c_str(), px,
                   bold ? 1 : 0, wrapWidth, static_cast<int>(align), size));
    GpuTexture tex;
    if (rgba) {
        tex = TextureCache::Upload(rgba, size[0], size[1], false);
        std::free(rgba);
    }
    cache_[key] = {tex, frame_};
    return tex;
}

void CanvasTextRenderer::EndFrame() {
    // A face that arrived after the start (bold) redraws what was drawn without it.
    const int fonts = EM_ASM_INT({ return Module.swishFontFaces | 0; });
    if (fonts != fonts_) {
        fonts_ = fonts;
        Clear();
    }
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto e = cache_.begin(); e != cache_.end();) {
        if (frame_ - e->second.lastUsed > 120) {
            if (e->second.tex.id) glDeleteTextures(1, &e->second.tex.id);
            e = cache_.erase(e);
        } else {
            ++e;
        }
    }
}

}  // namespace swish
