#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "shooting/NetColliderTable.h"

namespace swish {

class BSKBall;
class Cloth;
class Player;

// The ball factory shared by every shooter and the game controller; as a
// component, the older press-and-hold shooter: holding the shoot button
// raises the power, and the thrower figure throws the ball at its hoop.
class BSKShooter : public Component {
public:
    static constexpr int clothSphereColliderPairNum = 10;

    // The scene's button shooter, or none.
    static Ref<BSKShooter> shooter;

    // Next ball id; starts at 1 and is never reset while the process lives.
    static int32_t ballId;

    // A new ball from the named ball template: fresh id, detached, layer 8,
    // random orientation, scaled to unitScale, dynamic, with its flames.
    static GameObject* createBall(const std::string& templateName);
    static Quaternion GetRandomRot();

    std::vector<Ref<GameObject>> baskets;
    const std::vector<Ref<GameObject>>& Baskets() const { return baskets; }
    Ref<Cloth> net;
    std::vector<Ref<BSKBall>> balls;  // candidates, filled by the scene
    Ref<BSKBall> currentBall;
    Ref<Player> player;
    float power = 2.5f;
    float minPower = 2;
    float maxPower = 2.8f;
    float poseTime = 0.36f;
    Vector3 throwForce{};
    bool shootStart = false;
    // Told after each throw (the scene counts the shot).
    std::function<void()> onShot;

    const NetColliderTable& netTable() const { return clothColliders_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void shootBtnClickStart();
    void shootBtnClickEnd();
    void shootBtnClickCancel() {}
    // From the thrower's "fire" at its release frame.
    void shootEndEvent();

private:
    NetColliderTable clothColliders_{0};
};

}  // namespace swish
