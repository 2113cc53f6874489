#include "content/CollapseWhenHidden.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace swish {

void CollapseWhenHidden::LateUpdate() {
    GameObject* o = optional.get();
    const bool collapse = o && !o->activeSelf();
    if (collapse == collapsed_) return;
    collapsed_ = collapse;
    // The box shrinks about its centre: everything moves down by half the
    // gap, and the rows below the hidden one up by the other half.
    const float d = collapse ? gap : -gap;
    RectTransform* box = RectTransform::Of(gameObject());
    box->sizeDelta.y -= d;
    for (const auto& owned : gameObject()->children()) {
        GameObject* child = owned.get();
        if (child == o) continue;
        RectTransform* rt = RectTransform::Of(child);
        Vector2 p = rt->anchoredPosition();
        p.y -= d / 2;
        for (const Ref<GameObject>& b : below)
            if (b.get() == child) p.y += d;
        rt->SetAnchoredPosition(p);
    }
}

}  // namespace swish
