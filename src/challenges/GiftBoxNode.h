#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Animator;
class GameObject;
class Text;

// The day's gift box in the challenge panel: how many challenges are done
// of the number needed, and whether it can be opened or was taken. The
// animator's "completed" and "claimed" drive its motion; the nodes show the
// state without one.
class GiftBoxNode : public Component {
public:
    Ref<Text> textFinishedNum;
    Ref<Text> textState;              // what the player can do with the box now
    Ref<GameObject> nodeReady;        // shown while it can be opened
    Ref<GameObject> nodeLocked;       // shown while challenges are missing
    Ref<Animator> animator;

    static constexpr const char* kLockedText = "Finish 5 challenges to open";
    static constexpr const char* kReadyText = "Your gift is ready!";
    static constexpr const char* kClaimedText = "Claimed - back tomorrow";

    void SetNum(int completed, int total);
    void SetState(bool completed, bool claimed);
    bool completed() const { return completed_; }
    bool claimed() const { return claimed_; }

private:
    bool completed_ = false;
    bool claimed_ = false;
};

}  // namespace swish
