#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    static Rgba Hex(uint32_t rgb, float a = 1.0f) {
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
    }
    Rgba WithAlpha(float na) const { return {r, g, b, na}; }
    Rgba Mix(const Rgba& o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Rgba Lighter(float t) const { return Mix({1, 1, 1, a}, t); }
    Rgba Darker(float t) const { return Mix({0, 0, 0, a}, t); }
};

struct P2 {
    float x = 0, y = 0;
};

// Signed distance in pixels: negative inside the shape.
using Shape = std::function<float(float x, float y)>;
// Colour at a pixel, for gradients.
using Paint = std::function<Rgba(float x, float y)>;

// A small RGBA picture drawn with anti-aliased distance-field shapes, so
// every icon has the same crisp edge at any size. Coordinates are pixels,
// origin top-left, y down.
class Canvas {
public:
    Canvas(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }

    void Fill(const Shape& shape, const Rgba& colour);
    void Fill(const Shape& shape, const Paint& paint);
    // A darker copy of the shape offset downwards: the flat style's only depth cue.
    void Shadow(const Shape& shape, float dy, float alpha = 0.25f);
    // Text centred on (cx, cy), cap height about 'size' pixels; no-op without a font.
    void Text(const std::string& text, float cx, float cy, float size, const Rgba& colour,
              float outline = 0, const Rgba& outlineColour = {0, 0, 0, 1});
    void Clear(const Rgba& colour);
    void Set(int x, int y, const Rgba& colour);

    const std::vector<float>& pixels() const { return px_; }  // straight (not premultiplied) RGBA, 0..1
    std::vector<uint8_t> Bytes() const;
    // Writes atomically (temp file then rename): several builds may run at once.
    bool SavePng(const std::string& path) const;

    static bool LoadFont(const std::string& ttfPath);
    static bool HasFont();

    // Shapes.
    static Shape Circle(float cx, float cy, float r);
    static Shape Ring(float cx, float cy, float r, float thickness);
    static Shape RoundRect(float x, float y, float w, float h, float radius);
    static Shape Polygon(std::vector<P2> pts);
    static Shape Star(float cx, float cy, float outer, float inner, int points, float rotDeg = -90);
    static Shape Segment(P2 a, P2 b, float halfWidth);
    static Shape Union(Shape a, Shape b);
    static Shape Intersect(Shape a, Shape b);
    static Shape Subtract(Shape a, Shape b);
    static Shape Arc(float cx, float cy, float r, float halfWidth, float fromDeg, float toDeg);

    static Paint Vertical(const Rgba& top, const Rgba& bottom, float y0, float y1);
    static Paint Radial(const Rgba& inner, const Rgba& outer, float cx, float cy, float r);

private:
    void Blend(int x, int y, const Rgba& c, float coverage);
    int w_, h_;
    std::vector<float> px_;
};

}  // namespace artgen
