/*
 * Adds press-and-hold shooting to an already built ball scene. Build disables the scene's own
 * shooter, raises an arm whose ballPoint and hoopPoint go to a Player, and gives that Player to a
 * BSKShooter on an object of its own. TrayFeed copies the controller's balls to the shooter on
 * every update, and each shot is reported back through onShot, which calls ShootOnce on the
 * controller. The caller gets the player, shooter and button in the returned Rig.
 */
#include "content/ButtonShooterRig.h"

#include "content/ContentKit.h"
#include "content/MachineTemplates.h"
#include "content/ShootingSceneBuilder.h"
#include "content/UIKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/Image.h"
#include "scenes/BSKUIButton.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"
#include "shooting/BSKPlayerController.h"
#include "shooting/BSKShooter.h"
#include "shooting/Player.h"

namespace swish {

namespace {

// Hands the tray's balls to the button shooter as they come in.
class TrayFeed : public Component {
public:
    Ref<BSKShooter> shooter;
    Ref<GameController> game;
    // Rebuilds the list from scratch, so a ball that has left the tray drops out on the next
    // update. Dead refs and objects without a BSKBall are passed over; if the shooter or the
    // controller is gone, nothing is touched.
    void Update() override {
        BSKShooter* s = shooter.get();
        GameController* g = game.get();
        if (!s || !g) return;
        s->balls.clear();
        for (const Ref<GameObject>& o : g->balls)
            if (GameObject* b = o.get())
                if (auto* ball = b->GetComponent<BSKBall>()) s->balls.push_back(ball);
    }
};

}  // namespace

ButtonShooterRig::Rig ButtonShooterRig::Build(ShootingScene& s) {
    Rig out;
    if (s.shooter) s.shooter->SetEnabled(false);

    // The thrower: only its throwing arm shows, rising from the bottom of
    // the view; the hand carries the ball point.
    GameObject* root = ContentKit::Empty("PlayerRoot", s.root, {0, 1.2f, 3.0f});
    GameObject* figure = ContentKit::Empty("Player", root);
    GameObject* shoulder = ContentKit::Empty("shoulder", figure, {0, 0.4f, 0.1f});
    GameObject* armLook = ContentKit::Empty("armLook", shoulder, {0, 0.35f, 0.1f});
    ContentKit::Look(armLook, static_cast<int>(MeshRenderer::Primitive::Capsule), {0.16f, 0.7f, 0.16f},
                     Color{0.95f, 0.68f, 0.5f, 1});
    // kHand is measured from the scene root, but the hand hangs under the shoulder. The offsets
    // above it add up to {0, 1.2 + 0.4, 3.0 + 0.1} = {0, 1.6, 3.1}, so the local position is {0,
    // 1.15, -0.1}. Moving the root or the shoulder means changing this constant too.
    GameObject* hand = ContentKit::Empty("ballPoint", shoulder, kHand - Vector3{0, 1.6f, 3.1f});
    // Parented to the scene root and not to the thrower, so moving the figure or its arm leaves
    // the aim point at the ring.
    GameObject* hoop = ContentKit::Empty("hoopPoint", s.root, {0, MachineTemplates::kRingY, MachineTemplates::kRingZ});
    auto* player = figure->AddComponent<Player>();
    player->ballPoint = hand;
    player->hoopPoint = hoop;
    player->arm = shoulder;
    out.player = player;

    GameObject* obj = GameObject::Create("ButtonShooter");
    auto* shooter = obj->AddComponent<BSKShooter>();
    shooter->player = player;
    shooter->throwForce = kThrowForce;
    Ref<GameController> game = s.controller;
    shooter->onShot = [game] {
        if (GameController* g = game.get()) g->ShootOnce();
    };
    auto* feed = obj->AddComponent<TrayFeed>();
    feed->shooter = shooter;
    feed->game = s.controller;
    out.shooter = shooter;

    // Bottom right, under the thumb, clear of the ball in the hand.
    Image* btn = UIKit::Panel("shootButton", s.canvas, {260, 260}, Color{0.95f, 0.5f, 0.16f, 1}, {350, -760},
                              "Sprites/ui/circle");
    UIKit::Icon("icon", btn->gameObject(), "Sprites/ui/icon_ball", 130, {0, 20});
    UIKit::Label(btn->gameObject(), {.name = "caption",
                                     .size = {240, 60},
                                     .pos = {0, -78},
                                     .fontSize = 40,
                                     .text = "HOLD",
                                     .bold = true});
    btn->gameObject()->AddComponent<BSKUIButton>();
    out.button = btn->gameObject();
    return out;
}

}  // namespace swish
