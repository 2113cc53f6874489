#pragma once
#include <string>

#include "platform/gl/TextRasterizer.h"
#include "platform/gl/TextTextureCache.h"

namespace swish {

// Text through the page's canvas 2D (fillText) with the game's own TTF,
// DejaVu Sans, loaded by pre.js as a FontFace, laid out as SDL_ttf lays it
// out on the desktop: lines of the font's line skip, words wrapped at the
// wrap width, each line aligned in the widest. Cached like the desktop's.
class CanvasTextRenderer : public TextRasterizer {
public:
    GpuTexture Render(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align) override;
    void EndFrame() override;

private:
    TextTextureCache cache_;
    int fonts_ = -1;  // pre.js counts the faces it has added
};

}  // namespace swish
