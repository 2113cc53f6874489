/*
 * Makes the objects a mini-game scene is put together from and wires them to each other.
 * MakeSession builds the HUD first and the session second, then gives the session the layers and
 * result texts it controls. The score, side figures and goal line stay in the returned struct for
 * the scene to use. AddBot takes that same struct, so it comes after MakeSession.
 */
#include "content/MiniGameSceneKit.h"

#include "content/AutoThrower.h"
#include "content/ContentKit.h"
#include "content/MiniGameAutoPlayer.h"
#include "minigames/MiniGameSession.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace swish {

Camera* MiniGameSceneKit::MakeCamera(Vector3 pos, Vector3 euler, float fov, Color background) {
    GameObject* o = GameObject::Create("Main Camera");
    o->tag = "MainCamera";
    o->transform.localPosition = pos;
    o->transform.localRotation = Quaternion::Euler(euler);
    auto* cam = o->AddComponent<Camera>();
    cam->fieldOfView = fov;
    cam->backgroundColor = background;
    return cam;
}

GameObject* MiniGameSceneKit::Prop(GameObject* parent, const std::string& name, int primitive, Vector3 pos,
                                   Vector3 size, Color color, float glow, Vector3 euler) {
    GameObject* o = ContentKit::Empty(name, parent, pos);
    o->transform.localRotation = Quaternion::Euler(euler);
    MeshRenderer* r = ContentKit::Look(o, primitive, size, color);
    if (glow > 0)
        if (Material* m = r->sharedMaterial().get()) m->emission = Color{color.r * glow, color.g * glow, color.b * glow, 1};
    return o;
}

std::function<GameObject*(Vector3)> MiniGameSceneKit::BallFactory(GameObject* parent, const BallDef& def) {
    // The returned function keeps its own copy of def and a Ref to the parent, so the caller's
    // BallDef may be a temporary.
    Ref<GameObject> owner = parent;
    return [owner, def](Vector3 at) -> GameObject* {
        GameObject* o = GameObject::Create("miniBall", owner.get());
        o->transform.SetPosition(at);
        auto* sc = o->AddComponent<SphereCollider>();
        sc->radius = def.radius;
        sc->material.bounciness = def.bounciness;
        sc->material.dynamicFriction = sc->material.staticFriction = 0.2f;
        auto* rb = o->AddComponent<RigidBody>();
        rb->SetMass(0.6f);
        rb->SetDrag(0);
        rb->SetUseGravity(def.gravity);
        // Leaves movement in x and y and the roll around z, so the ball stays at the z it was made
        // at.
        if (def.flat) rb->SetConstraints(FreezePositionZ | FreezeRotationX | FreezeRotationY);
        // The look is scaled by the diameter to match the collider: a radius of 0.3 gives a size
        // of 0.6.
        MeshRenderer* look = ContentKit::Look(o, static_cast<int>(MeshRenderer::Primitive::Sphere),
                                              Vector3::one() * (2 * def.radius), Color{1, 0.55f, 0.2f, 1});
        look->material().texture = "Sprites/ball/tex_1";
        return o;
    };
}

MiniGameSceneKit::Session MiniGameSceneKit::MakeSession(MiniGameMode mode, const MiniGameHud::Texts& texts,
                                                        std::function<void()> beginGame) {
    Session s;
    s.object = GameObject::Create("MiniGame");
    // The session exists before the HUD's buttons point at it.
    auto holder = std::make_shared<Ref<MiniGameSession>>();
    MiniGameHud::Actions actions;
    // The buttons get these actions before the session is made, so both share a holder that is
    // filled only afterwards. A press that finds it empty does nothing.
    actions.home = [holder] {
        if (MiniGameSession* m = holder->get()) m->GoHome();
    };
    actions.watchAd = [holder] {
        if (MiniGameSession* m = holder->get()) m->WatchAd();
    };
    s.hud = MiniGameHud::Build(texts, actions);
    s.session = s.object->AddComponent<MiniGameSession>();
    *holder = s.session;
    s.session->mode = mode;
    s.session->offerLayer = s.hud.offer;
    s.session->adMissing = s.hud.adMissing;
    s.session->resultLayer = s.hud.result;
    s.session->resultTitle = s.hud.resultTitle;
    s.session->resultScore = s.hud.resultScore;
    s.session->resultPrize = s.hud.resultPrize;
    s.session->beginGame = std::move(beginGame);
    return s;
}

Vector2 MiniGameSceneKit::CanvasPoint(const Camera& camera, Vector3 world) {
    const Vector3 v = camera.WorldToViewportPoint(world);
    // Viewport coordinates run from 0 to 1 from the lower left corner, the canvas from its centre.
    // A point at (0.75, 0.5) lands at (270, 0), and (0, 0) at (-540, -960).
    return {(v.x - 0.5f) * 1080.0f, (v.y - 0.5f) * 1920.0f};
}

MiniGameAutoPlayer* MiniGameSceneKit::AddBot(const Session& s) {
    if (!AutoThrower::enabledForScenes || !s.object) return nullptr;
    auto* bot = s.object->AddComponent<MiniGameAutoPlayer>();
    bot->session = s.session;
    bot->watchButton = s.hud.watchButton;
    // This is the result layer's button, as the bot goes home after the result. Until the caller
    // also sets one of the game refs, the bot makes no move in play.
    bot->homeButton = s.hud.resultHomeButton;
    return bot;
}

}  // namespace swish
