#pragma once
#include <map>
#include <string>
#include <unordered_map>

#include "platform/gl/TextRasterizer.h"
#include "platform/gl/TextTextureCache.h"

typedef struct _TTF_Font TTF_Font;

namespace swish {

// Text to textures with SDL2_ttf. Each distinct (text, pixel size, bold,
// wrap width, alignment) is rendered once, white with alpha, and kept while it is
// drawn; the UI tints it with the Text's colour.
class TextRenderer : public TextRasterizer {
public:
    ~TextRenderer() override;
    // False with error() set when SDL_ttf or a font is missing.
    bool Init();
    const std::string& error() const { return error_; }
    const std::string& fontPath() const { return regular_; }

    // wrapWidth 0 = one line per '\n'. Returns an invalid texture for empty text.
    GpuTexture Render(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align) override;
    // Forgets textures not used for a while; call once per frame.
    void EndFrame() override;
    void Release();

private:
    TTF_Font* Font(int pixelSize, bool bold);
    std::string error_, regular_, bold_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    TextTextureCache cache_;
    bool ttfInit_ = false;
};

}  // namespace swish
