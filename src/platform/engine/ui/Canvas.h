#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace swish {

class Graphic;

// A root of UI drawn over the 3D view. Layouts are authored at a reference
// resolution (1080 x 1920 portrait) and scaled to the screen: the scale
// factor blends the width and height ratios in log space by
// matchWidthOrHeight (0 = width, 1 = height), as Unity's canvas scaler.
// A root canvas sits at the screen centre with that scale, so world
// positions of its elements are screen pixels.
class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float constantScaleFactor = 1;  // ConstantPixelSize
    int sortingOrder = 0;           // higher draws on top and is hit first

    float scaleFactor() const;
    // The screen in canvas units.
    Vector2 size() const;
    bool isRootCanvas() const;
    // Puts a root canvas at the screen centre with the current scale.
    void Sync() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Enabled root canvases, bottom first (sortingOrder, then enable order).
    static std::vector<Canvas*> RootCanvases();
    // Graphics under this canvas that are drawn, in draw order (hierarchy
    // order; later siblings on top): active, enabled, not faded out by a
    // CanvasGroup with alpha 0.
    void CollectGraphics(std::vector<Graphic*>& out) const;

private:
    uint64_t enableSerial_ = 0;
};

}  // namespace swish
