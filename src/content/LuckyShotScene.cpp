/*
 * Builds the one-shot basketball court in code and returns the game component that plays on it.
 * The component is made early, because its ring and ballStart positions place the basket, the key,
 * the stand and the waiting ball. After the scenery come the ball factory and the hint dots handed
 * to the game, and last the session with its HUD. From there control runs through callbacks: the
 * session's one starts the round and fills in the prize, onShot updates the HUD, and onFinished
 * hands the result to the session. They hold Ref handles rather than raw pointers to the objects
 * they reach.
 */
#include "content/LuckyShotScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/ContentKit.h"
#include "content/MiniGameAutoPlayer.h"
#include "content/MiniGameHud.h"
#include "content/MiniGameSceneKit.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "data/DataPlayer.h"
#include "minigames/LuckyShotGame.h"
#include "minigames/MiniGameSession.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

using Prim = MeshRenderer::Primitive;

// The court in world units: the shooter at z = 0, the basket 13.5 ahead.
constexpr float kCourtWidth = 15, kCourtLength = 30;
// One sphere every 360 / 18 = 20 degrees round the ring.
constexpr int kRimPieces = 18;
const Color kFloor{0.78f, 0.52f, 0.3f, 1};
const Color kPaint{0.2f, 0.36f, 0.75f, 1};
const Color kLine{0.98f, 0.96f, 0.9f, 1};
const Color kRingColor{1, 0.4f, 0.08f, 1};
const Color kDot{1, 0.88f, 0.3f, 1};

}  // namespace

LuckyShotGame* LuckyShotScene::Build() {
    // Far enough back to see the whole arc, from the ball to the ring.
    MiniGameSceneKit::MakeCamera({-1.6f, 2.6f, -7.0f}, {-6, 4, 0}, 56, {0.08f, 0.09f, 0.2f, 1});
    GameObject* root = GameObject::Create("Court");
    auto* game = root->AddComponent<LuckyShotGame>();
    // The key, stand, banners and basket are all placed from this one position, so they follow if
    // the game's ring moves. The floor and the half-court marks are fixed and do not.
    const Vector3 ring = game->ring;

    // Centred 0.1 down and 0.2 thick, so its top is y = 0. The z centre is 30 / 2 - 6 = 9, which
    // runs the floor from 6 behind the shooter to 24 ahead.
    GameObject* floor = ContentKit::Box(root, {.name = "floor", .pos = {0, -0.1f, kCourtLength / 2 - 6}, .size = {kCourtWidth, 0.2f, kCourtLength},
                                               .color = kFloor, .tag = "floor"});
    if (auto* c = floor->GetComponent<BoxCollider>()) c->material.bounciness = 0.6f;
    // Court marks: the half-court line under the shooter, the key and its circle.
    MiniGameSceneKit::Prop(root, "midLine", static_cast<int>(Prim::Box), {0, 0.01f, 0.6f}, {kCourtWidth, 0.01f, 0.12f}, kLine);
    // 5.6 long around ring.z - 2.4, so it reaches from ring.z - 5.2, where the free-throw circle
    // is centred, to 0.4 past the ring. The marks lie slightly above y = 0 so that they do not
    // flicker against the floor's top.
    MiniGameSceneKit::Prop(root, "key", static_cast<int>(Prim::Box), {0, 0.01f, ring.z - 2.4f}, {3.6f, 0.01f, 5.6f}, kPaint);
    MiniGameSceneKit::Prop(root, "freeThrow", static_cast<int>(Prim::Torus), {0, 0.02f, ring.z - 5.2f}, {3.6f, 0.02f, 3.6f}, kLine);
    MiniGameSceneKit::Prop(root, "centreCircle", static_cast<int>(Prim::Torus), {0, 0.02f, 0.6f}, {3.6f, 0.02f, 3.6f}, kLine);
    // Stands behind the basket.
    MiniGameSceneKit::Prop(root, "stand", static_cast<int>(Prim::Box), {0, 3, ring.z + 6}, {kCourtWidth + 6, 6, 0.4f},
                           {0.16f, 0.12f, 0.34f, 1}, 0.2f);
    // Banners along the stand: bright, and nothing like the hint dots.
    const Color banners[] = {{0.95f, 0.5f, 0.16f, 1}, {0.2f, 0.46f, 0.86f, 1}, {0.22f, 0.72f, 0.34f, 1}};
    // Centres at x = -8, -4, 0, 4 and 8; a width of 3.6 leaves gaps of 0.4. At ring.z + 5.7 they
    // hang just in front of the stand, whose face is at ring.z + 5.8.
    for (int i = 0; i < 5; ++i)
        MiniGameSceneKit::Prop(root, "banner", static_cast<int>(Prim::Box),
                               {-8.0f + 4.0f * static_cast<float>(i), 1.0f, ring.z + 5.7f}, {3.6f, 1.2f, 0.1f},
                               banners[i % 3], 0.45f);
    // The basket: pole, board, ring with a solid rim, net.
    MiniGameSceneKit::Prop(root, "pole", static_cast<int>(Prim::Box), {0, 1.6f, ring.z + 1.3f}, {0.18f, 3.2f, 0.18f},
                           {0.3f, 0.3f, 0.36f, 1});
    GameObject* board = ContentKit::Box(root, {.name = "backboard", .pos = {0, ring.y + 0.55f, ring.z + 0.6f},
                                               .size = {1.8f, 1.05f, 0.05f}, .color = {0.96f, 0.97f, 1, 1}});
    (void)board;
    // The board's front face is at ring.z + 0.6 - 0.025 = ring.z + 0.575, and this square spans
    // 0.565 to 0.575, lying right on it. Move the two together or the square sinks into the board.
    MiniGameSceneKit::Prop(root, "boardSquare", static_cast<int>(Prim::Box), {0, ring.y + 0.3f, ring.z + 0.57f},
                           {0.6f, 0.45f, 0.01f}, {0.9f, 0.15f, 0.15f, 1}, 0.3f);
    MiniGameSceneKit::Prop(root, "ring", static_cast<int>(Prim::Torus), ring,
                           {2 * LuckyShotGame::kRingRadius, 0.04f, 2 * LuckyShotGame::kRingRadius}, kRingColor, 0.5f);
    MiniGameSceneKit::Prop(root, "net", static_cast<int>(Prim::Cylinder), ring + Vector3{0, -0.22f, 0},
                           {0.62f, 0.4f, 0.62f}, {0.95f, 0.95f, 0.95f, 1}, 0.25f);
    // Small spheres stand in for a solid ring: each sits at ring height, kRingRadius from the
    // centre, with i = 0 on the +x side and i = 9 opposite.
    for (int i = 0; i < kRimPieces; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kRimPieces;
        GameObject* rim = ContentKit::Empty("rim", root,
                                            ring + Vector3{std::cos(a) * LuckyShotGame::kRingRadius, 0,
                                                           std::sin(a) * LuckyShotGame::kRingRadius});
        auto* sc = rim->AddComponent<SphereCollider>();
        sc->radius = 0.025f;
        sc->material.bounciness = 0.5f;
    }

    // The ball at the shooter's feet until it is thrown.
    GameObject* ready = MiniGameSceneKit::Prop(root, "readyBall", static_cast<int>(Prim::Sphere), game->ballStart,
                                               Vector3::one() * (2 * LuckyShotGame::kBallRadius), {1, 0.55f, 0.2f, 1});
    if (auto* r = ready->GetComponent<MeshRenderer>()) r->material().texture = "Sprites/ball/tex_1";
    auto make = MiniGameSceneKit::BallFactory(root, {.radius = LuckyShotGame::kBallRadius, .bounciness = 0.6f, .flat = false});
    Ref<GameObject> readyRef = ready;
    // The waiting ball is hidden before the real one is made, so that two balls never show at
    // once. The factory is captured by value because this callback outlives Build.
    game->makeBall = [make, readyRef](Vector3 at) {
        if (GameObject* r = readyRef.get()) r->SetActive(false);
        return make(at);
    };
    // A fixed pool, made once and hidden; the game gets the dots through its list in the order
    // they are made.
    for (int i = 0; i < LuckyShotGame::kMaxDots; ++i) {
        GameObject* d = MiniGameSceneKit::Prop(root, "hintDot", static_cast<int>(Prim::Sphere), {}, {0.13f, 0.13f, 0.13f},
                                               kDot, 1.0f);
        d->SetActive(false);
        game->dots.push_back(d);
    }

    Ref<LuckyShotGame> g = game;
    // The session callback below is written before the prize label exists, so it shares this
    // holder, which is filled once the label is made. While it is still empty the callback leaves
    // the prize text alone.
    auto prizeText = std::make_shared<Ref<Text>>();
    auto s = MiniGameSceneKit::MakeSession(MiniGameMode::ROULETTE,
                                           {.title = "LUCKY SHOT", .goal = "Flick up to shoot from half court",
                                            .leftCaption = "SHOTS", .rightCaption = "HINT"},
                                           [g, prizeText] {
                                               LuckyShotGame* l = g.get();
                                               if (!l) return;
                                               // The stored fail days go in before BeginPlay, so
                                               // the round starts with them, and the badge's amount
                                               // is worked out from the same number.
                                               l->failDays = DataPlayer::getInstance().getMiniGameFailDays(
                                                   static_cast<int>(MiniGameMode::ROULETTE));
                                               l->BeginPlay();
                                               if (Text* t = prizeText->get())
                                                   t->SetText("x" + std::to_string(LuckyShotGame::PrizeGems(l->failDays)));
                                           });
    // The prize in the sky over the court: what a make pays today.
    GameObject* prize = UIKit::Panel("prizeBadge", s.hud.canvas, {520, 150}, {0.07f, 0.09f, 0.17f, 0.85f}, {0, 470})
                            ->gameObject();
    UIKit::Label(prize, {.name = "caption", .size = {260, 60}, .pos = {-110, 0}, .fontSize = 40, .text = "PRIZE",
                         .color = palette::kSoft, .bold = true});
    UIKit::Icon("gem", prize, "Sprites/ui/gem_icon", 90, {40, 0});
    *prizeText = UIKit::Label(prize, {.name = "amount", .size = {200, 90}, .pos = {160, 0}, .fontSize = 60,
                                      .text = "", .color = palette::kGold, .bold = true});
    MiniGameHud::AddUnderPanels(s.hud, prize);
    // The round has a single shot: the counter starts at 1 and onShot sets it straight to 0.
    s.hud.left->SetText("1");
    game->hintText = s.hud.right;
    s.hud.right->fontSize = 40;
    Ref<MiniGameSession> session = s.session;
    game->onFinished = [session](const MiniGamePlay::Result& r) {
        if (MiniGameSession* m = session.get()) m->Finish(r);
    };
    Ref<GameObject> canvas = s.hud.canvas;
    Ref<Text> shots = s.hud.left;
    Ref<Text> score = s.hud.score;
    // With one shot the score can only be 1 or 0, so both HUD numbers are written outright instead
    // of being counted.
    game->onShot = [canvas, shots, score](bool made) {
        if (Text* t = shots.get()) t->SetText("0");
        if (Text* t = score.get()) t->SetText(made ? "1" : "0");
        MiniGameHud::Popup(canvas.get(), made ? "SWISH!" : "SO CLOSE!", 300);
    };
    // AddBot may give no bot; the scene then plays by hand only.
    if (MiniGameAutoPlayer* bot = MiniGameSceneKit::AddBot(s)) bot->luckyShot = game;
    return game;
}

}  // namespace swish
