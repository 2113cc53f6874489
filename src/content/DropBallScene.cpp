/*
 * Builds the drop-ball board from the constants below and wires its game to the session and the
 * HUD. The board comes first, then DropBallGame with the same measurements, then the session,
 * whose start callback needs the game. From there the session starts the play, onFinished passes
 * the result back to the session, and onSlot pops up the points won. The slot labels come late
 * because they need both the camera and the HUD canvas.
 */
#include "content/DropBallScene.h"

#include <string>
#include <vector>

#include "content/ContentKit.h"
#include "content/MiniGameAutoPlayer.h"
#include "content/MiniGameHud.h"
#include "content/MiniGameSceneKit.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "minigames/DropBallGame.h"
#include "minigames/MiniGameSession.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

using Prim = MeshRenderer::Primitive;

// The board, in world units in the plane z = 0.
// The walls stand far enough out that a ball passes between them and the
// outer pegs instead of wedging there.
constexpr float kLeft = -4.75f, kRight = 4.75f;
constexpr float kPegLeft = -4.5f, kPegRight = 4.5f;
constexpr float kBallRadius = 0.28f;
constexpr float kDropY = 6.3f;
constexpr int kRows = 9;
constexpr float kTopRowY = 4.9f, kRowGap = 1.05f, kPegGap = 1.0f, kPegRadius = 0.13f;
constexpr float kSlotTop = -5.9f, kFloorY = -7.5f;
// The wall lanes are a sure thing, so they pay least.
const std::vector<int32_t> kSlotValues = {10, 50, 20, 100, 20, 50, 10};
const Color kBoardColor{0.12f, 0.1f, 0.3f, 1};
const Color kFrameColor{0.95f, 0.5f, 0.16f, 1};
const Color kPegColor{1, 0.86f, 0.4f, 1};
const Color kSlotColors[] = {{0.86f, 0.24f, 0.5f, 1}, {0.22f, 0.55f, 0.95f, 1}, {0.25f, 0.8f, 0.45f, 1},
                             {1, 0.78f, 0.15f, 1}};

// Tests run from the highest value down, so the first match is the right one: 100 takes entry 3,
// 50 entry 0, 20 entry 2 and 10 entry 1. Testing for 20 first would swallow the larger values.
Color SlotColor(int32_t value) {
    if (value >= 100) return kSlotColors[3];
    if (value >= 50) return kSlotColors[0];
    if (value >= 20) return kSlotColors[2];
    return kSlotColors[1];
}

void Wall(GameObject* root, const std::string& name, Vector3 pos, Vector3 size, Color color) {
    GameObject* w = ContentKit::Box(root, {.name = name, .pos = pos, .size = size, .color = color});
    if (auto* c = w->GetComponent<BoxCollider>()) c->material.bounciness = 0.3f;
}

}  // namespace

DropBallGame* DropBallScene::Build() {
    Camera* cam = MiniGameSceneKit::MakeCamera({0, 0.2f, -22}, {}, 52, {0.05f, 0.05f, 0.12f, 1});
    GameObject* root = GameObject::Create("DropBoard");

    // Back panel and frame.
    MiniGameSceneKit::Prop(root, "back", static_cast<int>(Prim::Box), {0, -0.4f, 0.6f}, {kRight - kLeft + 0.8f, 15.6f, 0.2f},
                           kBoardColor);
    // Centred at -0.4, the side walls span from 7.1 down to -7.9: up to the top rail and past the
    // floor at -7.5.
    const float h = 15.0f, cy = -0.4f;
    Wall(root, "wallLeft", {kLeft - 0.2f, cy, 0}, {0.4f, h, 1.2f}, kFrameColor);
    Wall(root, "wallRight", {kRight + 0.2f, cy, 0}, {0.4f, h, 1.2f}, kFrameColor);
    Wall(root, "floor", {0, kFloorY, 0}, {kRight - kLeft + 0.8f, 0.4f, 1.2f}, kFrameColor);
    MiniGameSceneKit::Prop(root, "topRail", static_cast<int>(Prim::Box), {0, cy + h / 2, 0}, {kRight - kLeft + 0.8f, 0.3f, 1.2f},
                           kFrameColor, 0.3f);

    // Pegs in staggered rows.
    for (int r = 0; r < kRows; ++r) {
        const float y = kTopRowY - static_cast<float>(r) * kRowGap;
        const float off = (r % 2) ? kPegGap / 2 : 0;
        // Even rows run from -4 to 4 with nine pegs, odd rows from -3.5 to 3.5 with eight; the 0.3
        // margin keeps a ninth peg at 4.5 out of the odd rows. The outermost peg's edge is at 4.13
        // and the wall's face at 4.75, so a ball 0.56 wide has a lane of 0.62.
        for (float x = kPegLeft + kPegGap / 2 + off; x < kPegRight - 0.3f; x += kPegGap) {
            GameObject* peg = ContentKit::Empty("peg", root, {x, y, 0});
            auto* sc = peg->AddComponent<SphereCollider>();
            sc->radius = kPegRadius;
            sc->material.bounciness = 0.3f;
            sc->material.dynamicFriction = sc->material.staticFriction = 0.05f;
            // Drawn at 0.286 across, a little larger than the collider's 0.26.
            MiniGameSceneKit::Prop(peg, "pegLook", static_cast<int>(Prim::Sphere), {}, Vector3::one() * (2.2f * kPegRadius),
                                   kPegColor, 0.5f);
        }
    }

    // The slots: dividers, a coloured floor tile and the value on the HUD.
    const int n = static_cast<int>(kSlotValues.size());
    // Seven slots share 9.5 units, about 1.36 each. Six dividers are enough, as the side walls
    // close the outer slots.
    const float w = (kRight - kLeft) / static_cast<float>(n);
    for (int i = 1; i < n; ++i)
        Wall(root, "divider", {kLeft + w * static_cast<float>(i), (kSlotTop + kFloorY) / 2, 0},
             {0.16f, kSlotTop - kFloorY, 1.2f}, kFrameColor);
    // The tiles fill the depth from z = 0.4 to 0.5, flat against the back panel and behind the
    // balls, which reach 0.28 from the plane z = 0.
    for (int i = 0; i < n; ++i)
        MiniGameSceneKit::Prop(root, "slot" + std::to_string(i), static_cast<int>(Prim::Box),
                               {kLeft + w * (static_cast<float>(i) + 0.5f), (kSlotTop + kFloorY) / 2, 0.45f},
                               {w - 0.16f, kSlotTop - kFloorY - 0.2f, 0.1f}, SlotColor(kSlotValues[static_cast<size_t>(i)]),
                               0.25f);

    auto* game = root->AddComponent<DropBallGame>();
    // These must be the edges and values the dividers and tiles were built from, or the slot that
    // is scored would differ from the one that is seen.
    game->left = kLeft;
    game->right = kRight;
    game->dropY = kDropY;
    // Half a unit below the divider tops, at -6.4, where a ball's centre is already between two
    // dividers.
    game->slotY = kSlotTop - 0.5f;
    game->slotValues = kSlotValues;
    game->camera = cam;
    game->makeBall = MiniGameSceneKit::BallFactory(root, {.radius = kBallRadius, .bounciness = 0.4f});
    GameObject* marker = MiniGameSceneKit::Prop(root, "aimMarker", static_cast<int>(Prim::Sphere), {0, kDropY, 0},
                                                Vector3::one() * (2 * kBallRadius), {1, 1, 1, 1}, 0.6f);
    // A child of the marker, so it follows the aim without code of its own.
    MiniGameSceneKit::Prop(marker, "aimLine", static_cast<int>(Prim::Box), {0, -0.75f, 0}, {0.05f, 0.9f, 0.05f},
                           {1, 1, 1, 1}, 0.6f);
    game->aimMarker = marker;
    marker->SetActive(false);  // shown once the play runs

    Ref<DropBallGame> g = game;
    auto s = MiniGameSceneKit::MakeSession(MiniGameMode::DROP,
                                           {.title = "DROP BALL", .goal = "Tap where to drop the ball",
                                            .leftCaption = "BALLS", .rightCaption = "BEST SLOT"},
                                           [g] {
                                               if (DropBallGame* d = g.get()) d->BeginPlay();
                                           });
    game->scoreText = s.hud.score;
    game->ballsText = s.hud.left;
    // The highest entry of kSlotValues, written out by hand: change both together.
    s.hud.right->SetText("100");
    Ref<MiniGameSession> session = s.session;
    game->onFinished = [session](const MiniGamePlay::Result& r) {
        if (MiniGameSession* m = session.get()) m->Finish(r);
    };
    GameObject* canvas = s.hud.canvas;
    Ref<GameObject> canvasRef = canvas;
    game->onSlot = [canvasRef](int, int32_t value) {
        MiniGameHud::Popup(canvasRef.get(), "+" + std::to_string(value), -300);
    };
    // The slot values under the board.
    for (int i = 0; i < n; ++i) {
        // Projects the middle of the slot through the camera once, so the camera has to be in its
        // final place by now; a later move would leave the labels behind.
        const Vector2 at = MiniGameSceneKit::CanvasPoint(
            *cam, {kLeft + w * (static_cast<float>(i) + 0.5f), (kSlotTop + kFloorY) / 2, 0});
        Text* value = UIKit::Label(canvas, {.name = "slotValue" + std::to_string(i), .size = {150, 80}, .pos = at, .fontSize = 46,
                              .text = std::to_string(kSlotValues[static_cast<size_t>(i)]), .color = Color::white(),
                              .bold = true});
        MiniGameHud::AddUnderPanels(s.hud, value->gameObject());
    }
    // AddBot may return null, in which case no automatic player is attached to the game.
    if (MiniGameAutoPlayer* bot = MiniGameSceneKit::AddBot(s)) bot->dropBall = game;
    return game;
}

}  // namespace swish
