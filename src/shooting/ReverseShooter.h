#pragma once
#include <vector>

#include "platform/engine/Math.h"
#include "shooting/RingShooter.h"

namespace swish {

// The shooter of reverse levels: the game lobs each ball and the player
// moves the machine under it. A ball waits at the start point with its lob
// prepared towards a random point of the rings' plane; while the finger is
// down the machine follows it inside its window, and the lift launches the
// lob. A press that slides to the screen's edge is cancelled.
class ReverseShooter : public RingShooter {
public:
    static SubscriberList<int64_t, GameObject*> OnAddBall;

    static constexpr float kUnitsPerPixel = 0.02f;
    static constexpr float kEdge = 0.03f;  // viewport share at each side that cancels a press

    bool isCameraFollow = true;
    std::vector<Ref<Cloth>> nets;  // further nets that feel the balls (each under a "ring")
    float angleShoot = 0;
    Vector3 ThrowForce;
    bool outOfscreen = false;
    Vector3 mouseLastPos;
    // Where the machine may be moved (its root's x and y).
    Vector2 windowMin{-2, -2}, windowMax{1.5f, 0.5f};
    // Where the lobs come down: x and y drawn in these ranges, z the rings' plane.
    Vector2 targetMin{-2, 4}, targetMax{2, 7};
    float targetZ = 0;
    Vector3 target;  // the prepared lob's target
    // Shows where the prepared lob will come down (scene data; may be empty).
    Ref<GameObject> targetMark;
    SubscriberList<> _OnThrowBall;

    Vector3 getThrowForce() const { return ThrowForce; }
    void setThrowForce(Vector3 f) { ThrowForce = f; }
    // The lob's apex over the target for a ball at b.
    static float LobHeight(Vector3 b, Vector3 target);
    // Prepares the lob of a ball at b towards t: (h, v, 0) in ThrowForce and
    // the heading in angleShoot.
    void PrepareLob(Vector3 b, Vector3 t);
    // The machine position after a drag of `pixels` from `from`, in the window.
    Vector3 DraggedMachine(Vector3 from, Vector2 pixels) const;

    void ChangeBall(int ballId);
    void throwBall();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void HandOut();
    GameObject* Machine() const;
};

}  // namespace swish
