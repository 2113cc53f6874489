/*
 * Gives a UI graphic its rect, root canvas, final colour and clip area by looking at its own
 * object and climbing the parents. HitTest combines the rect with the clip area.
 */
#include "platform/engine/ui/Graphic.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"

namespace swish {

void Graphic::Awake() { RectTransform::Of(gameObject()); }

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

// The climb does not stop at the first canvas; the last one found is the outermost.
Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

Color Graphic::drawColor() const {
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    c.a *= CanvasGroup::AlphaOf(gameObject());
    return c;
}

// Starts at the parent, so a ScrollRect on the graphic's own object does not clip it. out is left
// untouched when the result is false.
bool Graphic::GetClipRect(Rect& out) const {
    bool clipped = false;
    for (GameObject* g = gameObject()->parent(); g; g = g->parent()) {
        auto* sr = g->GetComponent<ScrollRect>();
        if (!sr || !sr->enabled()) continue;
        RectTransform* vr = sr->viewRect();
        if (!vr) continue;
        Rect r = vr->screenRect();
        if (!clipped) {
            out = r;
            clipped = true;
        } else {
            float x0 = std::max(out.x, r.x), y0 = std::max(out.y, r.y);
            float x1 = std::min(out.x + out.width, r.x + r.width), y1 = std::min(out.y + out.height, r.y + r.height);
            // Viewports that do not overlap give an empty rect: x ranges 0 to 100 and 150 to 200
            // give width max(0, 100 - 150) = 0.
            out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
    }
    return clipped;
}

bool Graphic::HitTest(Vector2 p) const {
    RectTransform* r = rectTransform();
    if (!r || !r->ContainsScreenPoint(p)) return false;
    Rect clip;
    if (GetClipRect(clip) && !clip.Contains(p)) return false;
    return true;
}

}  // namespace swish
