/*
 * Computes the canvas's place on the page and its drawing-buffer size from the view size and pixel
 * ratio.
 */
#include "platform/engine/render/Letterbox.h"

#include <cmath>

namespace swish {

Letterbox Letterbox::Fit(float viewWidth, float viewHeight, float devicePixelRatio) {
    Letterbox b;
    // Negated comparisons also catch NaN, returning the defaults: zero CSS size, 1x1 pixels.
    if (!(viewWidth > 0) || !(viewHeight > 0)) return b;
    const float ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0f;
    b.cssHeight = viewHeight;
    // A 1600x900 view gives width 506.25 and left 546.875; a square one is filled whole.
    b.cssWidth = viewWidth <= viewHeight ? viewWidth : viewHeight * 9.0f / 16.0f;
    b.cssLeft = (viewWidth - b.cssWidth) / 2;
    b.pixelWidth = static_cast<int>(std::lround(b.cssWidth * ratio));
    b.pixelHeight = static_cast<int>(std::lround(b.cssHeight * ratio));
    if (b.pixelWidth < 1) b.pixelWidth = 1;
    if (b.pixelHeight < 1) b.pixelHeight = 1;
    return b;
}

}  // namespace swish
