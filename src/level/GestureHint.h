#pragma once
#include "data/DataPlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;
class Image;
class LevelController;

// The first level a player meets of each shooter (the flick, the dunk's
// catch and carry, the reverse slide) shows its gesture once: an animated
// hand over the real ball, gone at the player's first throw, which the save
// remembers. It takes no presses.
class GestureHint : public Component {
public:
    using Gesture = DataPlayer::HintGesture;

    Ref<Image> hand;  // its fingertip at the top middle of the picture

    static constexpr float kCycleSeconds = 1.6f;  // one gesture, real time
    static constexpr float kPressSeconds = 0.3f;  // the hand rests on the ball first
    static constexpr float kFlickRise = 380;      // canvas units the flick travels up
    static constexpr float kSlide = 200;          // canvas units the slide sways each way
    static constexpr float kTipInset = 14;        // canvas units from the picture's top to the fingertip

    // The gesture the level in play teaches and where its ball is on the
    // screen (pixels); false when none is to be shown now.
    struct Now {
        Gesture gesture = Gesture::FLICK;
        Vector3 ball;
        Vector3 ring;  // the dunk's aim
    };
    static bool Wanted(Now& out);
    // Where the fingertip is (screen pixels) and how opaque the hand is at
    // t seconds into the cycle; f is the canvas's pixels per unit.
    static Vector3 Fingertip(const Now& now, float t, float f, float& alpha);

    bool Showing() const { return showing_; }

    void LateUpdate() override;

private:
    static bool ThrownOnce(Gesture g, LevelController& lc);
    void Hide();
    float clock_ = 0;
    bool showing_ = false;
};

}  // namespace swish
