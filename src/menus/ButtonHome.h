#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/SingleMode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;
class Text;

// One single-mode button on the home screen: the best score, and the lock
// overlay while too few chapter levels are passed.
class ButtonHome : public Component {
public:
    Ref<GameObject> nodeLock, iconLock, starsNode;
    Ref<Text> textLock, textHighScore;
    std::vector<Ref<GameObject>> stars;  // carried for the look; nothing fills them
    SingleMode singleMode = SingleMode::ARCADE;
    int32_t levelLimit = 0;
    bool isLocked = false;

    void OnEnable() override;
    void Update() override;

    void OnClick();
    // The lock overlay's touch.
    void ShowLockHint();

private:
    std::string lockTemplate_;
};

}  // namespace swish
