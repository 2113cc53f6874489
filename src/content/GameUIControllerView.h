#pragma once

namespace swish {

class GameObject;

// The in-play controls of the arcade and time attack scenes on the play
// canvas: the pause button in the top row's left corner.
class GameUIControllerView {
public:
    struct Made {
        GameObject* opNode = nullptr;  // carries GameUIController
        GameObject* pauseButton = nullptr;
    };

    // pauseLayer: the layer the pause button opens.
    static Made Build(GameObject* playCanvas, GameObject* pauseLayer);
};

}  // namespace swish
