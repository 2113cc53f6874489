#pragma once
#include <string>

#include "platform/engine/ui/Graphic.h"

namespace swish {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// A label drawn in its rect. fontSize is in canvas units (pixels at the
// reference resolution).
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    std::string font;          // "" = the default UI font
    bool wrap = true;          // wrap to the rect width, else overflow
    float lineSpacing = 1;

    Text() { raycastTarget = false; }
    void SetText(const std::string& t) { text = t; }
};

}  // namespace swish
