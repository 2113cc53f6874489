#include "content/ShootingTray.h"

#include <cmath>

#include "content/ContentKit.h"
#include "content/MachineTemplates.h"
#include "content/StrayBallNudge.h"
#include "content/TrayLayout.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"

namespace swish {

namespace {
constexpr float kThick = 0.12f;

// A slab whose top surface runs from (z0, y0) to (z1, y1) across the width.
GameObject* Slope(const char* name, GameObject* parent, float halfWidth, float z0, float y0, float z1, float y1, Color c) {
    float dz = z1 - z0, dy = y1 - y0;
    float len = std::sqrt(dz * dz + dy * dy);
    float angle = std::atan2(dy, dz) * Mathf::Rad2Deg;
    // Centre moved down by half the thickness along the slab's normal.
    float nz = dy / len, ny = -dz / len;
    Vector3 centre{0, (y0 + y1) / 2 + ny * kThick / 2, (z0 + z1) / 2 + nz * kThick / 2};
    return ContentKit::Box(parent, {.name = name,
                                    .pos = centre,
                                    .size = {2 * halfWidth, kThick, len},
                                    .color = c,
                                    .eulerDegrees = {-angle, 0, 0}});
}

// A wall standing on the floor plan from (x0, z0) to (x1, z1).
GameObject* Guide(const char* name, GameObject* parent, float x0, float z0, float x1, float z1, float y, float h, Color c) {
    float dx = x1 - x0, dz = z1 - z0;
    float len = std::sqrt(dx * dx + dz * dz);
    float yaw = std::atan2(dx, dz) * Mathf::Rad2Deg;
    GameObject* g = ContentKit::Box(parent, {.name = name,
                                             .pos = {(x0 + x1) / 2, y, (z0 + z1) / 2},
                                             .size = {0.1f, h, len},
                                             .color = c,
                                             .eulerDegrees = {0, yaw, 0}});
    ContentKit::Slippery(g);
    return g;
}

// A narrow slab along the top of a wall, turned so that its outer edge is
// the higher one.
constexpr float kCapWidth = 0.16f;
constexpr float kCapThick = 0.04f;
constexpr float kCapDegrees = 30;
void Cap(const char* name, GameObject* parent, Vector3 pos, Vector3 size, Vector3 euler, Color c) {
    ContentKit::Box(parent, {.name = name, .pos = pos, .size = size, .color = c, .eulerDegrees = euler});
}
}  // namespace

Vector3 ShootingTray::RestSpot(int i) {
    // Packed from the left wall along the tilted fold.
    float x = -kHalfWidth + 0.26f + 0.51f * static_cast<float>(i);
    return {x, kFoldY + 0.34f + x * std::tan(kTiltDegrees * Mathf::Deg2Rad), kFoldZ};
}

GameObject* ShootingTray::Build(GameObject* parent) {
    using MT = MachineTemplates;
    GameObject* tray = ContentKit::Empty("Tray", parent);
    tray->AddComponent<TrayLayout>();
    tray->AddComponent<StrayBallNudge>();
    Color bedColor{0.2f, 0.26f, 0.45f};  // deep blue: the orange balls stand out on it
    Color rim{0.95f, 0.75f, 0.2f};
    Color side{0.16f, 0.17f, 0.24f};

    // The bed leans a little to the left about the fold's middle: balls line
    // up from the left wall one beside the other instead of piling up.
    GameObject* bed = ContentKit::Empty("tray_bed", tray, {0, kFoldY, 0});
    bed->transform.localRotation = Quaternion::Euler(0, 0, kTiltDegrees);
    float y0 = -kFoldY;  // bed coordinates
    // The slope under the laying-out slots: new balls roll forward into the
    // fold, where the returned ones also lie, in one row the camera sees whole.
    ContentKit::Box(bed, {.name = "wall_back",
                          .pos = {0, y0 + kNearY + 0.1f, kNearZ - 0.05f},
                          .size = {2 * kHalfWidth + 0.2f, 0.5f, 0.1f},
                          .color = side});
    // The walls' tops lean in: a ball landing on one rolls into the tray
    // instead of off the outside of the tilted bed.
    Cap("wall_back_cap", bed, {0, y0 + kNearY + 0.35f, kNearZ - 0.05f}, {2 * kHalfWidth + 0.2f, kCapThick, kCapWidth},
        {kCapDegrees, 0, 0}, side);
    // The fold is a trough a ball wide with steep sides: the balls queue in
    // it one beside the other and none is pushed out towards the player.
    float tz = kFoldZ - kTroughHalf, ty = kFoldY + kTroughDepth;
    Slope("tray_slope", bed, kHalfWidth + 0.1f, kNearZ, y0 + kNearY, tz, y0 + ty, bedColor);
    Slope("trough_near", bed, kHalfWidth + 0.1f, tz, y0 + ty, kFoldZ, y0 + kFoldY, bedColor);
    // The fold's far side: balls rest against it. Untagged like the slope, so
    // that a ball lying there is never judged, however it is jostled.
    Slope("wall_front", bed, kHalfWidth + 0.1f, kFoldZ, y0 + kFoldY, kFoldZ + kTroughHalf, y0 + ty, rim);
    Slope("trough_far", bed, kHalfWidth + 0.1f, kFoldZ + kTroughHalf, y0 + ty, kRiseZ + 0.1f, y0 + kRiseY + 0.04f, bedColor);
    for (float sx : {-1.0f, 1.0f}) {
        const char* n = sx < 0 ? "side_left" : "side_right";
        ContentKit::Slippery(ContentKit::Box(bed, {.name = n,
                                                   .pos = {sx * (kHalfWidth + 0.05f), y0 + 2.15f, (kNearZ + kRiseZ) / 2},
                                                   .size = {0.1f, 1.3f, kRiseZ - kNearZ},
                                                   .color = side}));
        Cap(sx < 0 ? "side_left_cap" : "side_right_cap", bed, {sx * (kHalfWidth + 0.05f), y0 + 2.8f, (kNearZ + kRiseZ) / 2},
            {kCapWidth, kCapThick, kRiseZ - kNearZ}, {0, 0, sx * kCapDegrees}, side);
    }
    // The ramp down from the machine's floor, narrowing to the tray.
    // It ends over wall_front, a little above its higher side, so a ball
    // rolls off it onto the bed wherever it comes down.
    float edge = kHalfWidth * std::tan(kTiltDegrees * Mathf::Deg2Rad);
    Slope("ramp", tray, MT::kHalfWidth, kRiseZ, kRiseY + edge + 0.03f, MT::kFloorFrontZ + 0.05f,
          MT::kFloorFrontY - 0.03f, bedColor);
    for (float sx : {-1.0f, 1.0f}) {
        // Long and shallow, from well up the machine's floor: a ball running
        // along the glass is turned in gently instead of stopping in a corner.
        Guide(sx < 0 ? "guide_left" : "guide_right", tray, sx * (kHalfWidth + 0.05f), kRiseZ - 0.1f,
              sx * (MT::kHalfWidth + 0.02f), MT::kFloorFrontZ + 1.6f, 2.9f, 1.4f, side);
    }
    // Invisible and tagged "floor", over the machine floor's front edge: a
    // ball knocked back towards the player has landed when it gets here, so
    // that it can be picked again once it lies in the fold. Thrown balls pass
    // well above it; rolling ones below.
    ContentKit::Box(tray, {.name = "return_pane",
                           .pos = {0, 3.75f, MT::kFloorFrontZ + 0.05f},
                           .size = {2 * MT::kHalfWidth, 0.8f, 0.1f},
                           .tag = "floor",
                           .draw = false});

    // Stalled balls end on the machine's floor or on the ramp: well below the
    // rings and the slow top of every flight.
    float z0 = kRiseZ, z1 = MT::kFloorBackZ;
    ContentKit::TriggerBox("PlayZone", tray, {0, 2.7f, (z0 + z1) / 2}, {2 * MT::kHalfWidth, 2.0f, z1 - z0});

    // Outside the play area.
    ContentKit::TriggerBox("deadZone_below", tray, {0, -1.0f, 4}, {40, 1.0f, 40}, "deadZone");
    ContentKit::TriggerBox("deadZone_far", tray, {0, 5, 14}, {40, 20, 1}, "deadZone");
    ContentKit::TriggerBox("deadZone_near", tray, {0, 5, -3}, {40, 20, 1}, "deadZone");
    ContentKit::TriggerBox("deadZone_left", tray, {-4.5f, 5, 5}, {1, 20, 40}, "deadZone");
    ContentKit::TriggerBox("deadZone_right", tray, {4.5f, 5, 5}, {1, 20, 40}, "deadZone");
    ContentKit::TriggerBox("deadZone_top", tray, {0, 11, 5}, {40, 1, 40}, "deadZone");

    // The hall's ground, a look only.
    GameObject* ground = ContentKit::Empty("ground", tray, {0, 0.9f, 5});
    ContentKit::Look(ground, static_cast<int>(MeshRenderer::Primitive::Box), {30, 0.1f, 30}, {0.16f, 0.12f, 0.3f});
    return tray;
}

}  // namespace swish
