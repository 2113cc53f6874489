/*
 * Converts an object to a screen point, clicks there through the current EventSystem and checks
 * which object took the click.
 */
#include "platform/engine/ui/UITest.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"

namespace swish {

namespace {
bool Within(const GameObject* a, const GameObject* root) {
    for (const GameObject* g = a; g; g = g->parent())
        if (g == root) return true;
    return false;
}
}  // namespace

Vector2 UITest::CenterOf(GameObject* obj) {
    if (!obj) return {0, 0};
    auto* r = obj->GetComponent<RectTransform>();
    return r ? r->screenCenter() : Vector2{0, 0};
}

GameObject* UITest::ClickAt(Vector2 p) {
    EventSystem* es = EventSystem::current();
    return es ? es->ClickAt(p) : nullptr;
}

bool UITest::Click(GameObject* obj) {
    if (!obj || !obj->activeInHierarchy() || !obj->GetComponent<RectTransform>()) return false;
    GameObject* got = ClickAt(CenterOf(obj));
    // Accepts obj itself, a descendant or an ancestor. A sibling lying on top that takes the click
    // gives false, as does no receiver at all.
    return got && (Within(got, obj) || Within(obj, got));
}

}  // namespace swish
