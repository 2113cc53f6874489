#pragma once

namespace swish {

// The game's canvas in a page: a portrait screen is filled whole; a
// landscape one (a desktop browser, a turned phone) shows a 9:16 portrait
// column at full height, centred, the rest left to the page. The drawing
// buffer has the device's pixels (CSS size times devicePixelRatio).
struct Letterbox {
    float cssWidth = 0, cssHeight = 0;  // the canvas on the page
    float cssLeft = 0;                  // its offset from the page's left edge
    int pixelWidth = 1, pixelHeight = 1;

    static Letterbox Fit(float viewWidth, float viewHeight, float devicePixelRatio);
};

}  // namespace swish
