/*
 * Assembles the pinball table from simple shapes, puts a PinballGame on its root and joins that
 * game to a mini-game session. The geometry comes first and derives from a few shared limits, so
 * changing a limit moves the parts computed from it. The game component is added midway because
 * the flipper lengths are read from it; later steps fill in its bumpers, basket, ball factory and
 * texts. Control then runs both ways: the session starts play through a callback, and the game
 * hands its result back to the session.
 */
#include "content/PinballScene.h"

#include <cmath>
#include <string>

#include "content/ContentKit.h"
#include "content/MiniGameAutoPlayer.h"
#include "content/MiniGameHud.h"
#include "content/MiniGameSceneKit.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "minigames/MiniGameSession.h"
#include "minigames/PinballGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

using Prim = MeshRenderer::Primitive;

// The table in world units, in the plane z = 0; the play field lies left of
// the launch lane.
constexpr float kLeft = -4.6f, kRight = 4.6f, kTop = 6.9f, kBottom = -7.6f;
// The lane runs from 3.6 to the right wall at 4.6. Half the lane wall's thickness takes 0.1 of
// that, leaving 0.9 for a ball 0.6 wide.
constexpr float kLaneX = 3.6f, kLaneTop = 3.4f;
// The field centre is midway between the left wall and the lane, (-4.6 + 3.6) / 2 = -0.5, and not
// x = 0. Change it along with either of them. The flipper pivots then fall at -2.75 and 1.75.
constexpr float kFlipperY = -5.6f, kFlipperGap = 2.25f, kFieldCentre = -0.5f;
const Color kTable{0.06f, 0.16f, 0.26f, 1};
const Color kRail{0.2f, 0.85f, 0.95f, 1};
const Color kFlipper{1, 0.5f, 0.16f, 1};
const Color kBumper{0.95f, 0.25f, 0.55f, 1};
const Color kRing{1, 0.42f, 0.1f, 1};

GameObject* Wall(GameObject* root, const std::string& name, Vector3 pos, Vector3 size, float angle = 0) {
    GameObject* w = ContentKit::Box(root, {.name = name, .pos = pos, .size = size, .color = kRail, .eulerDegrees = {0, 0, angle}});
    if (auto* c = w->GetComponent<BoxCollider>()) c->material.bounciness = 0.35f;
    return w;
}

// A wall from a to b (in the table's plane).
void Rail(GameObject* root, const std::string& name, Vector3 a, Vector3 b, float thick = 0.25f) {
    // The box is laid along x, centred between the ends and turned by the slope. The left corner
    // runs from (-4.6, 4.9) to (-2.6, 6.9): length 2.83, angle 45 degrees, centre (-3.6, 5.9). An
    // upright rail such as the lane wall has d.x = 0, which atan2 turns into 90 degrees.
    const Vector3 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    const float angle = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
    Wall(root, name, (a + b) * 0.5f, {len, thick, 1.2f}, angle);
}

// Builds a flipper whose root object sits on the hinge, with the blade as a child. Turning the
// root swings the blade about its inner end, the one fixed to the slope side.
GameObject* MakeFlipper(GameObject* root, const std::string& name, Vector3 pivot, bool left, float length) {
    GameObject* o = ContentKit::Empty(name, root, pivot);
    auto* rb = o->AddComponent<RigidBody>();
    // Kinematic, so the ball's hits cannot push the flipper; it moves only when code turns it.
    rb->SetKinematic(true);
    const float dir = left ? 1.0f : -1.0f;
    // Shifted by half its length, to the right for the left flipper and to the left for the right
    // one, so both blades point towards the middle.
    GameObject* blade = ContentKit::Empty("blade", o, {dir * length / 2, 0, 0});
    auto* bc = blade->AddComponent<BoxCollider>();
    bc->size = {length, 0.32f, 1.0f};
    bc->material.bounciness = 0.2f;
    // A capsule stands along y: turned onto the blade.
    MiniGameSceneKit::Prop(blade, "bladeLook", static_cast<int>(Prim::Capsule), {}, {0.34f, length + 0.1f, 0.5f}, kFlipper,
                           0.35f, {0, 0, 90});
    MiniGameSceneKit::Prop(o, "hub", static_cast<int>(Prim::Cylinder), {}, {0.45f, 0.6f, 0.45f}, {1, 1, 1, 1}, 0.4f,
                           {90, 0, 0});
    return o;
}

}  // namespace

PinballGame* PinballScene::Build() {
    Camera* cam = MiniGameSceneKit::MakeCamera({0, -0.1f, -22}, {}, 52, {0.04f, 0.04f, 0.1f, 1});
    GameObject* root = GameObject::Create("PinballTable");
    MiniGameSceneKit::Prop(root, "table", static_cast<int>(Prim::Box), {0, (kTop + kBottom) / 2, 0.6f},
                           {kRight - kLeft + 0.6f, kTop - kBottom + 0.6f, 0.2f}, kTable);

    // Outer walls, the top corners cut, the lane wall and the slopes down
    // to the flippers.
    Wall(root, "wallLeft", {kLeft - 0.15f, (kTop + kBottom) / 2, 0}, {0.3f, kTop - kBottom, 1.2f});
    // The centre lies half the thickness outside the limit, at 4.75, which puts the inner face
    // exactly on 4.6. The other outer walls follow the same rule.
    Wall(root, "wallRight", {kRight + 0.15f, (kTop + kBottom) / 2, 0}, {0.3f, kTop - kBottom, 1.2f});
    Wall(root, "wallTop", {0, kTop + 0.15f, 0}, {kRight - kLeft, 0.3f, 1.2f});
    Rail(root, "cornerLeft", {kLeft, kTop - 2.0f, 0}, {kLeft + 2.0f, kTop, 0});
    // This corner hangs over the lane, so a ball shot straight up meets the slope and is turned
    // left into the field.
    Rail(root, "cornerRight", {kRight - 2.2f, kTop, 0}, {kRight, kTop - 2.2f, 0});
    Rail(root, "laneWall", {kLaneX, kBottom, 0}, {kLaneX, kLaneTop, 0}, 0.2f);
    const float lx = kFieldCentre - kFlipperGap, rx = kFieldCentre + kFlipperGap;
    // The slopes end 0.15 outside the flipper pivots and 0.1 above them, so a ball rolling down is
    // passed on to the blade.
    Rail(root, "slopeLeft", {kLeft, -3.6f, 0}, {lx - 0.15f, kFlipperY + 0.1f, 0});
    Rail(root, "slopeRight", {kLaneX, -3.6f, 0}, {rx + 0.15f, kFlipperY + 0.1f, 0});
    Wall(root, "plunger", {(kLaneX + kRight) / 2, -6.75f, 0}, {kRight - kLaneX - 0.1f, 0.2f, 1.2f});

    auto* game = root->AddComponent<PinballGame>();
    // The lengths come from the game component, so the blades built here match the length the game
    // works with.
    game->leftFlipper.body = MakeFlipper(root, "flipperLeft", {lx, kFlipperY, 0}, true, game->leftFlipper.length);
    game->rightFlipper.body = MakeFlipper(root, "flipperRight", {rx, kFlipperY, 0}, false, game->rightFlipper.length);
    // The plunger's top face is at -6.65. A ball of radius 0.3 placed here has its lowest point at
    // -6.6, just clear of it, so it does not start overlapping the plate.
    game->launchPoint = {(kLaneX + kRight) / 2, -6.3f, 0};
    // No wall closes the bottom between the flippers; the game gets a line at -7.3 for balls that
    // fall through.
    game->drainY = kBottom + 0.3f;
    game->laneX = kLaneX;
    game->laneTop = kLaneTop;
    // The lane's one-way gate, as a flap over its mouth.
    MiniGameSceneKit::Prop(root, "laneGate", static_cast<int>(Prim::Box), {(kLaneX + kRight) / 2, kLaneTop + 0.25f, 0},
                           {kRight - kLaneX, 0.08f, 0.6f}, {1, 0.85f, 0.3f, 1}, 0.5f, {0, 0, 20});

    // Bumpers.
    // Three up top in the ball's path from the lane, two above the flippers.
    const Vector3 bumpers[] = {{-0.5f, 5.6f, 0}, {-2.9f, 4.5f, 0}, {1.9f, 4.5f, 0}, {-2.7f, 0.1f, 0}, {1.7f, 0.1f, 0}};
    for (const Vector3& c : bumpers) {
        GameObject* b = ContentKit::Empty("bumper", root, c);
        auto* sc = b->AddComponent<SphereCollider>();
        // Half the 1.1 width of the visible cylinder, so the ball bounces where the bumper appears
        // to end.
        sc->radius = 0.55f;
        sc->material.bounciness = 0.9f;
        GameObject* look = MiniGameSceneKit::Prop(b, "bumperLook", static_cast<int>(Prim::Cylinder), {}, {1.1f, 0.7f, 1.1f},
                                                  kBumper, 0.5f, {90, 0, 0});
        // The cap is a child of the turned cylinder, whose local -y points towards the camera, so
        // -0.3 brings it to the front.
        MiniGameSceneKit::Prop(look, "cap", static_cast<int>(Prim::Cylinder), {0, -0.3f, 0}, {0.7f, 0.2f, 0.7f},
                               {1, 1, 1, 1}, 0.7f);
        PinballGame::Bumper bump;
        bump.center = c;
        bump.look = look;
        game->bumpers.push_back(bump);
    }

    // The basket at the top: board, ring seen from the front, net; its rim
    // ends are solid.
    const Vector3 hoop{kFieldCentre, 2.4f, 0};
    game->basket = hoop;
    game->basketHalfWidth = 0.6f;
    MiniGameSceneKit::Prop(root, "backboard", static_cast<int>(Prim::Box), hoop + Vector3{0, 0.9f, 0.35f}, {2.6f, 1.6f, 0.1f},
                           {0.95f, 0.95f, 1, 1}, 0.15f);
    MiniGameSceneKit::Prop(root, "boardSquare", static_cast<int>(Prim::Box), hoop + Vector3{0, 0.55f, 0.28f},
                           {1.0f, 0.7f, 0.02f}, {0.9f, 0.2f, 0.2f, 1}, 0.3f);
    // Seen from the front the ring is a bar and the net a fan of cords.
    MiniGameSceneKit::Prop(root, "ring", static_cast<int>(Prim::Box), hoop, {1.8f, 0.14f, 0.3f}, kRing, 0.6f);
    // Each cord is tilted from its place on the ring to 0.55 of that offset at the hem. The first
    // runs from -0.8 to -0.44, giving about 21.8 degrees, the middle one is upright, and the last
    // mirrors the first.
    for (int i = 0; i < 5; ++i) {
        const float top = -0.8f + 0.4f * static_cast<float>(i);
        const float bottom = top * 0.55f;
        const float angle = -std::atan2(top - bottom, 0.9f) * 180.0f / 3.14159265f;
        MiniGameSceneKit::Prop(root, "netCord", static_cast<int>(Prim::Box),
                               hoop + Vector3{(top + bottom) / 2, -0.5f, 0.05f}, {0.05f, 0.95f, 0.05f},
                               {0.95f, 0.95f, 0.95f, 1}, 0.3f, {0, 0, angle});
    }
    MiniGameSceneKit::Prop(root, "netHem", static_cast<int>(Prim::Box), hoop + Vector3{0, -0.95f, 0.05f},
                           {0.95f, 0.05f, 0.05f}, {0.95f, 0.95f, 0.95f, 1}, 0.3f);
    // Small solid ends at 0.85 on either side leave 1.54 clear between them, so the 0.6 wide ball
    // can drop through or bounce off an end.
    for (float sx : {-1.0f, 1.0f}) {
        GameObject* rim = ContentKit::Empty("rim", root, hoop + Vector3{sx * 0.85f, 0, 0});
        rim->AddComponent<SphereCollider>()->radius = 0.08f;
    }

    // Physics gravity is off for this ball, so its downward pull has to come from the game.
    game->makeBall = MiniGameSceneKit::BallFactory(root, {.radius = 0.3f, .bounciness = 0.35f, .gravity = false});
    Ref<PinballGame> g = game;
    auto s = MiniGameSceneKit::MakeSession(MiniGameMode::PINBALL,
                                           {.title = "PINBALL", .goal = "Tap to launch, left or right to flip",
                                            .leftCaption = "BALLS", .rightCaption = "TIME"},
                                           [g] {
                                               if (PinballGame* p = g.get()) p->BeginPlay();
                                           });
    game->scoreText = s.hud.score;
    game->ballsText = s.hud.left;
    game->timeText = s.hud.right;
    Ref<MiniGameSession> session = s.session;
    // Session and game refer to each other through Refs, so a callback that comes after the other
    // side is destroyed is dropped.
    game->onFinished = [session](const MiniGamePlay::Result& r) {
        if (MiniGameSession* m = session.get()) m->Finish(r);
    };
    Ref<GameObject> canvas = s.hud.canvas;
    Ref<Camera> camRef = cam;
    // What the basket pays, printed on its board.
    Text* basketValue = UIKit::Label(s.hud.canvas, {.name = "basketValue", .size = {260, 50},
                                .pos = MiniGameSceneKit::CanvasPoint(*cam, hoop + Vector3{0, 1.4f, 0}), .fontSize = 40,
                                .text = "+" + std::to_string(PinballGame::kBasketPoints), .color = palette::kPanel,
                                .bold = true});
    // Placed below the HUD's panels, so that an open panel covers the printed value.
    MiniGameHud::AddUnderPanels(s.hud, basketValue->gameObject());
    game->onPoints = [canvas, camRef](int32_t points, Vector3 where) {
        // Awards smaller than a basket show no popup. Larger ones do, with the actual points in
        // the text.
        if (points < PinballGame::kBasketPoints) return;
        Camera* c = camRef.get();
        // Only the height of the scoring spot is used; without a camera it falls back to 0.
        MiniGameHud::Popup(canvas.get(), "SWISH! +" + std::to_string(points), c ? MiniGameSceneKit::CanvasPoint(*c, where).y : 0);
    };
    // AddBot may return null, in which case the game is left to the player.
    if (MiniGameAutoPlayer* bot = MiniGameSceneKit::AddBot(s)) bot->pinball = game;
    return game;
}

}  // namespace swish
