/*
 * Has the page's script draw a string into a pixel buffer, uploads it as a texture and caches that
 * by text and layout. EndFrame empties the cache when the page's font count changes.
 */
#include "platform/web/CanvasTextRenderer.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/gl/Gl.h"

namespace swish {


GpuTexture CanvasTextRenderer::Render(const std::string& text, int px, bool bold, int wrapWidth, Align align) {
    if (text.empty() || px <= 0) return {};
    // Clamped before the key is made, so sizes 500 and 900 share the entry for 400.
    px = px > 400 ? 400 : px;
    const auto key = TextTextureCache::KeyOf(text, px, bold, wrapWidth, align);
    if (const GpuTexture* cached = cache_.Find(key)) return *cached;
    int size[2] = {0, 0};
    auto* rgba = reinterpret_cast<unsigned char*>(
        EM_ASM_INT({ return Module.swishText.render(UTF8ToString($0), $1, !!$2, $3, $4, $5); }, text.c_str(), px,
                   bold ? 1 : 0, wrapWidth, static_cast<int>(align), size));
    GpuTexture tex;
    if (rgba) {
        tex = TextureCache::Upload(rgba, size[0], size[1], false);
        // The script's buffer is owned here and freed once uploaded.
        std::free(rgba);
    }
    cache_.Put(key, tex);
    return tex;
}

void CanvasTextRenderer::EndFrame() {
    // A face that arrived after the start (bold) redraws what was drawn without it.
    const int fonts = EM_ASM_INT({ return Module.swishFontFaces | 0; });
    if (fonts != fonts_) {
        fonts_ = fonts;
        cache_.Clear();
    }
    cache_.EndFrame();
}

}  // namespace swish
