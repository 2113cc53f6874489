#pragma once

namespace swish {

class GameObject;

// The READY / GO layer of a play, with a line under it.
class BSKCountDownLayerView {
public:
    // The layer under canvas, hidden; it carries BSKCountDownLayer.
    static GameObject* Build(GameObject* canvas, const char* target);
};

}  // namespace swish
