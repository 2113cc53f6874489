#include "content/ShootingTray.h"

#include <cmath>

#include "content/ContentKit.h"
#include "content/MachineTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"

namespace swish {

namespace {
// A slab whose top surface runs from (z0, y0) to (z1, y1) across the width.
GameObject* Slope(const char* name, GameObject* parent, float halfWidth, float z0, float y0, float z1, float y1, Color c) {
    float dz = z1 - z0, dy = y1 - y0;
    float len = std::sqrt(dz * dz + dy * dy);
    float angle = std::atan2(dy, dz) * Mathf::Rad2Deg;
    float thick = 0.12f;
    // Centre moved down by half the thickness along the slab's normal.
    float nz = dy / len, ny = -dz / len;
    Vector3 centre{0, (y0 + y1) / 2 + ny * thick / 2, (z0 + z1) / 2 + nz * thick / 2};
    return ContentKit::Box(
        parent,
        {.name = name, .pos = centre, .size = {2 * halfWidth, thick, len}, .color = c, .eulerDegrees = {-angle, 0, 0}});
}
}  // namespace

GameObject* ShootingTray::Build(GameObject* parent) {
    GameObject* tray = ContentKit::Empty("Tray", parent);
    Color wood{0.55f, 0.38f, 0.22f};
    Color rim{0.3f, 0.3f, 0.35f};

    // The rack: a flat floor so that balls laid out on it stay where they are.
    ContentKit::Box(
        tray, {.name = "rack_floor", .pos = {0, kRackTop - 0.15f, 0.6f}, .size = {2.0f, 0.3f, 2.2f}, .color = wood});
    ContentKit::Box(
        tray, {.name = "wall_front", .pos = {0, kRackTop + 0.15f, 1.75f}, .size = {2.2f, 0.3f, 0.1f}, .color = rim});
    ContentKit::Box(
        tray, {.name = "wall_back", .pos = {0, kRackTop + 0.15f, -0.55f}, .size = {2.2f, 0.3f, 0.1f}, .color = rim});
    ContentKit::Box(
        tray, {.name = "wall_left", .pos = {-1.05f, kRackTop + 0.15f, 0.6f}, .size = {0.1f, 0.3f, 2.2f}, .color = rim});
    ContentKit::Box(
        tray, {.name = "wall_right", .pos = {1.05f, kRackTop + 0.15f, 0.6f}, .size = {0.1f, 0.3f, 2.2f}, .color = rim});

    // The shelf: a shallow apron under the held ball meeting the steep return
    // ramp; balls come to rest in the fold between the two, where the camera
    // sees the shelf's whole width.
    ContentKit::Box(
        tray, {.name = "shelf_back", .pos = {0, 1.9f, 3.35f}, .size = {2 * kHalfWidth, 0.6f, 0.1f}, .color = rim});
    // Tagged "floor": a ball that flies back against it is told it has
    // landed, so that it can be picked again once it rolls into the shelf.
    ContentKit::Box(tray, {.name = "shelf_pane",
                           .pos = {0, 3.6f, 3.3f},
                           .size = {2 * kHalfWidth + 0.4f, 2.8f, 0.1f},
                           .tag = "floor",
                           .draw = false});
    Slope("apron", tray, kHalfWidth, 3.38f, kShelfY + 0.23f, kShelfZ, kShelfY, wood);
    // A low lip keeps the balls that come down the ramp in the fold, out of
    // the pick point where a launched ball would hit them. It is "floor": a
    // thrown ball that ends against it (knocked back over it, or launched
    // into it) has landed and can be picked again. A ball dropped from the
    // player's finger rolls into it too slowly to bounce, so that single
    // touch judges nothing.
    ContentKit::Box(
        tray,
        {.name = "shelf_lip", .pos = {0, kShelfY + 0.1f, kLipZ}, .size = {2 * kHalfWidth, 0.16f, 0.08f}, .color = rim})
        ->tag = "floor";
    Slope("ramp", tray, kHalfWidth, kShelfZ, kShelfY, MachineTemplates::kFloorFrontZ + 0.05f,
          MachineTemplates::kFloorFrontY + 0.02f, wood);
    for (float sx : {-1.0f, 1.0f}) {
        ContentKit::Slippery(ContentKit::Box(tray, {.name = sx < 0 ? "side_left" : "side_right",
                                                    .pos = {sx * (kHalfWidth + 0.1f), 2.3f, 4.35f},
                                                    .size = {0.2f, 1.8f, 2.1f},
                                                    .color = rim}));
    }

    // Stalled balls end on the machine's floor or on the ramp: well below the
    // rings and the slow top of every flight.
    float z0 = kShelfZ - 0.1f, z1 = MachineTemplates::kFloorBackZ;
    ContentKit::TriggerBox("PlayZone", tray, {0, 2.7f, (z0 + z1) / 2}, {2 * kHalfWidth, 2.0f, z1 - z0});

    // Outside the play area.
    ContentKit::TriggerBox("deadZone_below", tray, {0, -1.0f, 4}, {40, 1.0f, 40}, "deadZone");
    ContentKit::TriggerBox("deadZone_far", tray, {0, 5, 14}, {40, 20, 1}, "deadZone");
    ContentKit::TriggerBox("deadZone_near", tray, {0, 5, -3}, {40, 20, 1}, "deadZone");
    ContentKit::TriggerBox("deadZone_left", tray, {-4.5f, 5, 5}, {1, 20, 40}, "deadZone");
    ContentKit::TriggerBox("deadZone_right", tray, {4.5f, 5, 5}, {1, 20, 40}, "deadZone");
    ContentKit::TriggerBox("deadZone_top", tray, {0, 11, 5}, {40, 1, 40}, "deadZone");

    // The hall's ground, a look only.
    GameObject* ground = ContentKit::Empty("ground", tray, {0, 0.9f, 5});
    ContentKit::Look(ground, static_cast<int>(MeshRenderer::Primitive::Box), {30, 0.1f, 30}, {0.18f, 0.16f, 0.2f});
    return tray;
}

}  // namespace swish
