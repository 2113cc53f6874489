#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Text;

// Level-mode ball counter with its lose-a-ball animation.
class BallsCountBlock : public Component {
public:
    Ref<GameObject> subBall;  // with an animator, hidden at start
    Ref<GameObject> ballIcon;
    Ref<Text> ballCountText;

    void Start() override;
    void RunSubBallAnim();
    void SetBallCount(int cnt);
};

}  // namespace swish
