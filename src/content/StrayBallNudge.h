#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;

// Keeps the scene's balls on the way back to the tray: a ball that lies
// still anywhere but on the tray's bed (the top of a wall or a post, a
// ledge of the machine) is pushed off towards the tray after a second, so
// that it rolls back instead of staying out of play.
class StrayBallNudge : public Component {
public:
    float restSeconds = 1.0f;  // game seconds lying still before the push
    float stillSpeed = 0.1f;   // units/s: slower counts as lying still
    float pushSpeed = 1.5f;    // units/s towards the tray, along the ground
    float liftSpeed = 1.0f;    // units/s upwards, off a lip or an edge

    void FixedUpdate() override;
    // Whether a ball's centre at p lies over the tray's bed, between its walls.
    static bool OnTray(Vector3 p);

private:
    struct Still {
        Ref<GameObject> ball;
        float seconds = 0;
    };
    std::vector<Still> still_;
};

}  // namespace swish
