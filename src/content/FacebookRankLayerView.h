#pragma once

namespace swish {

class FacebookRankLayer;
class GameObject;

// The friends board (built, but opened by nothing on desktop: there is no
// social login there).
class FacebookRankLayerView {
public:
    struct Made {
        GameObject* layer = nullptr;
        FacebookRankLayer* panel = nullptr;
    };

    static Made Build(GameObject* parent);
};

}  // namespace swish
