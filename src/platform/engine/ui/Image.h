#pragma once
#include <string>

#include "platform/engine/ui/Graphic.h"

namespace swish {

// A picture (or a flat colour when there is no sprite) in its rect.
// Filled images show only fillAmount of the picture, as progress bars do.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;   // picture path ("Sprites/coin"), "" = none
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
    // Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);
    void SetSprite(const std::string& path) { sprite = path; }
    bool hasSprite() const { return !sprite.empty(); }

private:
    float fillAmount_ = 1;
};

}  // namespace swish
