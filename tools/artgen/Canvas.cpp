/*
 * Draws anti-aliased shapes and text into a float RGBA picture and saves it as a PNG. A Shape is a
 * function giving the signed distance in pixels from a point to an edge, negative inside, and a
 * Paint gives the colour at a point. Fill samples both at pixel centres, turns distance into
 * coverage and hands it to Blend, which lays the colour over what is there, so the order of calls
 * is the order of layers. The font is shared by all canvases and must be loaded before Text draws
 * anything. Row 0 is the top, so y grows downwards.
 */
#include "Canvas.h"

#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace artgen {

namespace {
// g_font keeps pointers into these bytes, so they must stay in place as long as the font is used.
std::vector<unsigned char> g_fontData;
stbtt_fontinfo g_font;
bool g_hasFont = false;

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
constexpr float kPi = 3.14159265358979f;
}  // namespace

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}

void Canvas::Clear(const Rgba& c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r;
        px_[i + 1] = c.g;
        px_[i + 2] = c.b;
        px_[i + 3] = c.a;
    }
}

// Like Blend, this does no bounds check: x and y must lie inside the canvas.
void Canvas::Set(int x, int y, const Rgba& c) {
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Canvas::Blend(int x, int y, const Rgba& c, float coverage) {
    float a = Clamp01(c.a * coverage);
    if (a <= 0) return;
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    // Straight-alpha "over".
    float outA = a + p[3] * (1 - a);
    if (outA <= 0) return;
    p[0] = (c.r * a + p[0] * p[3] * (1 - a)) / outA;
    p[1] = (c.g * a + p[1] * p[3] * (1 - a)) / outA;
    p[2] = (c.b * a + p[2] * p[3] * (1 - a)) / outA;
    p[3] = outA;
}

void Canvas::Fill(const Shape& shape, const Rgba& colour) {
    Fill(shape, [colour](float, float) { return colour; });
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float cx = x + 0.5f, cy = y + 0.5f;
            float d = shape(cx, cy);
            // An edge through the pixel centre (d = 0) covers half, d = 0.25 covers a quarter, and
            // from d = 0.5 outwards nothing is drawn.
            float cov = Clamp01(0.5f - d);  // one pixel of anti-aliasing
            if (cov > 0) Blend(x, y, paint(cx, cy), cov);
        }
}

void Canvas::Shadow(const Shape& shape, float dy, float alpha) {
    // Moving the sample point up moves the picture down: with dy = 4, row 14 shows what the shape
    // has at row 10. Call it before filling the shape itself, or the shadow lies on top.
    Fill([shape, dy](float x, float y) { return shape(x, y - dy); }, Rgba{0.05f, 0.08f, 0.2f, alpha});
}

bool Canvas::LoadFont(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves an earlier font in use; one that opens but does not
    // parse leaves none.
    if (!in) return false;
    g_fontData.assign(std::istreambuf_iterator<char>(in), {});
    g_hasFont = stbtt_InitFont(&g_font, g_fontData.data(), stbtt_GetFontOffsetForIndex(g_fontData.data(), 0)) != 0;
    return g_hasFont;
}

bool Canvas::HasFont() { return g_hasFont; }

// Draws one line centred on (cx, cy), where size is the height of the capitals in pixels. The
// glyphs are first gathered in a coverage mask, from which the outline and then the letters are
// blended.
void Canvas::Text(const std::string& text, float cx, float cy, float size, const Rgba& colour, float outline,
                  const Rgba& outlineColour) {
    if (!g_hasFont || text.empty()) return;
    // Cap height of DejaVu is about 0.73 of the em.
    float scale = stbtt_ScaleForMappingEmToPixels(&g_font, size / 0.73f);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&g_font, &ascent, &descent, &gap);
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&g_font, text[i], &adv, &lsb);
        width += adv * scale;
        if (i + 1 < text.size()) width += stbtt_GetCodepointKernAdvance(&g_font, text[i], text[i + 1]) * scale;
    }
    std::vector<float> mask(static_cast<size_t>(w_) * h_, 0.0f);
    float penX = cx - width / 2;
    // The baseline is the foot of the capitals: size 40 at cy 100 puts it at 120, and capitals
    // reach up to about 80.
    float baseline = cy + size / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        int cp = static_cast<unsigned char>(text[i]);
        // The glyph is rasterised at the pen's fraction of a pixel and placed at its whole part:
        // penX 12.3 gives fx 0.3 and column 12 + x0. This keeps the letter spacing even.
        float fx = penX - std::floor(penX);
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBoxSubpixel(&g_font, cp, scale, scale, fx, 0, &x0, &y0, &x1, &y1);
        int gw = x1 - x0, gh = y1 - y0;
        if (gw > 0 && gh > 0) {
            std::vector<unsigned char> bmp(static_cast<size_t>(gw) * gh);
            stbtt_MakeCodepointBitmapSubpixel(&g_font, bmp.data(), gw, gh, gw, scale, scale, fx, 0, cp);
            int ox = static_cast<int>(std::floor(penX)) + x0;
            int oy = static_cast<int>(std::round(baseline)) + y0;
            for (int y = 0; y < gh; ++y)
                for (int x = 0; x < gw; ++x) {
                    int px = ox + x, py = oy + y;
                    if (px < 0 || py < 0 || px >= w_ || py >= h_) continue;
                    float& m = mask[static_cast<size_t>(py) * w_ + px];
                    // Taking the maximum keeps overlapping glyph boxes from erasing each other or
                    // counting a pixel twice.
                    m = std::max(m, bmp[static_cast<size_t>(y) * gw + x] / 255.0f);
                }
        }
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&g_font, cp, &adv, &lsb);
        // Advance and kerning must match the measuring loop above, or the text is no longer
        // centred.
        penX += adv * scale;
        if (i + 1 < text.size()) penX += stbtt_GetCodepointKernAdvance(&g_font, cp, text[i + 1]) * scale;
    }
    if (outline > 0) {
        // Dilate the mask by sampling a disc of offsets.
        int r = static_cast<int>(std::ceil(outline));
        std::vector<float> out(mask.size(), 0.0f);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float best = 0;
                // The weight never exceeds 1, so a full hit ends the search early. The work per
                // pixel grows with the square of the outline width.
                for (int dy = -r; dy <= r && best < 1; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        int sx = x + dx, sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= w_ || sy >= h_) continue;
                        float dist = std::sqrt(float(dx * dx + dy * dy));
                        // The disc has a soft rim: for outline 2, an offset at distance 1 counts
                        // fully, at distance 2 half, and at 2.83 not at all.
                        float edge = Clamp01(outline + 0.5f - dist);
                        best = std::max(best, mask[static_cast<size_t>(sy) * w_ + sx] * edge);
                    }
                out[static_cast<size_t>(y) * w_ + x] = best;
            }
        // The outline also lies under the letters, so it shows through a translucent text colour.
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) Blend(x, y, outlineColour, out[static_cast<size_t>(y) * w_ + x]);
    }
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) Blend(x, y, colour, mask[static_cast<size_t>(y) * w_ + x]);
}

std::vector<uint8_t> Canvas::Bytes() const {
    std::vector<uint8_t> out(px_.size());
    for (size_t i = 0; i < px_.size(); ++i) out[i] = static_cast<uint8_t>(std::lround(Clamp01(px_[i]) * 255.0f));
    return out;
}

bool Canvas::SavePng(const std::string& path) const {
    auto bytes = Bytes();
    // The picture is written beside its target and then renamed, so a failed write never leaves a
    // half-written file at path. The process id keeps parallel runs apart.
    std::string tmp = path + ".tmp" + std::to_string(::getpid());
    if (!stbi_write_png(tmp.c_str(), w_, h_, 4, bytes.data(), w_ * 4)) return false;
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

Shape Canvas::Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

// Here t is the full width: r = 20 and t = 4 cover radii 18 to 22. Segment and Arc take half the
// width instead.
Shape Canvas::Ring(float cx, float cy, float r, float t) {
    return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - t / 2; };
}

Shape Canvas::RoundRect(float x0, float y0, float w, float h, float rad) {
    float hx = w / 2, hy = h / 2, cx = x0 + hx, cy = y0 + hy;
    // The radius is held to half the shorter side, so 100 x 40 with radius 30 becomes a pill with
    // radius 20.
    rad = std::min(rad, std::min(hx, hy));
    return [=](float x, float y) {
        // Measured from the inner box that is left when rad is taken off each side. For 100 x 40
        // with radius 10, the outer corner has q = (10, 10) and distance 14.14 - 10 = 4.14, so it
        // is outside; the centre has q = (-40, -10) and distance -20.
        float qx = std::fabs(x - cx) - (hx - rad), qy = std::fabs(y - cy) - (hy - rad);
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - rad;
    };
}

Shape Canvas::Polygon(std::vector<P2> v) {
    return [v](float px, float py) {
        // d holds the smallest squared distance until the root below. An empty list leaves it
        // huge, so nothing is drawn.
        float d = 1e30f;
        bool inside = false;
        size_t n = v.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            float wx = px - v[i].x, wy = py - v[i].y;
            float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            float bx = wx - ex * t, by = wy - ey * t;
            d = std::min(d, bx * bx + by * by);
            // Each edge crossed by the ray from the point flips inside, whichever way round the
            // corners run. One end of the edge counts and the other does not, so a corner shared
            // by two edges is not miscounted.
            bool c1 = py >= v[i].y, c2 = py < v[j].y;
            bool c3 = ex * wy > ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
        }
        float s = std::sqrt(d);
        return inside ? -s : s;
    };
}

// Corners alternate between the two radii, starting with an outer one at rotDeg: five points give
// ten corners 36 degrees apart. As y grows downwards, -90 points the first one up.
Shape Canvas::Star(float cx, float cy, float outer, float inner, int points, float rotDeg) {
    std::vector<P2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float a = (rotDeg + 180.0f * i / points) * kPi / 180.0f;
        float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Polygon(pts);
}

Shape Canvas::Segment(P2 a, P2 b, float hw) {
    return [=](float x, float y) {
        float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
        float len2 = bx * bx + by * by;
        // Clamping t gives round ends, and two equal points give a dot of radius hw.
        float t = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - bx * t, py - by * t) - hw;
    };
}

Shape Canvas::Union(Shape a, Shape b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Shape Canvas::Intersect(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Shape Canvas::Subtract(Shape a, Shape b) {
    // Negating b swaps its inside and outside: a point 5 inside a and 2 inside b gets max(-5, 2) =
    // 2 and is cut away.
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape Canvas::Arc(float cx, float cy, float r, float hw, float fromDeg, float toDeg) {
    float a0 = fromDeg * kPi / 180.0f, a1 = toDeg * kPi / 180.0f;
    P2 e0{cx + r * std::cos(a0), cy + r * std::sin(a0)}, e1{cx + r * std::cos(a1), cy + r * std::sin(a1)};
    return [=](float x, float y) {
        // atan2 gives -180 to 180 degrees, so the angle is turned into the full circle that starts
        // at a0. For an arc from 200 to 340, a point at -90 becomes 270 and lies on it. toDeg must
        // not be below fromDeg.
        float a = std::atan2(y - cy, x - cx);
        while (a < a0) a += 2 * kPi;
        while (a > a0 + 2 * kPi) a -= 2 * kPi;
        if (a <= a1) return std::fabs(std::hypot(x - cx, y - cy) - r) - hw;
        // Beyond the ends the nearer end point counts, which rounds the caps.
        return std::min(std::hypot(x - e0.x, y - e0.y), std::hypot(x - e1.x, y - e1.y)) - hw;
    };
}

Paint Canvas::Vertical(const Rgba& top, const Rgba& bottom, float y0, float y1) {
    // From y0 = 10 to y1 = 50, y = 20 mixes in a quarter of bottom. Outside that range the end
    // colours continue; y0 and y1 must differ.
    return [=](float, float y) { return top.Mix(bottom, Clamp01((y - y0) / (y1 - y0))); };
}

Paint Canvas::Radial(const Rgba& inner, const Rgba& outer, float cx, float cy, float r) {
    return [=](float x, float y) { return inner.Mix(outer, Clamp01(std::hypot(x - cx, y - cy) / r)); };
}

}  // namespace artgen
