#pragma once
#include <vector>

#include "platform/gl/ShaderProgram.h"
#include "platform/gl/TextRasterizer.h"
#include "platform/gl/TextureCache.h"
#include "platform/engine/Math.h"

namespace swish {

class Image;
class InputField;
class Text;

// Draws the UI model over the 3D view: every root canvas bottom first, its
// graphics in hierarchy order; images with sprite, tint, alpha and fill
// (horizontal, vertical, radial), text, the caret of the focused input
// field; scroll views clip through the scissor.
class UiRenderer {
public:
    UiRenderer(TextureCache& textures, TextRasterizer& text) : textures_(textures), text_(text) {}
    ~UiRenderer();
    bool Init(std::string& error);
    void Draw(int width, int height);
    int drawnGraphics() const { return drawn_; }

private:
    struct Radial {
        bool on = false;
        float cx = 0.5f, cy = 0.5f;  // centre in uv
        float start = 0;             // radians, direction of fill 0
        float sweep = 6.2831853f;    // radians covered by fill 1
        float amount = 1;
        bool clockwise = true;
    };
    void DrawImage(Image& img);
    // Nine patches: corners keep their size, edges and centre stretch.
    void DrawSliced(Image& img, const Vector2 c[4], const GpuTexture& tex);
    void DrawText(Text& t);
    void DrawCaret(InputField& f);
    // A textured quad through corners bl, tl, tr, br (screen pixels) with uvs.
    void Quad(const Vector2 c[4], const Vector2 uv[4], const Color& col, unsigned tex, const Radial& radial);

    TextureCache& textures_;
    TextRasterizer& text_;
    ShaderProgram shader_;
    unsigned vao_ = 0, vbo_ = 0;
    int drawn_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace swish
