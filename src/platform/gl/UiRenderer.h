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
    // Rows of the screen that opaque full-width UI at its bottom and top
    // edges (bars) will paint over whatever is under them: [0, bottom) and
    // [top, height). The world need not be drawn there.
    void CoveredRows(int width, int height, int& bottom, int& top);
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
    void Quad(const Vector2 c[4], const Vector2 uv[4], const Color& col, const GpuTexture& tex, const Radial& radial);
    // n such quads of one colour and picture, added to the draw being made.
    void Quads(const Vector2 (*c)[4], const Vector2 (*uv)[4], int n, const Color& col, const GpuTexture& tex,
               const Radial& radial);
    // Draws the quads gathered so far.
    void Flush();
    void Use(ShaderProgram& program);
    struct Clip {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Clip&) const = default;
    };

    TextureCache& textures_;
    TextRasterizer& text_;
    ShaderProgram shader_;        // pictures
    ShaderProgram flatShader_;    // plain white pictures: the colour alone
    ShaderProgram radialShader_;  // radial fills
    ShaderProgram* current_ = nullptr;
    unsigned vao_ = 0, vbo_ = 0;
    int drawn_ = 0;
    int width_ = 0, height_ = 0;
    static constexpr int kFloats = 8;  // a vertex: position, uv, colour
    std::vector<float> verts_;         // of the draw being made
    ShaderProgram* batchProgram_ = nullptr;
    unsigned batchTexture_ = 0;
    Clip clip_;  // of the graphic being drawn
};

}  // namespace swish
