/*
 * Checks the scene-side data that rendering reads: camera projections, shared materials, particle
 * counts and positions, and line fading. Objects are built through the engine fixture and advanced
 * by whole frames of 1/60 s, so expected counts and fades follow from frame numbers. The camera
 * test also multiplies points through the view and projection matrices by hand, to show that they
 * agree with the camera's own screen conversions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

class RenderModelTest : public EngineFixture {
protected:
    // Passing false for tagged leaves the default tag, so that the choice made by Camera::main can
    // be tested.
    Camera* MakeCamera(Vector3 pos, Vector3 euler, bool tagged = true) {
        GameObject* go = GameObject::Create("Main Camera");
        if (tagged) go->tag = "MainCamera";
        go->transform.SetPosition(pos);
        go->transform.SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(Vector3 a, Vector3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Multiplies a column-major 4x4 matrix by (p, 1).
void Transform4(const float m[16], Vector3 p, float out[4]) {
    // Row r of column c is m[4 * c + r]; the last column is added as it is because the fourth
    // component of the point is 1.
    for (int r = 0; r < 4; ++r) out[r] = m[r] * p.x + m[4 + r] * p.y + m[8 + r] * p.z + m[12 + r];
}

TEST_F(RenderModelTest, CameraProjectionsRoundTrip) {
    // Created first and left untagged, so the check on main shows that the tag wins over creation
    // order.
    Camera* other = MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    Camera* cam = MakeCamera({0.5f, 3, -8}, {12, -20, 0});
    cam->fieldOfView = 50;
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);

    // The screen centre looks straight ahead.
    Ray mid = cam->ScreenPointToRay(Vector2{540, 960});
    ExpectNear(mid.direction, cam->transform().forward(), 1e-4f);
    // The third viewport component is the distance along the camera's forward axis in world units,
    // so 5 comes back as 5.
    ExpectNear(cam->WorldToViewportPoint(cam->transform().position() + cam->transform().forward() * 5), {0.5f, 0.5f, 5}, 1e-4f);

    float view[16], proj[16];
    cam->GetViewMatrix(view);
    cam->GetProjectionMatrix(proj);
    for (Vector3 screen : {Vector3{100, 200, 4}, Vector3{1000, 1800, 12}, Vector3{540, 10, 30}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "," << screen.y << " depth " << screen.z);
        Vector3 world = cam->ScreenToWorldPoint(screen);
        ExpectNear(cam->WorldToScreenPoint(world), screen, 2e-2f);
        // The ray through the point passes through it.
        Ray ray = cam->ScreenPointToRay(Vector2{screen.x, screen.y});
        Vector3 toWorld = world - ray.origin;
        ExpectNear(ray.direction, toWorld.normalized(), 1e-4f);
        // The renderer's matrices put it at the same place on screen.
        float eye[4], clip[4];
        Transform4(view, world, eye);
        // View space looks down its negative z axis, so the depth is the negated z.
        EXPECT_NEAR(-eye[2], screen.z, 1e-3);
        Transform4(proj, {eye[0], eye[1], eye[2]}, clip);
        // Dividing by w gives -1 to 1, then halving and shifting gives 0 to 1, then the screen
        // size gives pixels: 0 becomes 0.5 and lands on 540.
        EXPECT_NEAR((clip[0] / clip[3] * 0.5f + 0.5f) * 1080, screen.x, 2e-2);
        EXPECT_NEAR((clip[1] / clip[3] * 0.5f + 0.5f) * 1920, screen.y, 2e-2);
    }
    // Behind the camera the depth is negative.
    EXPECT_LT(cam->WorldToScreenPoint(cam->transform().position() - cam->transform().forward()).z, 0);

    cam->orthographic = true;
    cam->orthographicSize = 4;
    Vector3 top = cam->ScreenToWorldPoint({540, 1920, 10});
    // The orthographic size is half the visible height, so from the screen's middle to its top
    // edge is 4 units.
    EXPECT_NEAR(Vector3::Distance(top, cam->ScreenToWorldPoint({540, 960, 10})), 4, 1e-4);
    ExpectNear(cam->WorldToScreenPoint(top), {540, 1920, 10}, 1e-2f);

    cam->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), other);  // untagged cameras stand in
}

TEST_F(RenderModelTest, MaterialsAreSharedUntilARendererTakesItsOwn) {
    auto shared = Material::Create("machineColor", Color::red());
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    shared->color = Color::green();
    EXPECT_EQ(b->sharedMaterial()->color, Color::green());
    // Asking for material() detaches this renderer from the shared one before the write, so b and
    // the shared material stay green.
    a->material().color = Color::black();  // its own copy from now on
    EXPECT_EQ(shared->color, Color::green());
    EXPECT_EQ(a->sharedMaterial()->color, Color::black());
    auto copy = Material::CopyOf(*shared);
    copy->color = Color::white();
    EXPECT_EQ(b->sharedMaterial()->color, Color::green());

    // The list follows creation order and leaves out renderers on inactive objects.
    EXPECT_EQ(Renderer::All(), (std::vector<Renderer*>{a, b}));
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Renderer::All(), (std::vector<Renderer*>{b}));
}

TEST_F(RenderModelTest, ParticlesEmitAtTheirRateAndBurstsAndStop) {
    GameObject* fx = GameObject::Create("comboEffect");
    auto* ps = fx->AddComponent<ParticleSystem>();
    // Longer than the whole test, so none of the parent's particles expire and its count is simply
    // the number emitted.
    ps->main.startLifetime = 10;
    ps->emission.rateOverTime = 12;
    // A burst is a time and a count: five particles at time 0.
    ps->emission.bursts = {{0, 5}};
    auto* child = GameObject::Create("sparks", fx)->AddComponent<ParticleSystem>();
    child->main.playOnAwake = false;
    child->emission.rateOverTime = 30;
    child->main.startLifetime = 0.5f;
    RunFrames(60);  // 1 s
    EXPECT_TRUE(ps->isPlaying());
    // Burst of 5 plus 12 per second for one second. The child stays empty because it does not play
    // on awake.
    EXPECT_EQ(ps->particleCount(), 5 + 12);
    EXPECT_EQ(child->particleCount(), 0);

    ps->emission.rateOverTime = 4 * 3;
    ps->Restart();  // clears and plays the children too
    EXPECT_EQ(ps->particleCount(), 0);
    RunFrames(120);
    // Two seconds at 12 per second, plus the burst, which Restart fires again from time 0.
    EXPECT_EQ(ps->particleCount(), 5 + 24);
    EXPECT_NEAR(child->particleCount(), 15, 1);  // 30/s living 0.5 s

    ps->emission.rateOverTime = 0;
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    // 40 frames are 0.67 s, longer than the child's 0.5 s lifetime, so its count of zero shows
    // that Stop reached the child too.
    RunFrames(40);
    EXPECT_EQ(child->particleCount(), 0);       // short lives ran out
    EXPECT_EQ(ps->particleCount(), 5 + 24);     // long ones live on
    ps->Clear();
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(RenderModelTest, ParticleSpaceAndNonLoopingCycle) {
    GameObject* ball = GameObject::Create("ball");
    auto* tail = GameObject::Create("tail_fire", ball)->AddComponent<ParticleSystem>();
    tail->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    tail->main.startSpeed = 0;
    tail->main.startLifetime = 5;
    tail->shape.shape = ParticleSystem::Shape::Point;
    tail->emission.bursts = {{0, 1}};
    auto* local = GameObject::Create("combo_fire", ball)->AddComponent<ParticleSystem>();
    // Copies lifetime 5 and speed 0 as well, so nothing moves by itself or expires during the
    // second that is run; the lines below change only what differs.
    local->main = tail->main;
    local->main.simulationSpace = ParticleSystem::SimulationSpace::Local;
    local->main.loop = false;
    local->main.duration = 0.5f;
    local->shape.shape = ParticleSystem::Shape::Point;
    local->emission.bursts.clear();
    RunFrames(6);
    // After 0.1 s at the origin the emitter jumps, so particles are born on both sides of the
    // move.
    ball->transform.SetPosition({10, 0, 0});
    RunFrames(54);
    // World particles stay where they were born; local ones move with the ball.
    EXPECT_NEAR(tail->particles().front().position.x, 0, 1e-4);
    // The newest particle is at the back and was born after the move.
    EXPECT_NEAR(tail->particles().back().position.x, 10, 1e-4);
    // Local particles store positions relative to the emitter, so the value stays 0 although the
    // ball is at 10.
    EXPECT_NEAR(local->particles().front().position.x, 0, 1e-4);
    EXPECT_EQ(local->particleCount(), 5);  // 10/s for its 0.5 s cycle
    // The cycle has ended although its five particles are still alive.
    EXPECT_FALSE(local->isPlaying());
    EXPECT_TRUE(tail->isPlaying());
}

TEST_F(RenderModelTest, LineFadesAndGoesAtTheEndOfItsLife) {
    GameObject* go = GameObject::Create("touchLine");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line->startColor = Color::red();
    line->endColor = {1, 0, 0, 0};
    line->startWidth = 0.2f;
    line->endWidth = 0.1f;
    line->numCapVertices = static_cast<int>((0.2f + 0.1f) * 30);
    line->lifetime = 1;
    line->fadeTime = 0.5f;
    Ref<GameObject> ref(go);
    EXPECT_EQ(line->numCapVertices, 9);
    EXPECT_NEAR(line->WidthAt(0.5f), 0.15f, 1e-6);
    EXPECT_NEAR(line->ColorAt(0.5f).a, 0.5f, 1e-6);
    // 45 frames are 0.75 s; the fade fills the last 0.5 s of a 1 s life, so (1 - 0.75) / 0.5 = 0.5
    // remains.
    RunFrames(45);
    EXPECT_NEAR(line->fadeFactor(), 0.5f, 0.02f);
    RunFrames(16);
    // Frame 61 is past the 1 s lifetime: the whole object is destroyed, not just the line, and the
    // Ref turns empty.
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace swish
