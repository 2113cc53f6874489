#include "content/MachineTemplates.h"

#include <cmath>
#include <vector>

#include "config/BSKGameConfig.h"
#include "content/ContentKit.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Cloth.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/tween/Animator.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "shooting/BasketMachine.h"
#include "shooting/BasketsSet.h"
#include "shooting/MachineBasket.h"
#include "shooting/MachineBoss.h"
#include "shooting/MachineColorsConfig.h"
#include "shooting/MachineConfig.h"
#include "shooting/MachineStripeLightGroup.h"

namespace swish {

namespace {
using MT = MachineTemplates;
constexpr int kBoxPrim = static_cast<int>(MeshRenderer::Primitive::Box);

struct Style {
    Color frame;
    Color accent;
    // Each inner list needs at least one x, because the dunk start is taken from its first entry.
    std::vector<std::vector<float>> sets;  // basket x positions per baskets set
    bool boss;
    bool lights;
};

// Style 6 is the default case, so an id outside 1 to 5 gets that look rather than failing. With
// three baskets at 1.15 apart, boards 1.1 wide keep 0.05 between them.
Style StyleOf(int id) {
    switch (id) {
        case 1: return {{0.85f, 0.2f, 0.2f}, {1, 0.85f, 0.2f}, {{0}}, false, true};
        case 2: return {{0.2f, 0.45f, 0.9f}, {1, 1, 1}, {{0}, {-0.8f, 0.8f}}, false, true};
        case 3: return {{0.2f, 0.7f, 0.35f}, {1, 0.6f, 0.1f}, {{0}, {-0.8f, 0.8f}, {-1.15f, 0, 1.15f}}, false, true};
        case 4: return {{0.55f, 0.25f, 0.75f}, {0.3f, 1, 0.9f}, {{0}, {-0.8f, 0.8f}}, true, true};
        case 5: return {{0.95f, 0.55f, 0.1f}, {0.2f, 0.2f, 0.2f}, {{0}, {-1.15f, 0, 1.15f}}, false, false};
        default: return {{0.25f, 0.25f, 0.3f}, {1, 0.3f, 0.5f}, {{0}, {-0.8f, 0.8f}, {-1.15f, 0, 1.15f}}, true, true};
    }
}

// The scoreboard is one row along the top of the screen: the flights and
// the reverse lob pass below it, and its corners are left to the play
// controls. x from the centre, y from the top edge, in canvas units.
constexpr float kBoardSideX = 262;  // the best and the limit, each under its caption
constexpr float kBoardCaptionY = 20, kBoardValueY = 58, kBoardScoreY = 22;

Text* Label(GameObject* canvas, const std::string& name, Vector2 pos, Vector2 size, const std::string& init, int font) {
    auto* rt = RectTransform::Create(name, canvas);
    rt->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, size, {pos.x, -pos.y});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = init;
    t->fontSize = font;
    t->bold = true;
    t->wrap = false;
    return t;
}

// Baskets slide sideways while the set's "move" flag is on.
void AddMoveAnimator(GameObject* set) {
    auto* anim = set->AddComponent<Animator>();
    AnimatorMotion idle;
    idle.onEnter = [](GameObject& g) { g.transform.localPosition.x = 0; };  // baskets back in place
    anim->AddState("idle", idle);
    AnimatorMotion move;
    move.duration = 4.0f;
    move.loop = true;
    // As t goes from 0 to 1 the sine takes x through 0, 0.6, 0, -0.6 and back to 0, so the loop
    // joins without a jump. 0.6 is the most the cabinet allows: a board at x = 1.15 reaches 1.15 +
    // 0.55 + 0.6 = 2.3, exactly kHalfWidth.
    move.sample = [](GameObject& g, float t) {
        g.transform.localPosition.x = 0.6f * std::sin(t * 2.0f * Mathf::PI);
    };
    anim->AddState("move", move);
    // The flag works both ways: clearing it enters idle, whose onEnter puts the set back at x = 0
    // from wherever the slide had got to.
    anim->AddBoolTransition("move", true, "move");
    anim->AddBoolTransition("move", false, "idle");
    anim->SetDefaultState("idle");
}

GameObject* MakeMachine(int id, GameObject* parent) {
    Style st = StyleOf(id);
    GameObject* root = GameObject::Create(MT::Name(id), parent);
    root->tag = "machine";
    auto* bm = root->AddComponent<BasketMachine>();
    root->AddComponent<MachineConfig>()->machineId = id;
    auto* colors = root->AddComponent<MachineColorsConfig>();
    colors->colorMat = Material::Create("machine_color", st.frame);
    colors->colors = {{1, st.frame}, {2, {0.1f, 0.1f, 0.12f}}, {3, {0.9f, 0.9f, 0.92f}}, {4, st.accent}};

    // Floor under the baskets, sloping down towards the player so that balls
    // roll off its front edge onto the return ramp.
    float len = MT::kFloorBackZ - MT::kFloorFrontZ;
    float tilt = std::atan2(MT::kFloorBackY - MT::kFloorFrontY, len) * Mathf::Rad2Deg;
    float thick = 0.3f;
    GameObject* floor = ContentKit::Box(root, {.name = "floor",
                                               .pos = {0, (MT::kFloorFrontY + MT::kFloorBackY) / 2 - thick / 2,
                                                       (MT::kFloorFrontZ + MT::kFloorBackZ) / 2},
                                               .size = {2 * MT::kHalfWidth, thick, len + 0.05f},
                                               .color = {0.78f, 0.52f, 0.3f},
                                               .tag = "floor",
                                               .eulerDegrees = {-tilt, 0, 0}});
    floor->GetComponent<BoxCollider>()->material.bounciness = MT::kFloorBounciness;

    // Cabinet: glass sides, back, roof (invisible) and the coloured frame.
    Color glass{0.7f, 0.85f, 1.0f, 0.12f};
    for (float sx : {-1.0f, 1.0f}) {
        GameObject* side = ContentKit::Box(root, {.name = sx < 0 ? "side_left" : "side_right",
                                                  .pos = {sx * (MT::kHalfWidth + 0.1f), 4.4f, 7.85f},
                                                  .size = {0.2f, 5.6f, 6.9f},
                                                  .color = glass});
        side->GetComponent<MeshRenderer>()->material().blend = Material::Blend::Transparent;
        ContentKit::Slippery(side);
        GameObject* post = ContentKit::Box(root, {.name = sx < 0 ? "post_left" : "post_right",
                                                  .pos = {sx * (MT::kHalfWidth + 0.25f), 4.6f, MT::kFloorBackZ},
                                                  .size = {0.3f, 6.0f, 0.3f},
                                                  .color = st.frame});
        colors->renderers.push_back(post->GetComponent<MeshRenderer>());
    }
    GameObject* back = ContentKit::Box(root, {.name = "back",
                                              .pos = {0, 4.9f, MT::kFloorBackZ + 0.15f},
                                              .size = {2 * MT::kHalfWidth + 0.6f, 5.0f, 0.2f},
                                              .color = st.frame});
    colors->renderers.push_back(back->GetComponent<MeshRenderer>());
    ContentKit::Box(root, {.name = "roof",
                           .pos = {0, 7.4f, 7.85f},
                           .size = {2 * MT::kHalfWidth + 0.4f, 0.2f, 6.9f},
                           .draw = false});
    GameObject* top = ContentKit::Box(root, {.name = "top_bar",
                                             .pos = {0, MT::kTopBarY, 4.6f},
                                             .size = {2 * MT::kHalfWidth + 0.8f, 0.4f, 0.3f},
                                             .color = st.frame});
    colors->renderers.push_back(top->GetComponent<MeshRenderer>());

    // Side blocks: their x bounds the flick corridor. Looks only, high on the
    // front posts, so that no returning ball is held up by them.
    GameObject* lb = ContentKit::Empty("leftBlock", root, {-MT::kSideBlockX, MT::kTopBarY, 4.45f});
    GameObject* rb = ContentKit::Empty("rightBlock", root, {MT::kSideBlockX, MT::kTopBarY, 4.45f});
    ContentKit::Look(lb, kBoxPrim, {0.35f, 0.5f, 0.35f}, st.accent);
    ContentKit::Look(rb, kBoxPrim, {0.35f, 0.5f, 0.35f}, st.accent);
    bm->leftBlock = lb;
    bm->rightBlock = rb;

    ContentKit::Empty(MT::kReverseStart, root, MT::ReverseStart());
    bm->cameraTrans = ContentKit::Empty("cameraTrans", root, MT::CameraPosition());
    bm->cameraTrans->transform.localRotation = Quaternion::Euler(MT::CameraEuler());

    // Baskets sets, named "..._<id>" so that GetId reads their id.
    for (size_t s = 0; s < st.sets.size(); ++s) {
        GameObject* set = ContentKit::Empty("baskets_set_" + std::to_string(s + 1), root);
        auto* bs = set->AddComponent<BasketsSet>();
        for (size_t b = 0; b < st.sets[s].size(); ++b)
            bs->baskets.push_back(MT::MakeBasket(set, "basket_" + std::to_string(b + 1), st.sets[s][b]));
        ContentKit::Empty(MT::kDunkStart, set, MT::DunkStart(st.sets[s].front()));
        AddMoveAnimator(set);
        bm->basketsSets.push_back(set);
    }

    if (st.boss) {
        for (int b = 1; b <= 2; ++b) {
            // High on the back wall, beside the boards: in sight on a tall
            // screen too, behind every flight and under no scoreboard.
            GameObject* boss = ContentKit::Empty("boss_" + std::to_string(b), root,
                                                 {b == 1 ? -MT::kBossX : MT::kBossX, MT::kBossY, MT::kBossZ});
            ContentKit::Look(boss, static_cast<int>(MeshRenderer::Primitive::Sphere), {0.9f, 0.9f, 0.9f}, st.accent);
            boss->AddComponent<MachineBoss>();
            bm->bosses.push_back(boss);
        }
    }

    if (st.lights) {
        GameObject* strip = ContentKit::Empty("lights", root, {0, MT::kTopBarY + 0.25f, 4.4f});
        auto* group = strip->AddComponent<MachineStripeLightGroup>();
        group->colors = {st.accent, {1, 1, 1}, st.frame};
        for (int i = 0; i < 8; ++i) {
            GameObject* light = ContentKit::Empty("light_" + std::to_string(i), strip, {-2.1f + 0.6f * static_cast<float>(i), 0, 0});
            ContentKit::Look(light, static_cast<int>(MeshRenderer::Primitive::Sphere), {0.15f, 0.15f, 0.15f}, {1, 1, 0.8f});
            GameObject* psObj = GameObject::Create("ParticleSystem", light);
            auto* ps = psObj->AddComponent<ParticleSystem>();
            ps->SetSharedMaterial(Material::ParticleDefault());
            ps->main.loop = false;
            ps->main.playOnAwake = false;
            ps->main.duration = 0.3f;
            ps->main.startLifetime = 0.4f;
            ps->main.startSpeed = 0.2f;
            ps->main.startSize = 0.3f;
            ps->emission.rateOverTime = 0;
            ps->emission.bursts = {{0, 6}};
            // The glow stays on its lamp, clear of the scoreboard above.
            ps->shape.shape = ParticleSystem::Shape::Sphere;
            ps->shape.radius = 0.05f;
            group->lights.push_back(light);
        }
    }

    // Scoreboard.
    auto* board = RectTransform::Create("scoreboard", root);
    board->gameObject()->AddComponent<Canvas>();
    // Best on the left and the limit on the right, each under its caption;
    // the score big in the middle.
    Text* bestCaption = Label(board->gameObject(), "bestTitle", {-kBoardSideX, kBoardCaptionY}, {220, 40}, "BEST", 30);
    bestCaption->color = {1, 0.8f, 0.25f, 1};
    bm->bestText = Label(board->gameObject(), "bestText", {-kBoardSideX, kBoardValueY}, {220, 64}, "000", 46);
    bm->scoreText = Label(board->gameObject(), "scoreText", {0, kBoardScoreY}, {240, 100}, "000", 76);
    bm->limitTitle = Label(board->gameObject(), "limitTitle", {kBoardSideX, kBoardCaptionY}, {220, 40}, "TIME", 30);
    bm->limitTitle->color = {1, 0.8f, 0.25f, 1};
    bm->timeText = Label(board->gameObject(), "timeText", {kBoardSideX, kBoardValueY}, {220, 64}, "000", 46);
    return root;
}
}  // namespace

// Returns the ring object, which holds the rim, triggers and net, placed relative to the ring's
// centre. The board and pole are its siblings under parent, placed in parent's coordinates, so
// moving the returned object alone would leave them behind; move the parent instead, as the
// sliding sets do.
GameObject* MachineTemplates::MakeBasket(GameObject* parent, const std::string& name, float x) {
    GameObject* basket = ContentKit::Empty(name, parent, {x, kRingY, kRingZ});
    basket->tag = "basket";
    auto* mb = basket->AddComponent<MachineBasket>();
    auto* look = basket->AddComponent<MeshRenderer>();
    // The torus is only the look; the capsules below are what a ball hits, and they use the same
    // radius and tube so that the two match.
    look->primitive = MeshRenderer::Primitive::Torus;
    look->torusRadius = kRingRadius;
    look->torusTube = kRimTube;
    look->SetSharedMaterial(Material::Create("rim", {1.0f, 0.4f, 0.05f}));

    // The rim: capsules laid round the circle, each along its tangent.
    float seg = 2 * Mathf::PI * kRingRadius / kRimSegments;
    for (int i = 0; i < kRimSegments; ++i) {
        float a = 2 * Mathf::PI * static_cast<float>(i) / kRimSegments;
        GameObject* part = ContentKit::Empty("rim_" + std::to_string(i), basket,
                                             {kRingRadius * std::cos(a), 0, kRingRadius * std::sin(a)});
        // The pieces carry the tag themselves, since the colliders sit on them and not on the
        // basket object.
        part->tag = "basket";
        // Turns the capsule's z axis along the circle. At a = 0 the piece is on the +x side, where
        // the tangent already runs along z; at 90 degrees it is on the +z side and the turn lays
        // it along x.
        part->transform.localRotation = Quaternion::Euler(0, -a * Mathf::Rad2Deg, 0);
        auto* cap = part->AddComponent<CapsuleCollider>();
        cap->radius = kRimTube;
        // A capsule's height includes its round ends. The arc step is 2 * pi * 0.5 / 16, about
        // 0.196, so the height is about 0.266: the straight part spans the step and the ends
        // overlap the neighbours, leaving no gaps in the rim.
        cap->height = seg + 2 * kRimTube;
        // 2 is the z axis, the one the rotation above lines up with the tangent.
        cap->direction = 2;
        cap->material.bounciness = 0.45f;
    }
    // The bracket is a look only: a ball must not come to rest on it.
    GameObject* bracket = ContentKit::Empty("bracket", basket, {0, -0.02f, kRingRadius + kRimTube + kBoardGap / 2});
    ContentKit::Look(bracket, kBoxPrim, {0.12f, 0.04f, kBoardGap}, {0.8f, 0.8f, 0.8f});

    // Goal triggers: above the rim, and below it inside the net.
    ContentKit::TriggerBox("trigger1", basket, {0, 0.3f, 0}, {0.6f, 0.2f, 0.6f});
    // A ball dropping through the ring meets trigger1 first and this one second; one pushed up
    // from below meets them the other way round. At 0.4 wide its corners are about 0.28 from the
    // centre, inside the net even at its narrowest radius of 0.3.
    ContentKit::TriggerBox("trigger2", basket, {0, -0.32f, 0}, {0.4f, 0.2f, 0.4f});

    GameObject* net = ContentKit::Empty("net", basket, {0, -0.01f, 0});
    net->tag = "net";
    auto* cloth = net->AddComponent<Cloth>();
    // 0.48 lies within the rim's tube, which spans 0.465 to 0.535, so the net's top edge is hidden
    // in the rim.
    cloth->topRadius = kRingRadius - 0.02f;
    cloth->bottomRadius = 0.3f;
    cloth->length = 0.75f;
    mb->net = net;

    // Backboard and its pole.
    // The board leans its top a little towards the player, which narrows the
    // room between the round rim and the flat board at a resting ball's
    // height; at the ring's height its face stays kBoardGap behind the rim.
    float boardFront = kRingZ + kRingRadius + kRimTube + kBoardGap;
    float lean = kBoardLeanDegrees * Mathf::Deg2Rad;
    // The centre is 0.5 above the ring, so the lean alone would push the board back at ring height
    // by about 0.5 * sin(14 degrees) = 0.12. The centre is brought forward by that much, and the
    // 0.04 is half the board's thickness. Changing the height offset means changing the factor in
    // front of the sine too.
    GameObject* bb = ContentKit::Box(parent, {.name = "board",
                                              .pos = {x, kRingY + 0.5f, boardFront + 0.04f - 0.5f * std::sin(lean)},
                                              .size = {1.1f, 1.3f, 0.08f},
                                              .color = {0.95f, 0.95f, 0.97f, 0.9f},
                                              .tag = "board",
                                              .eulerDegrees = {-kBoardLeanDegrees, 0, 0}});
    bb->GetComponent<BoxCollider>()->material.bounciness = 0.5f;
    // The pole hangs the board from the roof, leaving the floor clear for
    // balls rolling back.
    ContentKit::Box(parent, {.name = "pole",
                             .pos = {x, 6.5f, boardFront + 0.2f},
                             .size = {0.18f, 1.8f, 0.18f},
                             .color = {0.6f, 0.6f, 0.65f},
                             .tag = "pole"});
    return basket;
}

void MachineTemplates::RegisterAll() {
    for (int id = 1; id <= kCount; ++id) {
        // Nothing is built here. The builder keeps its own copy of id, because the loop variable
        // is gone by the time the template is run.
        Templates::Register(Name(id), [id](GameObject* parent) { return MakeMachine(id, parent); });
        // The config gets the same name as the template, so that looking up a machine by id leads
        // to its builder.
        BSKGameConfig::RegisterMachine(id, Name(id));
    }
}

}  // namespace swish
