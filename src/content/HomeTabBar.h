#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;
class Text;

// The home's bottom bar: the tabs that are shown stand evenly across it,
// so none leaves a hole, and the tab of the view on screen wears its mark
// (a plate and a gold caption; never a grey tint, which reads as disabled).
class HomeTabBar : public Component {
public:
    struct Tab {
        Ref<GameObject> button;  // a child of the bar
        Ref<GameObject> mark;    // shown while its view is
        Ref<Text> caption;
        Ref<GameObject> view;    // the view it opens; none for a panel over the view
    };
    std::vector<Tab> tabs;

    // Lays the tabs out and marks the one of the view shown.
    void Refresh();
    void LateUpdate() override { Refresh(); }
};

}  // namespace swish
