#pragma once
#include <string>

#include "platform/gl/TextureCache.h"

namespace swish {

// Text to textures, white with alpha (the UI tints it with the Text's
// colour), by each front end's own means: SDL_ttf on the desktop, the
// page's canvas in a browser, both with the game's TTF fonts.
class TextRasterizer {
public:
    enum class Align { Left, Center, Right };
    virtual ~TextRasterizer() = default;
    // wrapWidth 0 = one line per '\n'. Returns an invalid texture for empty text.
    virtual GpuTexture Render(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align) = 0;
    // Forgets textures not used for a while; called once per frame.
    virtual void EndFrame() = 0;
};

}  // namespace swish
