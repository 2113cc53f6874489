#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Image;

// Shown by the game controller when a single-mode game is over: slides in
// and offers a revive through a rewarded ad or giving up.
class BSKReviveLayer : public Component {
public:
    Ref<GameObject> bg;
    Ref<Image> progressBar;
    Ref<GameObject> noAdTip;
    float delayTime = 5;  // seconds of real time
    float currentTime = 0;
    bool countDown = false;
    Vector3 hiddenLocalPos{0, 640, 0};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The revive button: with no rewarded ad ready, says so for 2 s.
    void PressRevive();

private:
    Routine HideTipLater();
};

}  // namespace swish
