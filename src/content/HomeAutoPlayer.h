#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;

// The home side of --autoplay: once per run it walks a route of the home's
// views, each opened through its button as a finger would, and then leaves
// the level view to the level bot, which presses Play. Without a route it
// only brings the level view up when the home opened on another list.
class HomeAutoPlayer : public Component {
public:
    static bool walkRoute;                        // set by the app: --autoplay without --levels
    static std::vector<std::string> viewsOpened;  // the views opened, in order ("home_views")
    // The buttons of the route, by object name under the home.
    static const std::vector<std::string>& Route();

    Ref<GameObject> homeUI, playButton;
    float thinkSeconds = 0.8f;  // real seconds a view is looked at before the next press

    void Start() override;
    void Update() override;

private:
    void Finish();
    size_t step_ = 0;
    int misses_ = 0;
    double at_ = 0;
    bool walking_ = false;
};

}  // namespace swish
