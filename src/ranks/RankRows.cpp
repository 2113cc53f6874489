/*
 * Adds, clears, counts and sizes the child objects that stand for board rows. Removal is deferred:
 * a cleared row can stay among the children until the frame ends, so Clear and Count skip
 * destroyed ones, and a rebuild can clear and add within one frame.
 */
#include "ranks/RankRows.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/RectTransform.h"

namespace swish {

void RankRows::Clear(GameObject* content) {
    if (!content) return;
    for (const auto& child : content->children()) {
        if (child->isDestroyed()) continue;
        // Hidden now: the frame would otherwise draw the old rows with the new.
        child->SetActive(false);
        Destroy(child.get());
    }
}

GameObject* RankRows::Add(GameObject* content, const std::string& templateName, Vector2 pos) {
    GameObject* o = Templates::Instantiate(templateName, content);
    if (!o) return nullptr;
    if (auto* rt = o->GetComponent<RectTransform>()) rt->SetAnchoredPosition(pos);
    else o->transform.localPosition = {pos.x, pos.y, 0};
    return o;
}

int RankRows::Count(const GameObject* content) {
    int n = 0;
    if (content)
        for (const auto& child : content->children()) n += child->isDestroyed() ? 0 : 1;
    return n;
}

// content must not be null here or in FitWidth, unlike in Clear and Count; the panels check it
// before they call.
void RankRows::FitHeight(GameObject* content, float height) {
    if (auto* rt = content->GetComponent<RectTransform>()) rt->sizeDelta.y = height;
}

void RankRows::FitWidth(GameObject* content, float width) {
    if (auto* rt = content->GetComponent<RectTransform>()) rt->sizeDelta.x = width;
}

}  // namespace swish
