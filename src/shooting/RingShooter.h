#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "shooting/NetColliderTable.h"
#include "shooting/SubscriberList.h"

namespace swish {

class Camera;
class Cloth;
class RigidBody;

// What the game controller and the level controller need of the shooters
// aimed at one basket of the machine (the dunker and the reverse shooter
// derive from this): the first basket and its net, set on every machine
// change; the ball in hand; a ball on request, announced with (uid, ball).
// It also keeps their pool of balls, which only ever grows: a ball is
// reused once whoever owns the scene has hidden it.
class RingShooter : public Component {
public:
    Ref<GameObject> ring;
    Ref<Cloth> net;
    Ref<GameObject> currentBall;
    // Slow motion near the catch; time-limited levels switch it off.
    bool enableSlomo = true;

    int64_t uid = 0;
    std::vector<Ref<GameObject>> Balls;
    int32_t nextBallId = 1;
    bool isPressed = false;
    bool isBallThrown = false;
    bool needBall = false;
    Vector3 newBallPosition;
    // A machine object of this name (searched in the active baskets set,
    // then the whole machine) gives newBallPosition on every machine change.
    std::string startAnchor;
    // Empty: the catalogue's template of the ball dress in use.
    std::string ballTemplate;
    Ref<Camera> cam;  // empty: the main camera
    SubscriberList<int64_t, GameObject*> _OnAddBall;

    // Asks for the next ball; it is handed out on a later playing frame.
    virtual void spawnBall() { needBall = true; }
    // Asks for the next ball after `seconds` of game time (the last one is
    // seen to land first).
    void spawnBallAfter(float seconds);
    // A ball not yet launched goes back to the pool.
    virtual void resetCurrentBallIfNotThrow();

    // A fresh play: every pool ball hidden, nothing in hand.
    void HideBalls();
    // The owner of the scene hides a judged ball after it has been seen land.
    void HideLater(GameObject* ball, float seconds);

    Camera* camera() const;
    RigidBody* currentBody() const;
    const NetColliderTable& netTable() const { return netColliders_; }
    // The game is playing (or there is no game controller, as in tests).
    static bool Playing();
    // The adaptive camera follows a special ball: no new ball meanwhile.
    static bool CameraBusy();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnMachineReplace();

protected:
    // Steps shared by both shooters' hand-out: reuse or make a pool ball,
    // register it with the net, place it at the start point, random turn,
    // active, kinematic, numbered. Null when no ball can be made.
    GameObject* PoolBall();
    void Announce(GameObject* ball, SubscriberList<int64_t, GameObject*>& classList);
    void PlayWoof() const;
    Ref<GameObject> spawned_;  // "SpawnedObjects"
    NetColliderTable netColliders_{5};
    Ref<RigidBody> body_;

private:
    Routine HideAfter(Ref<GameObject> ball, float seconds);
    Routine SpawnAfter(float seconds);
    bool subscribed_ = false;
};

}  // namespace swish
