#pragma once
#include <map>
#include <string>
#include <tuple>

#include "platform/gl/TextRasterizer.h"

namespace swish {

// Text through the page's canvas 2D (fillText) with the game's own TTF,
// DejaVu Sans, loaded by pre.js as a FontFace, laid out as SDL_ttf lays it
// out on the desktop: lines of the font's line skip, words wrapped at the
// wrap width, each line aligned in the widest. Cached like the desktop's.
class CanvasTextRenderer : public TextRasterizer {
public:
    ~CanvasTextRenderer() override;
    GpuTexture Render(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align) override;
    void EndFrame() override;

private:
    void Clear();
    struct Entry {
        GpuTexture tex;
        int lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, bool, int, int>, Entry> cache_;
    int frame_ = 0;
    int fonts_ = -1;  // pre.js counts the faces it has added
};

}  // namespace swish
