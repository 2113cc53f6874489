/*
 * Spreads the tabs whose buttons are active evenly over the bar and marks the first of them whose
 * view is on screen. LateUpdate reruns it, so a tab hidden or a view opened during Update is
 * picked up without a call from outside.
 */
#include "content/HomeTabBar.h"

#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void HomeTabBar::Refresh() {
    auto* bar = gameObject()->GetComponent<RectTransform>();
    if (!bar) return;
    std::vector<Tab*> shown;
    for (Tab& t : tabs)
        if (t.button && t.button->activeSelf()) shown.push_back(&t);
    if (shown.empty()) return;
    const float width = bar->sizeDelta.x;
    const float step = width / static_cast<float>(shown.size());
    const Tab* marked = nullptr;
    for (const Tab* t : shown)
        if (t->view && t->view->activeInHierarchy()) {
            marked = t;
            break;
        }
    for (size_t i = 0; i < shown.size(); ++i) {
        Tab& t = *shown[i];
        if (auto* rt = t.button->GetComponent<RectTransform>()) {
            // With a bar 1000 wide and four tabs shown, step is 250 and the centres fall at -375,
            // -125, 125 and 375.
            rt->SetAnchoredPosition({-width / 2 + step * (static_cast<float>(i) + 0.5f), rt->anchoredPosition().y});
            rt->sizeDelta.x = step;
        }
        const bool on = &t == marked;
        if (t.mark && t.mark->activeSelf() != on) t.mark->SetActive(on);
        if (Text* c = t.caption.get()) c->color = on ? palette::kGold : palette::kSoft;
    }
}

}  // namespace swish
