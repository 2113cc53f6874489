/*
 * Draws the UI canvases as batched quads in screen pixels. Draw sets the GL state, walks each
 * canvas's graphics in order and sends them to DrawImage or DrawText, which work out corners and
 * uvs and pass them on to Quad or Quads. Those collect vertices while program, texture and clip
 * stay the same, and Flush sends what has gathered. Pending vertices are drawn with the state held
 * in the members, so Flush has to come before that state changes. Init must succeed before the
 * first Draw.
 */
#include "platform/gl/UiRenderer.h"

#include "platform/gl/Gl.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/gl/Mat4.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {
// Milliseconds since the renderers' first use: the caret's blink clock.
long long BlinkClockMs() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// The three locations match the attributes set up in Init. The colour can be flat because the
// vertices of a quad all carry the same one.
const char* kVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
flat out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

const char* kFs = R"(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    oColor = vColor * texture(uTex, vUv);
}
)";

// A plain white picture times the colour is the colour.
const char* kFlatFs = R"(
in vec2 vUv;
flat in vec4 vColor;
out vec4 oColor;
void main() {
    oColor = vColor;
}
)";

// Radial fill: fragments whose angle from the fill's start lies past the
// filled share are dropped. A program of its own: software GL would run
// the angle test on every pixel of every quad behind a uniform branch.
const char* kRadialFs = R"(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTex;
uniform vec2 uCentre;
uniform float uStart;
uniform float uSweep;
uniform float uAmount;
uniform float uClockwise;
out vec4 oColor;
void main() {
    vec2 d = vUv - uCentre;
    float a = atan(d.y, d.x) - uStart;
    if (uClockwise < 0.5) a = -a;  // uv y points down: clockwise on screen is a rising angle
    a = mod(a + 0.0001, 6.2831853);
    if (a > uSweep * uAmount) discard;
    oColor = vColor * texture(uTex, vUv);
}
)";

Vector2 Lerp2(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

constexpr float kPi = 3.14159265358979f;
}  // namespace

UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init(std::string& error) {
    if (!shader_.Build(kVs, kFs)) {
        error = "UiRenderer.Init shader " + shader_.error();
        return false;
    }
    if (!flatShader_.Build(kVs, kFlatFs)) {
        error = "UiRenderer.Init flat shader " + flatShader_.error();
        return false;
    }
    if (!radialShader_.Build(kVs, kRadialFs)) {
        error = "UiRenderer.Init radial shader " + radialShader_.error();
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, 9 * 6 * kFloats * sizeof(float), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    // kFloats must stay equal to the eight floats Quads writes per vertex: position at byte 0, uv
    // at 8, colour at 16.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kFloats * 4, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kFloats * 4, reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kFloats * 4, reinterpret_cast<void*>(16));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::Draw(int width, int height) {
    drawn_ = 0;
    width_ = width;
    height_ = height;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so a see-through quad does not thin the target: half alpha over
    // an opaque pixel gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Mat4 proj = Mat4::Ortho(static_cast<float>(width), static_cast<float>(height));
    for (ShaderProgram* p : {&flatShader_, &radialShader_, &shader_}) {
        p->Use();
        glUniformMatrix4fv(p->Uniform("uProj"), 1, GL_FALSE, proj.m);
        if (p != &flatShader_) glUniform1i(p->Uniform("uTex"), 0);
    }
    // The loop above bound programs without going through Use, so the remembered one no longer
    // holds.
    current_ = nullptr;
    clip_ = {};
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        canvas->Sync();
        graphics.clear();
        canvas->CollectGraphics(graphics);
        for (Graphic* g : graphics) {
            if (!g->rectTransform()) continue;
            g->rectTransform()->Sync();
            Rect clip;
            Clip want;
            if (g->GetClipRect(clip)) {
                want.on = true;
                want.x = static_cast<int>(std::floor(clip.x)), want.y = static_cast<int>(std::floor(clip.y));
                // Rounded outward so a partly covered pixel stays in: x 10.5 with width 20 becomes
                // 10 to 31, w = 21. An inverted rect ends at 0, as glScissor rejects negative
                // sizes.
                want.w = std::max(0, static_cast<int>(std::ceil(clip.x + clip.width)) - want.x);
                want.h = std::max(0, static_cast<int>(std::ceil(clip.y + clip.height)) - want.y);
            }
            // Quads already gathered belong to the old clip, which Flush reads from clip_, so it
            // runs before the new one is stored.
            if (!(want == clip_)) Flush();
            clip_ = want;
            if (auto* img = dynamic_cast<Image*>(g)) DrawImage(*img);
            else if (auto* t = dynamic_cast<Text*>(g)) DrawText(*t);
            ++drawn_;
        }
    }
    // The caret of the focused field, over everything.
    Flush();
    clip_ = {};
    if (InputField* f = InputField::focused()) DrawCaret(*f);
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Counts as the end of the frame for the text textures; a second Draw in one frame would age
    // them twice as fast.
    text_.EndFrame();
}

// Finds the screen rows that opaque, full-width images hide: those below bottom and those from top
// up. Rows between the two may show what lies behind. An image that fails a test is skipped, which
// can only make the covered part smaller.
void UiRenderer::CoveredRows(int width, int height, int& bottom, int& top) {
    bottom = 0;
    top = height;
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : Canvas::RootCanvases()) canvas->CollectGraphics(graphics);
    for (Graphic* g : graphics) {
        auto* img = dynamic_cast<Image*>(g);
        if (!img || img->type != Image::Type::Simple || img->preserveAspect || !img->rectTransform()) continue;
        if (img->drawColor().a < 1) continue;
        GpuTexture tex = img->hasSprite() ? textures_.Get(img->sprite) : textures_.White();
        Rect clip;
        if (!tex.valid() || !tex.opaque || img->GetClipRect(clip)) continue;
        Vector3 c[4];
        img->rectTransform()->GetWorldCorners(c);  // bl, tl, tr, br
        if (c[0].x != c[1].x || c[2].x != c[3].x || c[0].y != c[3].y || c[1].y != c[2].y) continue;  // turned
        float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
        float y0 = std::min(c[0].y, c[1].y), y1 = std::max(c[0].y, c[1].y);
        if (x0 > 0 || x1 < width) continue;
        // Only rows the quad covers whole.
        if (y0 <= 0) bottom = std::max(bottom, static_cast<int>(std::floor(y1)));
        // For height 1000, a quad reaching up from the bottom edge to 200.7 gives bottom 200; one
        // from 899.2 to the upper edge gives top 900.
        if (y1 >= height) top = std::min(top, static_cast<int>(std::ceil(y0)));
    }
    bottom = std::clamp(bottom, 0, height);
    // An image over the whole screen gives bottom = height and top = 0; lifting top to bottom
    // leaves an empty range between them.
    top = std::clamp(top, bottom, height);
}

void UiRenderer::Quad(const Vector2 c[4], const Vector2 uv[4], const Color& col, const GpuTexture& tex,
                      const Radial& r) {
    const Vector2 cs[1][4] = {{c[0], c[1], c[2], c[3]}}, uvs[1][4] = {{uv[0], uv[1], uv[2], uv[3]}};
    Quads(cs, uvs, 1, col, tex, r);
}

void UiRenderer::Quads(const Vector2 (*c)[4], const Vector2 (*uv)[4], int n, const Color& col, const GpuTexture& tex,
                       const Radial& r) {
    if (col.a <= 0.001f || n <= 0) return;
    // A plain white picture adds nothing to the colour: no texture read.
    ShaderProgram* p = r.on ? &radialShader_ : (tex.plainWhite ? &flatShader_ : &shader_);
    // Every plain white picture counts as texture 0, so flat quads batch together whichever
    // picture they came with.
    unsigned texId = p == &flatShader_ ? 0 : tex.id;
    // Quads in a row with one program, picture and clip go in one draw, in
    // their order; a radial fill has uniforms of its own.
    if (r.on || batchProgram_ != p || batchTexture_ != texId) Flush();
    batchProgram_ = p;
    batchTexture_ = texId;
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int q = 0; q < n; ++q)
        for (int i = 0; i < 6; ++i)
            verts_.insert(verts_.end(), {c[q][order[i]].x, c[q][order[i]].y, uv[q][order[i]].x, uv[q][order[i]].y,
                                         col.r, col.g, col.b, col.a});
    if (r.on) {
        // glUniform writes to the program in use, so it is bound first. Drawing at once keeps the
        // next radial quad from changing these values while this one is still pending.
        Use(*p);
        glUniform2f(p->Uniform("uCentre"), r.cx, r.cy);
        glUniform1f(p->Uniform("uStart"), r.start);
        glUniform1f(p->Uniform("uSweep"), r.sweep);
        glUniform1f(p->Uniform("uAmount"), r.amount);
        glUniform1f(p->Uniform("uClockwise"), r.clockwise ? 1.0f : 0.0f);
        Flush();
    }
}

// Skips a needless rebind; current_ is right only while programs are bound through here.
void UiRenderer::Use(ShaderProgram& p) {
    if (current_ == &p) return;
    p.Use();
    current_ = &p;
}

void UiRenderer::Flush() {
    if (verts_.empty() || !batchProgram_) {
        verts_.clear();
        return;
    }
    if (clip_.on) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip_.x, clip_.y, clip_.w, clip_.h);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    Use(*batchProgram_);
    // Bound on every flush, since an upload between two flushes leaves its own texture bound.
    if (batchProgram_ != &flatShader_) glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Fresh storage each time: software GL would otherwise wait for the
    // previous draw to finish before the buffer may change.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(float)), verts_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size() / kFloats));
    verts_.clear();
}

void UiRenderer::DrawImage(Image& img) {
    Vector3 w[4];
    img.rectTransform()->GetWorldCorners(w);
    // bl, tl, tr, br
    Vector2 c[4] = {{w[0].x, w[0].y}, {w[1].x, w[1].y}, {w[2].x, w[2].y}, {w[3].x, w[3].y}};
    // Pictures are stored top row first; uv y = 0 is the top.
    Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    GpuTexture tex = img.hasSprite() ? textures_.Get(img.sprite) : GpuTexture{};
    // A sprite that is missing, or none at all, becomes a flat rect in the image's colour.
    if (!tex.valid()) tex = textures_.White();

    if (img.preserveAspect && img.hasSprite() && tex.width > 0 && tex.height > 0) {
        float rw = Vector2::Distance(c[0], c[3]), rh = Vector2::Distance(c[0], c[1]);
        float pa = static_cast<float>(tex.width) / tex.height;
        if (rw > 0 && rh > 0) {
            float sx = 1, sy = 1;
            // A square picture in a 200 x 100 rect: 200 / 100 > 1, so sx = 100 / 200 = 0.5 and the
            // quad shrinks about its middle to 100 x 100.
            if (rw / rh > pa) sx = (rh * pa) / rw;
            else sy = (rw / pa) / rh;
            Vector2 mid = (c[0] + c[2]) * 0.5f;
            for (auto& p : c) p = Vector2{mid.x + (p.x - mid.x) * sx, mid.y + (p.y - mid.y) * sy};
        }
    }

    // A picture of 2 pixels or fewer on a side, the white one included, is not cut into nine but
    // stretched as a plain quad.
    if (img.type == Image::Type::Sliced && img.hasSprite() && tex.width > 2 && tex.height > 2) {
        DrawSliced(img, c, tex);
        return;
    }
    Radial radial;
    if (img.type == Image::Type::Filled) {
        float f = Mathf::Clamp01(img.fillAmount());
        if (f <= 0) return;
        using FM = Image::FillMethod;
        if (img.fillMethod == FM::Horizontal) {
            bool fromLeft = img.fillOrigin == 0;
            if (fromLeft) {
                // Corners and uvs move together, so the picture is cut rather than squeezed: f =
                // 0.25 puts the right edge a quarter of the way across with u = 0.25.
                c[2] = Lerp2(c[1], c[2], f), c[3] = Lerp2(c[0], c[3], f);
                uv[2].x = uv[3].x = f;
            } else {
                c[1] = Lerp2(c[2], c[1], f), c[0] = Lerp2(c[3], c[0], f);
                uv[0].x = uv[1].x = 1 - f;
            }
        } else if (img.fillMethod == FM::Vertical) {
            bool fromBottom = img.fillOrigin == 0;
            if (fromBottom) {
                c[1] = Lerp2(c[0], c[1], f), c[2] = Lerp2(c[3], c[2], f);
                // v is 0 at the top, so with f = 0.25 the lower quarter runs from v = 1 to 0.75.
                uv[1].y = uv[2].y = 1 - f;
            } else {
                c[0] = Lerp2(c[1], c[0], f), c[3] = Lerp2(c[2], c[3], f);
                uv[0].y = uv[3].y = f;
            }
        } else {
            // The quad stays whole here; kRadialFs drops the fragments past the filled angle. That
            // angle is measured in uv, so on a rect that is not square it stretches with the
            // picture.
            radial.on = true;
            radial.amount = f;
            radial.clockwise = img.fillClockwise;
            // Directions in uv space (y down): bottom is +y, right +x, top -y, left -x.
            const float dirs[4] = {kPi / 2, 0, -kPi / 2, kPi};  // bottom, right, top, left
            if (img.fillMethod == FM::Radial360) {
                // The mask keeps the index within the table, 4 becoming 0. The centre stays at
                // Radial's own default.
                radial.start = dirs[img.fillOrigin & 3];
                radial.sweep = 2 * kPi;
            } else if (img.fillMethod == FM::Radial180) {
                // Centre on the origin edge; sweep across the half facing in.
                const float cx[4] = {0.5f, 0, 0.5f, 1}, cy[4] = {1, 0.5f, 0, 0.5f};
                // These origins run bottom, left, top, right, unlike the table for the full
                // circle.
                int o = img.fillOrigin & 3;
                radial.cx = cx[o];
                radial.cy = cy[o];
                radial.sweep = kPi;
                // Start on the edge a quarter turn back from the inward direction.
                const float inward[4] = {-kPi / 2, 0, kPi / 2, kPi};
                // Origin 0, clockwise: -pi / 2 - pi / 2 = -pi, the left end of the bottom edge;
                // the sweep passes over the top and ends at 0, the right end.
                radial.start = inward[o] + (img.fillClockwise ? -kPi / 2 : kPi / 2);
            } else {
                // Radial90: centre at a corner (0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right).
                const float cx[4] = {0, 0, 1, 1}, cy[4] = {1, 0, 0, 1};
                const float diag[4] = {-kPi / 4, kPi / 4, 3 * kPi / 4, -3 * kPi / 4};
                int o = img.fillOrigin & 3;
                radial.cx = cx[o];
                radial.cy = cy[o];
                radial.sweep = kPi / 2;
                // Origin 0, clockwise: -pi / 4 - pi / 4 = -pi / 2, straight up the left edge, then
                // a quarter turn down to the bottom edge.
                radial.start = diag[o] + (img.fillClockwise ? -kPi / 4 : kPi / 4);
            }
        }
    }
    Quad(c, uv, img.drawColor(), tex, radial);
}

void UiRenderer::DrawSliced(Image& img, const Vector2 c[4], const GpuTexture& tex) {
    // The generated panels keep a quarter of the picture as border; it is
    // drawn at the picture's own size scaled with the canvas.
    float scale = img.canvas() ? img.canvas()->scaleFactor() : 1;
    Vector2 ax = c[3] - c[0], ay = c[1] - c[0];  // the rect's x and y edges
    float w = ax.magnitude(), h = ay.magnitude();
    if (w <= 0 || h <= 0) return;
    // A picture 64 pixels wide at scale 2 has a border of 64 / 4 * 2 = 32 pixels. In a rect 50
    // wide it is held to 25, so the two borders meet and the middle has no width.
    float bx = std::min(tex.width / 4.0f * scale, w / 2), by = std::min(tex.height / 4.0f * scale, h / 2);
    const float xs[4] = {0, bx / w, 1 - bx / w, 1}, ys[4] = {0, by / h, 1 - by / h, 1};
    const float us[4] = {0, 0.25f, 0.75f, 1}, vs[4] = {1, 0.75f, 0.25f, 0};  // v runs down the picture
    Vector2 q[9][4], uv[9][4];
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            auto at = [&](int ii, int jj) { return c[0] + ax * xs[ii] + ay * ys[jj]; };
            int k = j * 3 + i;
            q[k][0] = at(i, j), q[k][1] = at(i, j + 1), q[k][2] = at(i + 1, j + 1), q[k][3] = at(i + 1, j);
            uv[k][0] = {us[i], vs[j]}, uv[k][1] = {us[i], vs[j + 1]};
            uv[k][2] = {us[i + 1], vs[j + 1]}, uv[k][3] = {us[i + 1], vs[j]};
        }
    Quads(q, uv, 9, img.drawColor(), tex, Radial{});  // one draw for the nine
}

void UiRenderer::DrawText(Text& t) {
    if (t.text.empty()) return;
    RectTransform* rt = t.rectTransform();
    Vector3 w[4];
    rt->GetWorldCorners(w);
    Rect local = rt->rect();
    float rw = Vector2::Distance({w[0].x, w[0].y}, {w[3].x, w[3].y});
    float rh = Vector2::Distance({w[0].x, w[0].y}, {w[1].x, w[1].y});
    if (local.width <= 0 || rw <= 0) return;
    float pxPerUnit = rw / local.width;
    float exact = t.fontSize * pxPerUnit;
    // Render at an even pixel size and scale the quad to the exact one, so
    // a scaling popup does not render a new texture every frame.
    int px = std::max(2, static_cast<int>(std::lround(exact / 2)) * 2);
    // An exact size of 25 is rendered at lround(12.5) * 2 = 26 and shrunk by k = 25 / 26. The
    // lower limit of 2 keeps px from being 0.
    float k = exact / px;
    // Nine alignments in rows of three: 5 is column 2, row 1, so right and middle; row 0 is the
    // top.
    int col = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
    auto align = col == 0 ? TextRasterizer::Align::Left : (col == 1 ? TextRasterizer::Align::Center : TextRasterizer::Align::Right);
    // The width is in texture pixels, before scaling by k. It is at least 1, because 0 would mean
    // no wrapping.
    int wrap = t.wrap ? std::max(1, static_cast<int>(rw / k)) : 0;
    GpuTexture tex = text_.Render(t.text, px, t.bold, wrap, align);
    if (!tex.valid()) return;
    float tw = tex.width * k, th = tex.height * k;
    float left = std::min({w[0].x, w[1].x, w[2].x, w[3].x}), bottom = std::min({w[0].y, w[1].y, w[2].y, w[3].y});
    float x = col == 0 ? left : (col == 1 ? left + (rw - tw) / 2 : left + rw - tw);
    float y = row == 0 ? bottom + rh - th : (row == 1 ? bottom + (rh - th) / 2 : bottom);
    // At k = 1 a whole-pixel origin puts texels right on pixels; a fraction would blur the glyphs.
    x = std::round(x);
    y = std::round(y);
    Vector2 c[4] = {{x, y}, {x, y + th}, {x + tw, y + th}, {x + tw, y}};
    Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    Quad(c, uv, t.drawColor(), tex, Radial{});
}

void UiRenderer::DrawCaret(InputField& f) {
    // Shown for 530 ms and hidden for the next 530, by the common clock and not from the moment
    // the field got focus.
    if ((BlinkClockMs() / 530) % 2 == 1) return;  // blink
    Text* t = f.textComponent.get();
    if (!t || !t->rectTransform() || !t->isActiveAndEnabled()) return;
    RectTransform* rt = t->rectTransform();
    Rect r = rt->screenRect();
    Rect local = rt->rect();
    float pxPerUnit = local.width > 0 ? r.width / local.width : 1;
    float h = t->fontSize * pxPerUnit * 1.1f;
    // The caret follows the end of the shown text (one line).
    float textW = 0;
    if (!t->text.empty()) {
        // Same size rounding as DrawText, so the width measured is that of the text on screen.
        int px = std::max(2, static_cast<int>(std::lround(t->fontSize * pxPerUnit / 2)) * 2);
        GpuTexture tex = text_.Render(t->text, px, t->bold, 0, TextRasterizer::Align::Left);
        textW = tex.width * (t->fontSize * pxPerUnit / px);
    }
    int col = static_cast<int>(t->alignment) % 3;
    // Centred text 80 wide in a rect of 200 starts at 60 and ends at (200 + 80) / 2 = 140.
    // Right-aligned text ends at the right edge whatever its width.
    float x = col == 0 ? r.x + textW : (col == 1 ? r.x + (r.width + textW) / 2 : r.x + r.width);
    float y = r.y + (r.height - h) / 2;
    float cw = std::max(2.0f, h * 0.06f);
    Vector2 c[4] = {{x, y}, {x, y + h}, {x + cw, y + h}, {x + cw, y}};
    Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    Quad(c, uv, t->drawColor(), textures_.White(), Radial{});
}

}  // namespace swish
