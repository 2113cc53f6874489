#pragma once
#include <string>

#include "platform/engine/Math.h"

namespace swish {

class GameObject;

// The basket machine templates "machine_1" .. "machine_6": frame, floor
// (tagged "floor"), side blocks, scoreboard, baskets sets with rings of
// capsules ("basket"), "trigger1"/"trigger2", cloth nets, boards, poles,
// bosses, chasing lights and a colour palette.
class MachineTemplates {
public:
    // Layout in world units (the machine stands at the scene origin).
    static constexpr float kRingY = 4.5f;
    static constexpr float kRingZ = 8.55f;
    // Centre of the rim tube. A full-power flick (most natural flicks are)
    // comes down just short of the back of the rim: this much ring lets about
    // a third of them drop in clean, the others rattle in off the rim.
    static constexpr float kRingRadius = 0.535f;
    static constexpr float kRimTube = 0.035f;
    static constexpr int kRimSegments = 16;
    // The rim's back touches the board: no ball drops between the two, and a
    // ball lying on the rim against the board has its centre over the ring's
    // inside (it rolls in) everywhere but at the very sides.
    static constexpr float kBoardGap = 0.0f;
    static constexpr float kBoardLeanDegrees = 14;  // top towards the player: a ball leaning on it is pressed off
    static constexpr float kHalfWidth = 2.3f;    // inner side walls
    static constexpr float kFloorFrontZ = 5.3f;
    static constexpr float kFloorBackZ = 11.3f;
    static constexpr float kFloorFrontY = 2.6f;  // top surface
    static constexpr float kFloorBackY = 3.3f;  // steep enough that no ball stops on it
    static constexpr float kFloorBounciness = 0.8f;
    static constexpr float kSideBlockX = 1.75f;  // the flick corridor is 0.3 inside these: the tray's whole row
    static constexpr int kCount = 6;
    // The boss figures, one at each side (x mirrored).
    static constexpr float kBossX = 1.7f, kBossY = 6.4f, kBossZ = 10.9f;

    static std::string Name(int id) { return "machine_" + std::to_string(id); }
    // Where the camera sits for this machine: close over the tray, so that
    // the row of balls fills the bottom of a portrait screen, the ring sits
    // two thirds up and the machine's lit top bar just under the scoreboard.
    static Vector3 CameraPosition() { return {0, 5.0f, -1.2f}; }
    static Vector3 CameraEuler() { return {11, 0, 0}; }
    static constexpr float kCameraFov = 64;
    static constexpr float kTopBarY = 6.25f;  // low enough to stay in view, above every flight at its z

    // Where the special shooters' balls start (objects of these names in
    // every machine: one per baskets set for the dunker, one for the
    // reverse shooter).
    static constexpr const char* kDunkStart = "dunkStart";
    static constexpr const char* kReverseStart = "reverseStart";
    // Beside the set's first basket, towards the middle, low and just in
    // front of the cabinet: the toss rises clear of the roof and the top
    // bar, and the ball is caught on its way up, in sight.
    static Vector3 DunkStart(float firstBasketX) {
        return {firstBasketX < 0 ? firstBasketX + 0.9f : firstBasketX - 0.9f, 2.9f, 4.1f};
    }
    // Low, in front of the cabinet and far enough from the camera that the
    // whole lob stays in sight under the scoreboard: its apex passes just
    // over the top bar, under the roof.
    static Vector3 ReverseStart() { return {0, 3.3f, 4.0f}; }

    static void RegisterAll();
    // One basket (ring, triggers, net, board, pole) at x under parent.
    static GameObject* MakeBasket(GameObject* parent, const std::string& name, float x);
};

}  // namespace swish
