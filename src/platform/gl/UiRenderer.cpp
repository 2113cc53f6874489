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

const char* kVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
uniform mat4 uProj;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// Radial fill: fragments whose angle from the fill's start lies past the
// filled share are dropped.
const char* kFs = R"(
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform float uRadial;
uniform vec2 uCentre;
uniform float uStart;
uniform float uSweep;
uniform float uAmount;
uniform float uClockwise;
out vec4 oColor;
void main() {
    if (uRadial > 0.5) {
        vec2 d = vUv - uCentre;
        float a = atan(d.y, d.x) - uStart;
        if (uClockwise < 0.5) a = -a;  // uv y points down: clockwise on screen is a rising angle
        a = mod(a + 0.0001, 6.2831853);
        if (a > uSweep * uAmount) discard;
    }
    oColor = uColor * texture(uTex, vUv);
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
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, 6 * 4 * sizeof(float), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));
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
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    Mat4 proj = Mat4::Ortho(static_cast<float>(width), static_cast<float>(height));
    glUniformMatrix4fv(shader_.Uniform("uProj"), 1, GL_FALSE, proj.m);
    glUniform1i(shader_.Uniform("uTex"), 0);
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
            if (g->GetClipRect(clip)) {
                glEnable(GL_SCISSOR_TEST);
                int x = static_cast<int>(std::floor(clip.x)), y = static_cast<int>(std::floor(clip.y));
                glScissor(x, y, std::max(0, static_cast<int>(std::ceil(clip.x + clip.width)) - x),
                          std::max(0, static_cast<int>(std::ceil(clip.y + clip.height)) - y));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            if (auto* img = dynamic_cast<Image*>(g)) DrawImage(*img);
            else if (auto* t = dynamic_cast<Text*>(g)) DrawText(*t);
            ++drawn_;
        }
    }
    // The caret of the focused field, over everything.
    glDisable(GL_SCISSOR_TEST);
    if (InputField* f = InputField::focused()) DrawCaret(*f);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    text_.EndFrame();
}

void UiRenderer::Quad(const Vector2 c[4], const Vector2 uv[4], const Color& col, unsigned tex, const Radial& r) {
    if (col.a <= 0.001f) return;
    const int order[6] = {0, 1, 2, 0, 2, 3};
    float v[24];
    for (int i = 0; i < 6; ++i) {
        v[i * 4 + 0] = c[order[i]].x;
        v[i * 4 + 1] = c[order[i]].y;
        v[i * 4 + 2] = uv[order[i]].x;
        v[i * 4 + 3] = uv[order[i]].y;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
    glBindTexture(GL_TEXTURE_2D, tex);
    glUniform4f(shader_.Uniform("uColor"), col.r, col.g, col.b, col.a);
    glUniform1f(shader_.Uniform("uRadial"), r.on ? 1.0f : 0.0f);
    if (r.on) {
        glUniform2f(shader_.Uniform("uCentre"), r.cx, r.cy);
        glUniform1f(shader_.Uniform("uStart"), r.start);
        glUniform1f(shader_.Uniform("uSweep"), r.sweep);
        glUniform1f(shader_.Uniform("uAmount"), r.amount);
        glUniform1f(shader_.Uniform("uClockwise"), r.clockwise ? 1.0f : 0.0f);
    }
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void UiRenderer::DrawImage(Image& img) {
    Vector3 w[4];
    img.rectTransform()->GetWorldCorners(w);
    // bl, tl, tr, br
    Vector2 c[4] = {{w[0].x, w[0].y}, {w[1].x, w[1].y}, {w[2].x, w[2].y}, {w[3].x, w[3].y}};
    // Pictures are stored top row first; uv y = 0 is the top.
    Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    GpuTexture tex = img.hasSprite() ? textures_.Get(img.sprite) : GpuTexture{};
    if (!tex.valid()) tex = textures_.White();

    if (img.preserveAspect && img.hasSprite() && tex.width > 0 && tex.height > 0) {
        float rw = Vector2::Distance(c[0], c[3]), rh = Vector2::Distance(c[0], c[1]);
        float pa = static_cast<float>(tex.width) / tex.height;
        if (rw > 0 && rh > 0) {
            float sx = 1, sy = 1;
            if (rw / rh > pa) sx = (rh * pa) / rw;
            else sy = (rw / pa) / rh;
            Vector2 mid = (c[0] + c[2]) * 0.5f;
            for (auto& p : c) p = Vector2{mid.x + (p.x - mid.x) * sx, mid.y + (p.y - mid.y) * sy};
        }
    }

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
                uv[1].y = uv[2].y = 1 - f;
            } else {
                c[0] = Lerp2(c[1], c[0], f), c[3] = Lerp2(c[2], c[3], f);
                uv[0].y = uv[3].y = f;
            }
        } else {
            radial.on = true;
            radial.amount = f;
            radial.clockwise = img.fillClockwise;
            // Directions in uv space (y down): bottom is +y, right +x, top -y, left -x.
            const float dirs[4] = {kPi / 2, 0, -kPi / 2, kPi};  // bottom, right, top, left
            if (img.fillMethod == FM::Radial360) {
                radial.start = dirs[img.fillOrigin & 3];
                radial.sweep = 2 * kPi;
            } else if (img.fillMethod == FM::Radial180) {
                // Centre on the origin edge; sweep across the half facing in.
                const float cx[4] = {0.5f, 0, 0.5f, 1}, cy[4] = {1, 0.5f, 0, 0.5f};
                int o = img.fillOrigin & 3;
                radial.cx = cx[o];
                radial.cy = cy[o];
                radial.sweep = kPi;
                // Start on the edge a quarter turn back from the inward direction.
                const float inward[4] = {-kPi / 2, 0, kPi / 2, kPi};
                radial.start = inward[o] + (img.fillClockwise ? -kPi / 2 : kPi / 2);
            } else {
                // Radial90: centre at a corner (0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right).
                const float cx[4] = {0, 0, 1, 1}, cy[4] = {1, 0, 0, 1};
                const float diag[4] = {-kPi / 4, kPi / 4, 3 * kPi / 4, -3 * kPi / 4};
                int o = img.fillOrigin & 3;
                radial.cx = cx[o];
                radial.cy = cy[o];
                radial.sweep = kPi / 2;
                radial.start = diag[o] + (img.fillClockwise ? -kPi / 4 : kPi / 4);
            }
        }
    }
    Quad(c, uv, img.drawColor(), tex.id, radial);
}

void UiRenderer::DrawSliced(Image& img, const Vector2 c[4], const GpuTexture& tex) {
    // The generated panels keep a quarter of the picture as border; it is
    // drawn at the picture's own size scaled with the canvas.
    float scale = img.canvas() ? img.canvas()->scaleFactor() : 1;
    Vector2 ax = c[3] - c[0], ay = c[1] - c[0];  // the rect's x and y edges
    float w = ax.magnitude(), h = ay.magnitude();
    if (w <= 0 || h <= 0) return;
    float bx = std::min(tex.width / 4.0f * scale, w / 2), by = std::min(tex.height / 4.0f * scale, h / 2);
    const float xs[4] = {0, bx / w, 1 - bx / w, 1}, ys[4] = {0, by / h, 1 - by / h, 1};
    const float us[4] = {0, 0.25f, 0.75f, 1}, vs[4] = {1, 0.75f, 0.25f, 0};  // v runs down the picture
    Color col = img.drawColor();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            auto at = [&](int ii, int jj) { return c[0] + ax * xs[ii] + ay * ys[jj]; };
            Vector2 q[4] = {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)};
            Vector2 uv[4] = {{us[i], vs[j]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}};
            Quad(q, uv, col, tex.id, Radial{});
        }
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
    float k = exact / px;
    int col = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
    auto align = col == 0 ? TextRasterizer::Align::Left : (col == 1 ? TextRasterizer::Align::Center : TextRasterizer::Align::Right);
    int wrap = t.wrap ? std::max(1, static_cast<int>(rw / k)) : 0;
    GpuTexture tex = text_.Render(t.text, px, t.bold, wrap, align);
    if (!tex.valid()) return;
    float tw = tex.width * k, th = tex.height * k;
    float left = std::min({w[0].x, w[1].x, w[2].x, w[3].x}), bottom = std::min({w[0].y, w[1].y, w[2].y, w[3].y});
    float x = col == 0 ? left : (col == 1 ? left + (rw - tw) / 2 : left + rw - tw);
    float y = row == 0 ? bottom + rh - th : (row == 1 ? bottom + (rh - th) / 2 : bottom);
    x = std::round(x);
    y = std::round(y);
    Vector2 c[4] = {{x, y}, {x, y + th}, {x + tw, y + th}, {x + tw, y}};
    Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    Quad(c, uv, t.drawColor(), tex.id, Radial{});
}

void UiRenderer::DrawCaret(InputField& f) {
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
        int px = std::max(2, static_cast<int>(std::lround(t->fontSize * pxPerUnit / 2)) * 2);
        GpuTexture tex = text_.Render(t->text, px, t->bold, 0, TextRasterizer::Align::Left);
        textW = tex.width * (t->fontSize * pxPerUnit / px);
    }
    int col = static_cast<int>(t->alignment) % 3;
    float x = col == 0 ? r.x + textW : (col == 1 ? r.x + (r.width + textW) / 2 : r.x + r.width);
    float y = r.y + (r.height - h) / 2;
    float cw = std::max(2.0f, h * 0.06f);
    Vector2 c[4] = {{x, y}, {x, y + h}, {x + cw, y + h}, {x + cw, y}};
    Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    Quad(c, uv, t->drawColor(), textures_.White().id, Radial{});
}

}  // namespace swish
