// The game's pictures: one flat style (bold shapes, a dark navy outline
// colour, a soft drop shadow, one highlight) and one bright palette.
#include <cmath>
#include <string>

#include "Asset.h"
#include "Canvas.h"

namespace artgen {

namespace {
using C = Canvas;
constexpr float kPi = 3.14159265358979f;

// These colours are built at start-up, in the order they are written, so one that copies another
// has to come after it.
const Rgba kNavy = Rgba::Hex(0x1E2A5A);
const Rgba kWhite = Rgba::Hex(0xFFFFFF);
const Rgba kOrange = Rgba::Hex(0xFF8A1F);
const Rgba kGold = Rgba::Hex(0xFFC928);
const Rgba kGoldDark = Rgba::Hex(0xE89B0C);
const Rgba kSky = Rgba::Hex(0x3FA9F5);
const Rgba kTeal = Rgba::Hex(0x1EC9B7);
const Rgba kPink = Rgba::Hex(0xFF4F8B);
const Rgba kGreen = Rgba::Hex(0x5BD15B);
const Rgba kPurple = Rgba::Hex(0x8B5CF6);
const Rgba kRed = Rgba::Hex(0xF2475A);
const Rgba kSilver = Rgba::Hex(0xC9D3E0);
const Rgba kBronze = Rgba::Hex(0xD9844A);

// The order decides which colour an avatar, ball or combo picture gets, so reordering repaints
// them. Lookups in this file reduce the index with % 8: a shorter table would be read past its
// end, and a ninth colour would not be reached. It copies the constants above and must stay below
// them.
const Rgba kPalette[] = {kSky, kPink, kGreen, kPurple, kOrange, kTeal, kRed, kGold};

using Draw = std::function<void(Canvas&)>;

// Nothing is drawn here. The returned closure holds its own copies of the size and the draw
// function, so it can run long after the caller's locals are gone. It writes to the path passed to
// it, not to the stored one, and its result is that of SavePng.
Asset Pic(const std::string& path, int w, int h, Draw draw) {
    return {path + ".png", [w, h, draw](const std::string& file) {
                Canvas c(w, h);
                draw(c);
                return c.SavePng(file);
            }};
}

// A basketball seen from the side: orange disc, four dark seams.
void Basketball(Canvas& c, float cx, float cy, float r, Rgba body = kOrange, Rgba seam = kNavy) {
    // Shapes are painted back to front, so the shadow has to come before the disc that covers most
    // of it.
    c.Shadow(C::Circle(cx, cy, r), r * 0.06f);
    c.Fill(C::Circle(cx, cy, r), body);
    // The floor of 1.5 pixels keeps seams visible on small balls: a radius of 24 would give 1.44,
    // while a radius of 110 gives 6.6.
    float w = std::max(1.5f, r * 0.06f);
    // Clips the seams, which would otherwise run past the edge of the ball. It stops half a seam
    // width short of the rim, where the closing ring is centred.
    auto inside = C::Circle(cx, cy, r - w * 0.5f);
    c.Fill(C::Intersect(C::Segment({cx, cy - r}, {cx, cy + r}, w / 2), inside), seam);
    c.Fill(C::Intersect(C::Segment({cx - r, cy}, {cx + r, cy}, w / 2), inside), seam);
    // The side seams are parts of circles centred outside the ball. Each crosses the horizontal
    // seam 0.3 r from the middle (1.25 r - 0.95 r), and the clip removes the rest of the circle.
    c.Fill(C::Intersect(C::Ring(cx - r * 1.25f, cy, r * 0.95f, w), inside), seam);
    c.Fill(C::Intersect(C::Ring(cx + r * 1.25f, cy, r * 0.95f, w), inside), seam);
    c.Fill(C::Intersect(C::Arc(cx, cy, r * 0.78f, r * 0.07f, 200, 250), inside), kWhite.WithAlpha(0.45f));
    // Drawn last so that the outline covers the cut ends of the seams.
    c.Fill(C::Ring(cx, cy, r - w * 0.5f, w), seam);
}

// The dark disc stays visible as a rim because the light one on top has 0.82 of its radius; at r =
// 54 the rim is about 10 pixels wide.
void Coin(Canvas& c, float cx, float cy, float r) {
    c.Shadow(C::Circle(cx, cy, r), r * 0.07f);
    c.Fill(C::Circle(cx, cy, r), kGoldDark);
    c.Fill(C::Circle(cx, cy, r * 0.82f), kGold);
    c.Fill(C::Star(cx, cy, r * 0.5f, r * 0.22f, 5), kGoldDark);
    c.Fill(C::Arc(cx, cy, r * 0.68f, r * 0.06f, 195, 255), kWhite.WithAlpha(0.7f));
}

// Facets are laid over a filled outline and reuse its corner points, so a corner moved in one
// polygon must move in the others. The size s is a scale, not a radius: the stone is 0.9 s wide
// and 1.02 s high, about 99 by 112 pixels at s = 110.
void Gem(Canvas& c, float cx, float cy, float s, Rgba col = kPink) {
    // Maps coordinates relative to the centre, in units of s, to pixels. Negative y is up.
    auto P = [&](float x, float y) { return P2{cx + x * s, cy + y * s}; };
    auto outline = C::Polygon({P(-0.45f, -0.28f), P(-0.22f, -0.5f), P(0.22f, -0.5f), P(0.45f, -0.28f), P(0, 0.52f)});
    c.Shadow(outline, s * 0.06f);
    c.Fill(outline, col);
    c.Fill(C::Polygon({P(-0.45f, -0.28f), P(-0.22f, -0.5f), P(0.22f, -0.5f), P(0.45f, -0.28f)}), col.Lighter(0.35f));
    // The lower left facet gets no polygon of its own and keeps the base colour, between the
    // lighter middle and the darker right side.
    c.Fill(C::Polygon({P(-0.2f, -0.28f), P(0.2f, -0.28f), P(0, 0.52f)}), col.Lighter(0.15f));
    c.Fill(C::Polygon({P(0.2f, -0.28f), P(0.45f, -0.28f), P(0, 0.52f)}), col.Darker(0.15f));
    c.Fill(C::Polygon({P(-0.16f, -0.46f), P(0.0f, -0.46f), P(-0.12f, -0.32f), P(-0.3f, -0.32f)}), kWhite.WithAlpha(0.7f));
}

// The button on top reaches 1.3 r above the centre, so callers place the centre below the middle
// of the picture: with cy = 136 and r = 92 the top lies at about y = 16.
void Clock(Canvas& c, float cx, float cy, float r, Rgba col = kSky) {
    c.Shadow(C::Circle(cx, cy, r), r * 0.07f);
    // Drawn before the case, which hides its lower end. It reaches down to 0.95 r above the
    // centre, just inside the disc, so no gap shows between them.
    c.Fill(C::RoundRect(cx - r * 0.18f, cy - r * 1.3f, r * 0.36f, r * 0.35f, r * 0.08f), kNavy);
    c.Fill(C::Circle(cx, cy, r), col);
    c.Fill(C::Circle(cx, cy, r * 0.78f), kWhite);
    for (int i = 0; i < 12; ++i) {
        float a = i * kPi / 6;
        // Every third tick starts nearer the centre and is twice as long: 0.12 r at the quarters
        // against 0.06 r elsewhere.
        float r0 = r * (i % 3 == 0 ? 0.58f : 0.64f), r1 = r * 0.7f;
        c.Fill(C::Segment({cx + r0 * std::cos(a), cy + r0 * std::sin(a)}, {cx + r1 * std::cos(a), cy + r1 * std::sin(a)},
                          r * 0.025f),
               kNavy);
    }
    c.Fill(C::Segment({cx, cy}, {cx, cy - r * 0.5f}, r * 0.06f), kNavy);
    c.Fill(C::Segment({cx, cy}, {cx + r * 0.35f, cy + r * 0.1f}, r * 0.06f), kRed);
    // The hub goes on after both hands to hide where they meet.
    c.Fill(C::Circle(cx, cy, r * 0.08f), kNavy);
}

// A round badge with a short label ("+3"), bottom right of an icon.
void Badge(Canvas& c, float cx, float cy, float r, const std::string& label, Rgba col = kGreen) {
    // The larger white disc shows as a border, so the badge takes up 1.12 r. With r = 48 at 196 it
    // ends just short of 250 in a 256 pixel picture.
    c.Fill(C::Circle(cx, cy, r + r * 0.12f), kWhite);
    c.Fill(C::Circle(cx, cy, r), col);
    c.Text(label, cx, cy, r * 0.8f, kWhite);
}

// A rounded tile with a vertical gradient, the base of mode tiles and tabs.
void Tile(Canvas& c, Rgba col) {
    // The margin leaves room for the shadow inside the picture: at 256 pixels it is about 10, and
    // the shadow drops 6.4. Margin and corner radius both come from the width.
    float w = c.width(), h = c.height(), m = w * 0.04f;
    auto tile = C::RoundRect(m, m, w - 2 * m, h - 2 * m, w * 0.16f);
    c.Shadow(tile, w * 0.025f, 0.3f);
    c.Fill(tile, C::Vertical(col.Lighter(0.25f), col.Darker(0.1f), m, h - m));
    // Subtracting the same rectangle moved down by 0.03 w leaves a thin sliver along the top edge,
    // which becomes the highlight.
    c.Fill(C::Subtract(tile, C::RoundRect(m, m + w * 0.03f, w - 2 * m, h - 2 * m, w * 0.16f)), kWhite.WithAlpha(0.35f));
}

// The point (cx, cy) lies at the ring, not at the middle of the picture. The board starts 0.5 s
// above it and the net ends about 0.4 s below it, so s = 220 at cy = 136 fills roughly y = 26 to
// 224.
void Hoop(Canvas& c, float cx, float cy, float s) {
    c.Shadow(C::RoundRect(cx - s * 0.45f, cy - s * 0.5f, s * 0.9f, s * 0.6f, s * 0.06f), s * 0.03f);
    c.Fill(C::RoundRect(cx - s * 0.45f, cy - s * 0.5f, s * 0.9f, s * 0.6f, s * 0.06f), kWhite);
    // A frame made by cutting a smaller rectangle out of a larger one, 0.04 s thick on each side.
    c.Fill(C::Subtract(C::RoundRect(cx - s * 0.2f, cy - s * 0.32f, s * 0.4f, s * 0.3f, s * 0.02f),
                       C::RoundRect(cx - s * 0.16f, cy - s * 0.28f, s * 0.32f, s * 0.22f, s * 0.01f)),
           kRed);
    // Net: a trapezoid of crossing strings under the ring.
    for (int i = 0; i < 5; ++i) {
        float t = i / 4.0f;
        // t runs from 0 at the left string to 1 at the right. The outermost strings start 0.24 s
        // from the middle and end 0.2 s from it: 0.15 s from xb plus the 0.05 s added in the
        // segment below.
        float xt = cx - s * 0.24f + t * s * 0.48f, xb = cx - s * 0.15f + t * s * 0.3f;
        c.Fill(C::Segment({xt, cy + s * 0.02f}, {xb + (t - 0.5f) * s * 0.1f, cy + s * 0.4f}, s * 0.012f), kWhite);
    }
    for (int j = 1; j < 4; ++j) {
        // Rows get narrower going down, with half widths of 0.21, 0.18 and 0.15 s.
        float y = cy + s * 0.02f + j * s * 0.12f, hw = s * (0.24f - j * 0.03f);
        c.Fill(C::Segment({cx - hw, y}, {cx + hw, y}, s * 0.012f), kWhite);
    }
    // The ring is painted after the net so that it covers the upper ends of the strings.
    c.Fill(C::RoundRect(cx - s * 0.28f, cy - s * 0.02f, s * 0.56f, s * 0.07f, s * 0.035f), kOrange);
}

// Each layer joins a circle for the rounded base and a triangle for the tip into one shape. The
// smaller gold layer sits lower, which leaves more orange at the tip than at the base.
void Flame(Canvas& c, float cx, float cy, float s) {
    auto outer = C::Union(C::Circle(cx, cy + s * 0.15f, s * 0.3f),
                          C::Polygon({{cx - s * 0.28f, cy + s * 0.05f}, {cx, cy - s * 0.5f}, {cx + s * 0.28f, cy + s * 0.05f}}));
    c.Fill(outer, kOrange);
    auto inner = C::Union(C::Circle(cx, cy + s * 0.22f, s * 0.16f),
                          C::Polygon({{cx - s * 0.15f, cy + s * 0.18f}, {cx, cy - s * 0.15f}, {cx + s * 0.15f, cy + s * 0.18f}}));
    c.Fill(inner, kGold);
}

// Vertical positions are also taken from the width, so the canvas has to be square. A place other
// than 1 or 2 comes out bronze. The ribbons go first because their lower ends must disappear under
// the disc.
void Medal(Canvas& c, int place) {
    float w = c.width(), cx = w / 2;
    Rgba col = place == 1 ? kGold : (place == 2 ? kSilver : kBronze);
    c.Fill(C::Polygon({{cx - w * 0.3f, 0}, {cx - w * 0.1f, 0}, {cx + w * 0.08f, w * 0.45f}, {cx - w * 0.1f, w * 0.5f}}), kSky);
    c.Fill(C::Polygon({{cx + w * 0.1f, 0}, {cx + w * 0.3f, 0}, {cx + w * 0.1f, w * 0.5f}, {cx - w * 0.08f, w * 0.45f}}), kRed);
    float cy = w * 0.6f, r = w * 0.34f;
    c.Shadow(C::Circle(cx, cy, r), w * 0.02f);
    c.Fill(C::Circle(cx, cy, r), col.Darker(0.15f));
    c.Fill(C::Circle(cx, cy, r * 0.8f), col);
    c.Fill(C::Arc(cx, cy, r * 0.66f, r * 0.05f, 200, 260), kWhite.WithAlpha(0.7f));
    c.Text(std::to_string(place), cx, cy, r * 0.8f, kWhite, r * 0.06f, col.Darker(0.4f));
}

// A cartoon head on a coloured disc; variations from the avatar id.
void Avatar(Canvas& c, int id) {
    // The id must be 1 or more, since 0 would index the palette with -1. Heights are measured in
    // widths, so the canvas must be square.
    float w = c.width(), cx = w / 2;
    const Rgba skins[] = {Rgba::Hex(0xF6D3B3), Rgba::Hex(0xE8B48A), Rgba::Hex(0xC68642), Rgba::Hex(0x8D5524),
                          Rgba::Hex(0xFFE0C4)};
    const Rgba hairs[] = {Rgba::Hex(0x2B1B12), Rgba::Hex(0x6B3E1E), Rgba::Hex(0xE5B94E), Rgba::Hex(0xC8452C),
                          Rgba::Hex(0x1E2A5A), Rgba::Hex(0x111111)};
    // Each feature cycles with its own step. Id 1 takes background 0, skin 3, hair 0, shirt 4 and
    // style 0. Style and skin both repeat every five ids, but the background repeats every eight,
    // so no two of the ids 1 to 16 look the same.
    Rgba bg = kPalette[(id - 1) % 8];
    Rgba skin = skins[(id * 3) % 5];
    Rgba hair = hairs[(id * 5 + 1) % 6];
    // Four palette entries away from the background, so the shirt never has the colour of the disc
    // behind it.
    Rgba shirt = kPalette[(id + 3) % 8];
    int style = (id - 1) % 5;
    c.Fill(C::Circle(cx, cx, w * 0.48f), bg);
    // The shoulders extend below the picture; intersecting with this disc cuts them along its
    // round edge.
    auto disc = C::Circle(cx, cx, w * 0.48f);
    c.Fill(C::Intersect(C::RoundRect(cx - w * 0.32f, w * 0.72f, w * 0.64f, w * 0.5f, w * 0.2f), disc), shirt);
    c.Fill(C::Intersect(C::Circle(cx, w * 0.7f, w * 0.09f), disc), skin.Darker(0.08f));
    // Centre height and radius of the head. Hair, ears and face are placed relative to these two,
    // so the head can be moved or resized here.
    float hy = w * 0.45f, hr = w * 0.22f;
    // Hair that belongs behind the head has to be painted before the ears and face. Style 2 also
    // gets the front hair of the short crop in the switch below.
    if (style == 2)  // long hair behind the head
        c.Fill(C::RoundRect(cx - hr * 1.15f, hy - hr, hr * 2.3f, hr * 2.2f, hr * 0.6f), hair);
    if (style == 3) c.Fill(C::Circle(cx, hy - hr * 0.2f, hr * 1.35f), hair);  // round puff
    c.Fill(C::Circle(cx - hr * 0.98f, hy + hr * 0.1f, hr * 0.22f), skin);     // ears
    c.Fill(C::Circle(cx + hr * 0.98f, hy + hr * 0.1f, hr * 0.22f), skin);
    c.Fill(C::Circle(cx, hy, hr), skin);
    switch (style) {
        case 0:  // short crop
        case 2:
            // A circle slightly larger than the head, cut off by a rectangle reaching from the top
            // of the picture down to the hairline, leaves just the top of the hair.
            c.Fill(C::Intersect(C::Circle(cx, hy - hr * 0.1f, hr * 1.05f), C::RoundRect(0, 0, w, hy - hr * 0.35f, 0)), hair);
            break;
        case 1:  // cap
            c.Fill(C::Intersect(C::Circle(cx, hy - hr * 0.05f, hr * 1.06f), C::RoundRect(0, 0, w, hy - hr * 0.3f, 0)), kRed);
            // The peak runs from 0.2 hr left of the middle to 1.3 hr right of it, beyond the face,
            // so the cap points sideways.
            c.Fill(C::RoundRect(cx - hr * 0.2f, hy - hr * 0.42f, hr * 1.5f, hr * 0.22f, hr * 0.1f), kRed.Darker(0.2f));
            break;
        // The puff was already painted behind the head, and nothing goes in front.
        case 3:
            break;
        case 4:  // spikes
            for (int i = 0; i < 5; ++i) {
                float x = cx - hr * 0.8f + i * hr * 0.4f;
                c.Fill(C::Polygon({{x - hr * 0.28f, hy - hr * 0.45f}, {x, hy - hr * 1.35f}, {x + hr * 0.28f, hy - hr * 0.45f}}), hair);
            }
            // Covers the bases of the spikes, which end 0.05 hr above its lower edge, and joins
            // them into one head of hair.
            c.Fill(C::Intersect(C::Circle(cx, hy - hr * 0.1f, hr * 1.02f), C::RoundRect(0, 0, w, hy - hr * 0.4f, 0)), hair);
            break;
    }
    float ey = hy + hr * 0.05f, ex = hr * 0.38f;
    c.Fill(C::Circle(cx - ex, ey, hr * 0.11f), kNavy);
    c.Fill(C::Circle(cx + ex, ey, hr * 0.11f), kNavy);
    // Both glints are shifted the same way, not mirrored, so that the eyes seem to catch one
    // light.
    c.Fill(C::Circle(cx - ex + hr * 0.04f, ey - hr * 0.04f, hr * 0.035f), kWhite);
    c.Fill(C::Circle(cx + ex + hr * 0.04f, ey - hr * 0.04f, hr * 0.035f), kWhite);
    // Partly transparent, so the blush takes on the skin tone beneath.
    c.Fill(C::Circle(cx - hr * 0.6f, hy + hr * 0.38f, hr * 0.12f), kPink.WithAlpha(0.45f));
    c.Fill(C::Circle(cx + hr * 0.6f, hy + hr * 0.38f, hr * 0.12f), kPink.WithAlpha(0.45f));
    c.Fill(C::Arc(cx, hy + hr * 0.22f, hr * 0.35f, hr * 0.055f, 25, 155), kNavy);
}

// The colours of balls 1..20: body and seams.
void BallColours(int id, Rgba& body, Rgba& seam) {
    // Ten base colours serve twenty balls; the id must be at least 1. Ids 11 to 20 reuse them a
    // little darker and with white seams: ball 12 is a darker red with white seams.
    const Rgba bodies[] = {kOrange, kRed, kSky, kGreen, kPurple, kGold, kPink, kTeal, Rgba::Hex(0x333A56), kWhite};
    body = bodies[(id - 1) % 10];
    seam = id > 10 ? kWhite : kNavy;
    if (id > 10) body = body.Darker(0.12f);
    // The exceptions must follow the general rule because they overwrite it. Ball 20 would
    // otherwise have white seams on a slightly darkened white.
    if (id == 10) seam = kRed;
    if (id == 20) {
        body = kGold;
        seam = kNavy;
    }
}

// Wraps around a sphere (longitude across, latitude down): seams of a
// basketball as they lie on the ball, with a stripe for the fancy ones.
void BallTexture(Canvas& c, int id) {
    // Works backwards from pixel to ball: each pixel is turned into a point on the unit sphere,
    // and its distance to the nearest seam decides the colour. Computing on the sphere keeps seams
    // even in width although the flat picture stretches towards the poles.
    Rgba body, seam;
    BallColours(id, body, seam);
    Rgba stripe = kPalette[(id + 2) % 8];
    int w = c.width(), h = c.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Sampling at pixel centres makes the first and last columns lie half a pixel either
            // side of longitude 0, so the picture closes without a doubled column. Latitude runs
            // from +pi/2 at the top to -pi/2 at the bottom.
            float lon = (x + 0.5f) / w * 2 * kPi, lat = (0.5f - (y + 0.5f) / h) * kPi;
            float px = std::cos(lat) * std::cos(lon), py = std::sin(lat), pz = std::cos(lat) * std::sin(lon);
            // The seams are where the sphere meets four planes: z = 0 and y = 0 give two great
            // circles, and x = +0.72 and x = -0.72 give the two smaller side circles. The smallest
            // distance wins.
            float d = std::fmin(std::fabs(pz), std::fabs(py));
            d = std::fmin(d, std::fabs(std::fabs(px) - 0.72f));
            // Angular pixels per unit: latitude spans h pixels over pi.
            float cov = std::fmax(0.0f, std::fmin(1.0f, (0.022f - d) * h / kPi + 0.5f));
            Rgba col = body;
            // Taking the absolute value puts a band on both halves, from about 14 to 27 degrees of
            // latitude. The stripe goes to balls 3, 7, 11, 15 and 19, by the same test that the
            // round face uses.
            if (id % 4 == 3 && std::fabs(py) > 0.25f && std::fabs(py) < 0.45f) col = stripe;
            // Pebbled leather: a faint checker of dots.
            if (((x / 3) + (y / 3)) % 2 == 0) col = col.Darker(0.03f);
            // Mixed in last so that seams stay on top of stripe and pebbling. At d = 0.022 the
            // coverage is one half; with h = 128 it fades from 1 to 0 over about 0.025, the height
            // of one pixel.
            col = col.Mix(seam, cov);
            c.Set(x, y, col);
        }
    }
}

std::string N(int i) { return std::to_string(i); }

// One row of the mode table. The code names the file and selects the drawing, the label is written
// across the tile, and the colour is used for the background and, darkened, for the outline of the
// text.
struct ModeTile {
    int code;
    const char* label;
    Rgba col;
};
}  // namespace

// Builds a list of recipes without drawing. The draw functions run after this function has
// returned, so they must capture loop variables and locals by value; a reference would dangle.
std::vector<Asset> PictureAssets() {
    std::vector<Asset> out;
    // Callers give the path without the leading folder and without the extension, which Pic
    // appends. Capturing by reference is fine here because this helper is not kept after the
    // function ends.
    auto add = [&](const std::string& path, int w, int h, Draw d) { out.push_back(Pic("Sprites/" + path, w, h, d)); };

    // Currency and items.
    add("ui/coin_icon", 128, 128, [](Canvas& c) { Coin(c, 64, 62, 54); });
    add("ui/gem_icon", 128, 128, [](Canvas& c) { Gem(c, 64, 62, 110); });
    // The ball sits up and left of the middle to leave the lower right corner for the badge.
    add("ui/item_1", 256, 256, [](Canvas& c) {
        Basketball(c, 118, 122, 96);
        Badge(c, 196, 196, 48, "+3");
    });
    add("ui/item_2", 256, 256, [](Canvas& c) {
        Clock(c, 118, 136, 92);
        Badge(c, 196, 196, 48, "+12", kSky.Darker(0.2f));
    });
    // The same pictures without a count, for offers that state their own.
    add("ui/icon_ball", 256, 256, [](Canvas& c) { Basketball(c, 128, 128, 112); });
    add("ui/icon_clock", 256, 256, [](Canvas& c) { Clock(c, 128, 140, 100); });
    add("ui/icon_gift", 256, 256, [](Canvas& c) {
        c.Shadow(C::RoundRect(40, 100, 176, 136, 16), 6);
        c.Fill(C::RoundRect(40, 100, 176, 136, 16), kPink);
        // The lid is 12 pixels wider than the box on each side and overlaps its top. The ribbon
        // follows because it has to cross both.
        c.Fill(C::RoundRect(28, 76, 200, 48, 14), kPink.Lighter(0.2f));
        c.Fill(C::RoundRect(112, 76, 32, 160, 4), kGold);
        c.Fill(C::Ring(100, 58, 22, 14), kGold);
        c.Fill(C::Ring(156, 58, 22, 14), kGold);
    });
    add("ui/icon_levels", 256, 256, [](Canvas& c) {
        c.Fill(C::RoundRect(60, 30, 16, 200, 8), kNavy);
        c.Shadow(C::Polygon({{76, 40}, {210, 80}, {76, 130}}), 5);
        c.Fill(C::Polygon({{76, 40}, {210, 80}, {76, 130}}), kGreen);
        c.Fill(C::RoundRect(30, 216, 80, 24, 12), kNavy);
    });
    add("ui/icon_rank", 256, 256, [](Canvas& c) {
        c.Shadow(C::RoundRect(40, 120, 176, 110, 10), 5);
        // The three steps touch side by side and share the floor at y = 230, so a step's y and
        // height must change together.
        c.Fill(C::RoundRect(92, 80, 72, 150, 10), kGold);
        c.Fill(C::RoundRect(28, 130, 64, 100, 10), kSilver);
        c.Fill(C::RoundRect(164, 150, 64, 80, 10), kBronze);
        c.Text("1", 128, 130, 44, kWhite);
        c.Fill(C::Star(128, 46, 30, 13, 5), kGold);
    });

    // Store tabs by dress type.
    add("ui/shop_tab_1", 256, 256, [](Canvas& c) { Basketball(c, 128, 128, 96); });
    add("ui/shop_tab_2", 256, 256, [](Canvas& c) { Hoop(c, 128, 136, 220); });
    add("ui/shop_tab_3", 256, 256, [](Canvas& c) {
        c.Shadow(C::Star(128, 128, 100, 44, 5), 6);
        c.Fill(C::Star(128, 128, 100, 44, 5), kGold);
        c.Fill(C::Star(206, 52, 30, 8, 4, 0), kSky);
        c.Fill(C::Star(50, 200, 22, 6, 4, 0), kPink);
    });
    add("ui/shop_tab_6", 256, 256, [](Canvas& c) {
        auto frame = C::RoundRect(20, 40, 216, 176, 28);
        c.Shadow(frame, 6);
        c.Fill(frame, C::Vertical(kSky.Lighter(0.3f), kSky, 40, 216));
        c.Fill(C::Circle(180, 92, 26), kGold);
        // The hills start outside the picture frame, and the intersection trims them to its
        // rounded corners. The darker one is painted first and so appears farther away.
        c.Fill(C::Intersect(C::Polygon({{10, 220}, {90, 100}, {170, 220}}), frame), kGreen.Darker(0.1f));
        c.Fill(C::Intersect(C::Polygon({{90, 220}, {170, 130}, {250, 220}}), frame), kGreen);
    });
    add("ui/shop_tab_11", 256, 256, [](Canvas& c) {
        c.Shadow(C::Ring(128, 128, 80, 30), 6);
        c.Fill(C::Ring(128, 128, 80, 30), kOrange);
        c.Fill(C::Arc(128, 128, 80, 5, 200, 260), kWhite.WithAlpha(0.6f));
    });
    add("ui/shop_tab_12", 256, 256, [](Canvas& c) {
        for (int i = 0; i < 6; ++i) {
            // Each pass draws two strings from one point on the ring, the second to the mirrored
            // position below. For i = 0 they go from x = 40 to 80 and to 176, which makes the net
            // cross.
            float t = i / 5.0f;
            c.Fill(C::Segment({40 + t * 176, 50}, {80 + t * 96, 220}, 5), kWhite);
            c.Fill(C::Segment({40 + t * 176, 50}, {80 + (1 - t) * 96, 220}, 4), kWhite.Darker(0.1f));
        }
        c.Fill(C::RoundRect(30, 36, 196, 28, 14), kOrange);
    });

    // Mode tiles: chapter play, single modes and mini games by level code.
    const ModeTile tiles[] = {{9901, "ARCADE", kOrange}, {9902, "TIME", kSky},      {9805, "DROP", kGreen},
                              {9806, "PINBALL", kPurple}, {9811, "LUCKY", kPink},    {9812, "SCRATCH", kTeal},
                              {9904, "DUNK", kRed}};
    for (const auto& t : tiles) {
        // Copied out of the table because the closure outlives both the array and the loop
        // reference.
        int code = t.code;
        std::string label = t.label;
        Rgba col = t.col;
        add("ui/" + N(code), 256, 256, [code, label, col](Canvas& c) {
            Tile(c, col);
            // A code in the table that has no case here still gets a tile, with just its label.
            switch (code) {
                case 9901:
                    Basketball(c, 128, 108, 62);
                    Flame(c, 190, 64, 60);
                    break;
                case 9902: Clock(c, 128, 112, 62, kWhite.Darker(0.1f)); break;
                case 9805:
                    Basketball(c, 128, 76, 40);
                    c.Fill(C::Polygon({{98, 124}, {158, 124}, {128, 168}}), kWhite);
                    c.Fill(C::RoundRect(84, 172, 88, 12, 6), kNavy);
                    break;
                case 9806:
                    c.Fill(C::Segment({70, 150}, {120, 170}, 12), kWhite);
                    c.Fill(C::Segment({186, 150}, {136, 170}, 12), kWhite);
                    for (int i = 0; i < 3; ++i) c.Fill(C::Circle(80.0f + i * 48, 80, 14), kGold);
                    Basketball(c, 128, 118, 24);
                    break;
                case 9811:
                    c.Fill(C::Circle(128, 110, 66), kWhite);
                    // One wedge of 45 degrees per palette colour. The wedges are triangles with
                    // corners 60 from the centre, so the white disc of radius 66 stays visible as
                    // a border.
                    for (int i = 0; i < 8; ++i) {
                        float a0 = i * kPi / 4, a1 = a0 + kPi / 4;
                        c.Fill(C::Polygon({{128, 110}, {128 + 60 * std::cos(a0), 110 + 60 * std::sin(a0)},
                                           {128 + 60 * std::cos(a1), 110 + 60 * std::sin(a1)}}),
                               kPalette[i % 8]);
                    }
                    c.Fill(C::Circle(128, 110, 12), kNavy);
                    c.Fill(C::Polygon({{118, 36}, {138, 36}, {128, 56}}), kNavy);
                    break;
                case 9812:
                    c.Fill(C::RoundRect(60, 56, 136, 110, 14), kWhite);
                    c.Fill(C::RoundRect(72, 68, 112, 86, 8), kSilver);
                    c.Fill(C::Star(110, 110, 26, 11, 5), kGold);
                    c.Fill(C::Segment({150, 80}, {176, 150}, 8), kGold.Darker(0.1f));
                    break;
                case 9904:
                    Hoop(c, 128, 100, 150);
                    Basketball(c, 150, 60, 28);
                    break;
            }
            // The drawings above end by about y = 184, which keeps this strip free for the label.
            c.Text(label, 128, 214, 26, kWhite, 3, col.Darker(0.45f));
        });
    }

    // Rank medals.
    for (int p = 1; p <= 3; ++p) add("medal_" + N(p), 128, 128, [p](Canvas& c) { Medal(c, p); });

    // Avatars.
    for (int i = 1; i <= 16; ++i) add("avatars/" + N(i), 256, 256, [i](Canvas& c) { Avatar(c, i); });

    // Combo counter: shown for combos 2.. (the catalogue lists them in order).
    for (int n = 2; n <= 6; ++n) {
        // The five combos get different colours: 2 takes entry 7 (gold), 3 wraps to entry 0 (sky),
        // and 6 ends at entry 3 (purple).
        Rgba col = kPalette[(n + 5) % 8];
        add("combo/" + N(n), 512, 256, [n, col](Canvas& c) {
            c.Text("COMBO", 256, 80, 64, kWhite, 8, kNavy);
            c.Text("x" + N(n), 256, 178, 96, col, 10, kNavy);
            c.Fill(C::Star(88, 178, 30, 12, 5), kGold);
            c.Fill(C::Star(424, 178, 30, 12, 5), kGold);
        });
    }

    // Balls 1..20: a round face for the store and goal panels, and a sphere
    // texture. Face 0 stands for any ball (the score and goal targets).
    add("ball/0", 256, 256, [](Canvas& c) { Basketball(c, 128, 124, 110); });
    for (int i = 1; i <= 20; ++i) {
        // Face and texture both ask BallColours, so the ball in the store matches the one in play.
        add("ball/" + N(i), 256, 256, [i](Canvas& c) {
            Rgba body, seam;
            BallColours(i, body, seam);
            Basketball(c, 128, 124, 110, body, seam);
            // The band is cut to a circle of radius 106, inside the ball's 110, so that it leaves
            // the outline visible.
            if (i % 4 == 3) c.Fill(C::Intersect(C::Circle(128, 124, 106), C::RoundRect(0, 70, 256, 22, 0)), kPalette[(i + 2) % 8]);
        });
        // Twice as wide as high because longitude spans 2 pi and latitude pi, which gives a pixel
        // the same angle both ways.
        add("ball/tex_" + N(i), 256, 128, [i](Canvas& c) { BallTexture(c, i); });
    }

    // Target and collectable pictures by code (level targets above 50): the
    // gem pickup 51, the combo 101 and clean-goal 102 targets, the air ring
    // 106 and the brick 107.
    add("collects/51", 128, 128, [](Canvas& c) { Gem(c, 64, 64, 110, kPink); });
    add("collects/101", 128, 128, [](Canvas& c) {
        Flame(c, 64, 70, 110);
        c.Text("x", 64, 84, 30, kWhite, 3, kOrange.Darker(0.3f));
    });
    add("collects/102", 128, 128, [](Canvas& c) {
        c.Shadow(C::Ring(64, 56, 40, 12), 4);
        c.Fill(C::Ring(64, 56, 40, 12), kOrange);
        c.Fill(C::Segment({44, 60}, {58, 76}, 7), kGreen);
        c.Fill(C::Segment({58, 76}, {88, 40}, 7), kGreen);
        for (int i = 0; i < 4; ++i)
            c.Fill(C::Segment({34.0f + i * 20, 70}, {44.0f + i * 13, 116}, 2.5f), kWhite.Darker(0.15f));
    });
    add("collects/106", 128, 128, [](Canvas& c) {
        // The wide, faint ring lies under the solid one and shows on both sides of it as a glow;
        // the middle stays empty.
        c.Fill(C::Ring(64, 64, 46, 26), kSky.WithAlpha(0.25f));
        c.Shadow(C::Ring(64, 64, 46, 12), 4);
        c.Fill(C::Ring(64, 64, 46, 12), kSky);
        c.Fill(C::Arc(64, 64, 46, 3, 200, 260), kWhite.WithAlpha(0.8f));
    });
    add("collects/107", 128, 128, [](Canvas& c) {
        auto brick = C::RoundRect(10, 34, 108, 60, 8);
        c.Shadow(brick, 5);
        c.Fill(brick, kRed.Mix(kOrange, 0.35f));
        c.Fill(C::RoundRect(10, 34, 108, 14, 6), kRed.Mix(kOrange, 0.35f).Lighter(0.25f));
        for (float y : {62.0f, 80.0f}) c.Fill(C::Segment({14, y}, {114, y}, 1.5f), kRed.Darker(0.35f));
        // The joints are staggered as in a wall: at x = 40 and 88 in the upper course, at 64 in
        // the one below.
        for (float x : {40.0f, 88.0f}) c.Fill(C::Segment({x, 48}, {x, 62}, 1.5f), kRed.Darker(0.35f));
        c.Fill(C::Segment({64, 62}, {64, 80}, 1.5f), kRed.Darker(0.35f));
    });

    // Plain shapes for panels and buttons (tinted by the UI) and effects.
    add("ui/white", 8, 8, [](Canvas& c) { c.Clear(kWhite); });
    // A radius of 63 rather than 64 keeps a pixel free for the smoothed edge, which the picture
    // border would otherwise cut.
    add("ui/circle", 128, 128, [](Canvas& c) { c.Fill(C::Circle(64, 64, 63), kWhite); });
    add("ui/rounded", 128, 128, [](Canvas& c) { c.Fill(C::RoundRect(1, 1, 126, 126, 32), kWhite); });
    add("ui/star", 128, 128, [](Canvas& c) {
        c.Shadow(C::Star(64, 68, 58, 26, 5), 4);
        c.Fill(C::Star(64, 68, 58, 26, 5), kGold);
        c.Fill(C::Star(64, 68, 36, 16, 5), kGold.Lighter(0.3f));
    });
    // Same centre and radii as the full star, so that one can replace the other without a jump.
    add("ui/star_empty", 128, 128, [](Canvas& c) { c.Fill(C::Star(64, 68, 58, 26, 5), kNavy.WithAlpha(0.35f)); });
    add("ui/icon_lock", 128, 128, [](Canvas& c) {
        // The shackle is painted first and the body hides its lower part.
        c.Fill(C::Ring(64, 50, 26, 12), kNavy);
        c.Fill(C::RoundRect(28, 54, 72, 60, 12), kGold);
        c.Fill(C::Circle(64, 80, 9), kNavy);
    });
    add("ui/icon_video", 128, 128, [](Canvas& c) {
        c.Fill(C::RoundRect(14, 30, 100, 68, 16), kGreen);
        c.Fill(C::Polygon({{54, 46}, {84, 64}, {54, 82}}), kWhite);
    });
    add("ui/icon_close", 128, 128, [](Canvas& c) {
        c.Fill(C::Circle(64, 64, 58), kRed);
        c.Fill(C::Segment({42, 42}, {86, 86}, 8), kWhite);
        c.Fill(C::Segment({86, 42}, {42, 86}, 8), kWhite);
    });
    add("ui/icon_back", 128, 128, [](Canvas& c) {
        c.Fill(C::Circle(64, 64, 58), kSky);
        c.Fill(C::Segment({74, 36}, {46, 64}, 9), kWhite);
        c.Fill(C::Segment({46, 64}, {74, 92}, 9), kWhite);
    });
    add("ui/icon_home", 128, 128, [](Canvas& c) {
        c.Fill(C::Polygon({{64, 18}, {114, 62}, {14, 62}}), kOrange);
        c.Fill(C::RoundRect(28, 58, 72, 52, 6), kOrange);
        c.Fill(C::RoundRect(54, 76, 20, 34, 4), kWhite);
    });
    add("ui/icon_play", 128, 128, [](Canvas& c) {
        c.Fill(C::Circle(64, 64, 58), kGreen);
        c.Fill(C::Polygon({{50, 36}, {94, 64}, {50, 92}}), kWhite);
    });
    // The hint that points where to go (the locked panel's hand).
    add("ui/icon_pointer", 128, 128, [](Canvas& c) {
        // The gold arrow below repeats these seven corners a few pixels further in; change both
        // together or the white border becomes uneven.
        auto arrow = C::Polygon({{46, 8}, {82, 8}, {82, 60}, {110, 60}, {64, 120}, {18, 60}, {46, 60}});
        c.Shadow(arrow, 5);
        c.Fill(arrow, kWhite);
        c.Fill(C::Polygon({{52, 14}, {76, 14}, {76, 66}, {98, 66}, {64, 110}, {30, 66}, {52, 66}}), kGold);
    });
    // The gesture hint's hand: the index finger points up, its tip at the top middle.
    add("ui/icon_hand", 128, 160, [](Canvas& c) {
        // Builds the hand enlarged by g pixels on every side: origins move by -g, sizes grow by 2
        // g and radii by g. For g = 4 the finger goes from 24 by 84 at (52, 4) to 32 by 92 at (48,
        // 0). Painting hand(4) under hand(0) gives an even outline, and the union keeps outlines
        // from appearing between the fingers.
        auto hand = [](float g) {
            auto finger = C::RoundRect(52 - g, 4 - g, 24 + 2 * g, 84 + 2 * g, 12 + g);
            auto palm = C::RoundRect(36 - g, 66 - g, 70 + 2 * g, 76 + 2 * g, 22 + g);
            auto folded = C::Union(C::RoundRect(74 - g, 58 - g, 18 + 2 * g, 36 + 2 * g, 9 + g),
                                   C::RoundRect(88 - g, 64 - g, 16 + 2 * g, 34 + 2 * g, 8 + g));
            auto thumb = C::Segment({44, 104}, {22, 80}, 10 + g);
            return C::Union(C::Union(finger, palm), C::Union(folded, thumb));
        };
        c.Shadow(hand(4), 5, 0.35f);
        c.Fill(hand(4), kNavy);
        c.Fill(hand(0), kWhite);
        c.Fill(C::Circle(64, 16, 7), kGold);  // where it touches
    });
    add("ui/icon_pause", 128, 128, [](Canvas& c) {
        c.Fill(C::Circle(64, 64, 58), kSky);
        c.Fill(C::RoundRect(42, 38, 16, 52, 5), kWhite);
        c.Fill(C::RoundRect(70, 38, 16, 52, 5), kWhite);
    });
    add("ui/icon_settings", 128, 128, [](Canvas& c) {
        c.Fill(C::Star(64, 64, 54, 40, 8, 0), kSilver.Darker(0.2f));
        // The disc's radius of 42 exceeds the star's inner radius of 40, so it fills the notches
        // and leaves eight short teeth.
        c.Fill(C::Circle(64, 64, 42), kSilver.Darker(0.2f));
        c.Fill(C::Circle(64, 64, 16), kWhite);
    });
    add("ui/icon_sound", 128, 128, [](Canvas& c) {
        c.Fill(C::Polygon({{20, 48}, {44, 48}, {72, 22}, {72, 106}, {44, 80}, {20, 80}}), kNavy);
        // Both waves share a centre, which keeps the gap between them even.
        c.Fill(C::Arc(70, 64, 24, 5, -50, 50), kNavy);
        c.Fill(C::Arc(70, 64, 42, 5, -50, 50), kNavy);
    });
    add("ui/icon_music", 128, 128, [](Canvas& c) {
        c.Fill(C::Circle(40, 96, 16), kNavy);
        c.Fill(C::Circle(92, 84, 16), kNavy);
        c.Fill(C::RoundRect(48, 22, 10, 76, 3), kNavy);
        c.Fill(C::RoundRect(100, 14, 10, 72, 3), kNavy);
        c.Fill(C::Polygon({{48, 22}, {110, 10}, {110, 30}, {48, 42}}), kNavy);
    });
    add("ui/icon_check", 128, 128, [](Canvas& c) {
        c.Fill(C::Circle(64, 64, 58), kGreen);
        c.Fill(C::Segment({36, 66}, {56, 86}, 8), kWhite);
        c.Fill(C::Segment({56, 86}, {94, 44}, 8), kWhite);
    });
    add("ui/icon_plus", 128, 128, [](Canvas& c) {
        c.Fill(C::Circle(64, 64, 58), kGreen);
        c.Fill(C::Segment({64, 36}, {64, 92}, 9), kWhite);
        c.Fill(C::Segment({36, 64}, {92, 64}, 9), kWhite);
    });
    add("ui/icon_shop", 128, 128, [](Canvas& c) {
        // The handle is centred on the bag's top edge, and the bag, painted next, covers its lower
        // half.
        c.Fill(C::Ring(64, 46, 22, 9), kNavy);
        c.Fill(C::RoundRect(22, 46, 84, 68, 12), kPink);
        c.Fill(C::Circle(48, 66, 5), kWhite);
        c.Fill(C::Circle(80, 66, 5), kWhite);
    });
    add("fx/spark", 64, 64, [](Canvas& c) {
        // Both ends are the same white and just the alpha falls to 0. Since the picture stores
        // straight alpha, a darker outer colour would show as a grey fringe.
        c.Fill(C::Circle(32, 32, 31), C::Radial(kWhite, kWhite.WithAlpha(0), 32, 32, 31));
    });
    add("fx/star", 64, 64, [](Canvas& c) { c.Fill(C::Star(32, 32, 30, 8, 4, 0), kWhite); });
    return out;
}

}  // namespace artgen
