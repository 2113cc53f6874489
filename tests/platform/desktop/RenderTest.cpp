/*
 * Draws small scenes in a real window and checks the picture that comes back, along with the
 * renderers' own counters. A test builds or changes a scene, runs at least one frame so that
 * layout and animation take it in, captures a shot, and then samples it at places worked out from
 * screen rects or from the camera's projection. Those places count y from the bottom while the
 * shot's rows start at the top, so the sampling helpers flip y. Colours are compared by share or
 * by distance rather than exactly, which leaves room for blending and shading.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>

#include "DesktopFixture.h"
#include "platform/desktop/RenderTestScene.h"
#include "platform/gl/UiRenderer.h"
#include "platform/gl/WorldRenderer.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"

namespace swish {
namespace {

// Sums the differences of the three channels, so the result runs from 0 to 3 and alpha plays no
// part. The default tolerance of 0.12 is thus about 30 byte steps shared by red, green and blue
// together.
float Dist(const uint8_t* p, Color c) {
    return std::fabs(p[0] / 255.0f - c.r) + std::fabs(p[1] / 255.0f - c.g) + std::fabs(p[2] / 255.0f - c.b);
}

// Share of pixels in a screen rect (pixels, origin bottom-left) within 'tol' of a colour.
float ShareOf(const Screenshot& s, Rect r, Color c, float tol = 0.12f) {
    // The rect is cut to the picture and its fractions dropped, with the far edge left out: x 10.7
    // and width 5 give columns 10 to 14.
    int x0 = std::max(0, static_cast<int>(r.x)), x1 = std::min(s.width, static_cast<int>(r.x + r.width));
    int y0 = std::max(0, static_cast<int>(r.y)), y1 = std::min(s.height, static_cast<int>(r.y + r.height));
    int hit = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all)
            if (Dist(s.At(x, s.height - 1 - y), c) < tol) ++hit;
    // A rect with no pixel on the picture gives 0 instead of dividing by zero, so a check for a
    // least share fails on it.
    return all ? static_cast<float>(hit) / all : 0;
}

// Takes a point counted from the bottom left: y 0 is the last row of the shot. Nothing is clamped
// here, unlike in ShareOf, so the point must lie inside the picture.
const uint8_t* PixelAt(const Screenshot& s, Vector2 p) {
    return s.At(static_cast<int>(p.x), s.height - 1 - static_cast<int>(p.y));
}

// Weighted brightness on the byte scale, where white is 255, so the margins of 10 and 15 below are
// byte steps.
float Luma(const uint8_t* p) { return 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]; }

using RenderTest = DesktopFixture;

TEST_F(RenderTest, TestSceneScreenshotShowsWorldTextAndHalfFilledBar) {
    RenderTestScene scene = RenderTestScene::Build();
    Frames(3);
    Screenshot shot = app().Capture();
    ASSERT_TRUE(shot.SavePng(ShotPath("desktop_test_scene.png")));

    EXPECT_EQ(shot.width, 540);
    EXPECT_EQ(shot.height, 960);
    // Every 97th pixel is enough: a 540 x 960 shot gives 5345 samples. 97 does not divide the row
    // width, so the samples wander across the columns instead of staying in a few.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < shot.rgba.size(); i += 4 * 97)
        colours.insert(shot.rgba[i] << 16 | shot.rgba[i + 1] << 8 | shot.rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "a flat or blank frame";

    // The title's rect is largely in the text colour (the glyphs), never empty of it.
    Rect title = scene.title->rectTransform()->screenRect();
    // The bound is low because glyph strokes cover only part of their rect.
    EXPECT_GT(ShareOf(shot, title, RenderTestScene::kTextColor), 0.08f);

    // The bar shows its left half filled and the panel behind on the right.
    Rect bar = scene.bar->rectTransform()->screenRect();
    // The 4 pixel inset keeps blended edges out, at the middle too. For a bar 380 wide, left spans
    // 4 to 186 and right spans 194 to 376.
    Rect left{bar.x + 4, bar.y + 4, bar.width / 2 - 8, bar.height - 8};
    Rect right{bar.x + bar.width / 2 + 4, bar.y + 4, bar.width / 2 - 8, bar.height - 8};
    EXPECT_GT(ShareOf(shot, left, RenderTestScene::kFillColor), 0.95f);
    EXPECT_LT(ShareOf(shot, right, RenderTestScene::kFillColor), 0.02f);
    EXPECT_GT(ShareOf(shot, right, RenderTestScene::kPanelColor), 0.95f);

    // The ball is lit from above: its top is brighter than its bottom, and it
    // casts a shadow on the floor that is darker than the floor beside it.
    Camera* cam = Camera::main();
    Vector3 c = scene.ball->transform.position();
    Vector3 top = cam->WorldToScreenPoint(c + Vector3{0, 0.35f, 0});
    Vector3 bottom = cam->WorldToScreenPoint(c + Vector3{0, -0.35f, 0});
    EXPECT_GT(Luma(PixelAt(shot, {top.x, top.y})), Luma(PixelAt(shot, {bottom.x, bottom.y})) + 10);
    // Both floor points are taken at height 0: one straight below the ball, the other far enough
    // to the side to be out of its shadow.
    Vector3 under = cam->WorldToScreenPoint({c.x, 0, c.z});
    Vector3 away = cam->WorldToScreenPoint({c.x + 2.5f, 0, c.z - 1.5f});
    EXPECT_LT(Luma(PixelAt(shot, {under.x, under.y})) + 15, Luma(PixelAt(shot, {away.x, away.y})));
    EXPECT_GE(app().world().stats().cloths, 1);
    EXPECT_EQ(app().world().stats().shadows, 1);
}

TEST_F(RenderTest, BenchmarkSceneDrawsEveryPrimitiveNetAndHudElement) {
    RenderTestScene::Options o;
    o.extraPrimitives = 23;
    o.nets = 2;
    o.fullScreenUi = true;
    RenderTestScene scene = RenderTestScene::Build(o);
    Frames(3);
    ASSERT_TRUE(app().Capture().SavePng(ShotPath("desktop_bench_scene.png")));
    // With 23 extras the total is 30, so the scene brings 7 of its own. The mesh counter must
    // reach the same number, which shows that no primitive was dropped on the way to the screen.
    EXPECT_EQ(scene.primitives, 30);
    EXPECT_EQ(app().world().stats().meshes, 30);
    EXPECT_EQ(app().world().stats().cloths, 2);
    EXPECT_EQ(app().ui().drawnGraphics(), 20);
}

TEST_F(RenderTest, TrailsParticlesAndBallPicturesAreDrawn) {
    GameObject* camGo = GameObject::Create("cam");
    auto* cam = camGo->AddComponent<Camera>();
    // A black background leaves the drawn objects as the source of the colours sampled below.
    cam->backgroundColor = Color::black();
    camGo->transform.localPosition = {0, 0, -6};

    auto* line = GameObject::Create("trail")->AddComponent<LineRenderer>();
    line->SetPositions({{-2, 1.5f, 0}, {0, 1.5f, 0}, {2, 1.5f, 0}});
    line->startColor = line->endColor = Color{1, 0, 1, 1};
    line->startWidth = line->endWidth = 0.3f;

    GameObject* fx = GameObject::Create("sparks");
    fx->transform.localPosition = {0, -1.5f, 0};
    // Speed 0 and a point shape stack the particles at the object's own position, which is where
    // the pixel is read. With no rate and no play on awake, the ten from Emit are the ones
    // counted.
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->main.startColor = Color{1, 0, 0, 1};
    ps->endColor = Color{1, 0, 0, 1};
    ps->main.startSpeed = 0;
    ps->main.startSize = 1.2f;
    ps->main.playOnAwake = false;
    ps->shape.shape = ParticleSystem::Shape::Point;
    ps->emission.rateOverTime = 0;
    ps->Emit(10);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* rt = RectTransform::Create("target_icon", canvas);
    // Anchors and pivot at 0 put the icon in the canvas's bottom left corner, 300 units square.
    rt->Set({0, 0}, {0, 0}, {0, 0}, {300, 300}, {0, 0});
    rt->gameObject()->AddComponent<Image>()->sprite = "ball/3";  // a level target's picture name

    Frames(2);
    Screenshot shot = app().Capture();
    ASSERT_TRUE(shot.SavePng(ShotPath("desktop_trail_particles.png")));
    // Halfway between the last two points, so the pixel shows the drawn segment and not a joint.
    Vector3 mid = cam->WorldToScreenPoint({1, 1.5f, 0});
    const uint8_t* p = PixelAt(shot, {mid.x, mid.y});
    EXPECT_GT(p[0], 200);
    EXPECT_LT(p[1], 60);
    EXPECT_GT(p[2], 200);
    Vector3 spark = cam->WorldToScreenPoint({0, -1.5f, 0});
    p = PixelAt(shot, {spark.x, spark.y});
    EXPECT_GT(p[0], 150);
    EXPECT_LT(p[1], 60);
    EXPECT_GE(app().world().stats().particles, 10);
    EXPECT_EQ(app().world().stats().lines, 1);
    // The ball picture was found under Sprites/ (a blue ball: no flat white placeholder).
    Rect icon = rt->screenRect();
    // Samples from 30 to 50 percent of the icon each way, inside the ball and clear of its rim.
    // The wide tolerance allows for shading, yet plain white stays out: it is about 1.13 away from
    // this blue.
    EXPECT_GT(ShareOf(shot, {icon.x + icon.width * 0.3f, icon.y + icon.height * 0.3f, icon.width * 0.2f, icon.height * 0.2f},
                      Color{0.25f, 0.66f, 0.96f, 1}, 0.35f),
              0.5f);
    EXPECT_FALSE(LogContains("missing ball/3"));
}

// A fast body whose look hangs on a child object is drawn at the body's
// drawn pose, not at the physics pose a step ahead.
TEST_F(RenderTest, ABodyAndItsChildrenAreDrawnAtItsDrawnPose) {
    GameObject* camGo = GameObject::Create("cam");
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::black();
    camGo->transform.localPosition = {0, 0, -6};
    GameObject* ball = GameObject::Create("ball");
    ball->transform.localPosition = {-1.5f, 0, 0};
    ball->AddComponent<SphereCollider>()->radius = 0.3f;
    auto* body = ball->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    // The look has no offset of its own, so the middle of the drawn sphere is the pose the body
    // was drawn at.
    GameObject* look = GameObject::Create("look", ball);
    auto* mesh = look->AddComponent<MeshRenderer>();
    mesh->primitive = MeshRenderer::Primitive::Sphere;
    mesh->size = Vector3::one() * 0.6f;
    mesh->SetSharedMaterial(Material::Create("red", Color{1, 0, 0, 1}));
    // Unlit keeps the sphere flat red, so a colour test alone can pick out its pixels from the
    // black.
    mesh->sharedMaterial()->unlit = true;
    engine().RunFrame();
    body->SetVelocity({15, 0, 0});
    // A frame that ends well into the next step, so the two poses are apart.
    for (int i = 0; i < 30; ++i) {
        engine().RunFrame();
        if (Vector3::Distance(body->drawnPosition(), ball->transform.position()) > 0.15f) break;
    }
    Vector3 drawn = cam->WorldToScreenPoint(body->drawnPosition());
    Vector3 physics = cam->WorldToScreenPoint(ball->transform.position());
    // The two poses must be over 15 pixels apart, while the match below allows 3, so the drawn
    // sphere can agree with just one of them.
    ASSERT_GT(std::fabs(drawn.x - physics.x), 15.0f);
    Screenshot shot = app().Capture();
    // Finds the middle of the red pixels by averaging their positions. y is counted from the
    // bottom here, so the mean compares directly with WorldToScreenPoint.
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (Dist(shot.At(x, shot.height - 1 - y), Color{1, 0, 0, 1}) < 0.3f) {
                sx += x;
                sy += y;
                ++n;
            }
    // Stops before the division when nothing red was drawn, and asks for enough pixels to make the
    // mean steady.
    ASSERT_GT(n, 100);
    EXPECT_NEAR(sx / n, drawn.x, 3.0);
    EXPECT_NEAR(sy / n, drawn.y, 3.0);
}

TEST_F(RenderTest, FillAmountAndMethodsChangeWhatIsDrawn) {
    RenderTestScene scene = RenderTestScene::Build();
    Image* bar = scene.bar.get();
    Rect r = bar->rectTransform()->screenRect();
    Rect inner{r.x + 4, r.y + 4, r.width - 8, r.height - 8};
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float share;  // expected share of the bar in the fill colour
    };
    // The cases run on the same bar one after another, so each sets method, origin and amount. The
    // 0.06 tolerance covers the inset: on a bar 380 wide, a quarter fill shows 91 of the inner 372
    // columns, or 0.245.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, 0.25f},
        {Image::FillMethod::Horizontal, 1, 0.75f, 0.75f},
        {Image::FillMethod::Horizontal, 0, 0.0f, 0.0f},
        {Image::FillMethod::Vertical, 0, 0.5f, 0.5f},
        {Image::FillMethod::Radial360, 0, 1.0f, 1.0f},
        {Image::FillMethod::Radial360, 0, 0.5f, 0.5f},
    };
    for (const Case& k : cases) {
        bar->fillMethod = k.method;
        bar->fillOrigin = k.origin;
        bar->SetFillAmount(k.amount);
        Frames(1);
        Screenshot shot = app().Capture();
        EXPECT_NEAR(ShareOf(shot, inner, RenderTestScene::kFillColor), k.share, 0.06f)
            << "method " << static_cast<int>(k.method) << " amount " << k.amount;
    }
    // From the right edge: the right quarter is filled, the left is not.
    bar->fillMethod = Image::FillMethod::Horizontal;
    // The shares above tell how much is filled but not on which side. Filling a quarter from
    // origin 1 covers 0.75 to 1 of the width, so the strip from 0.8 to 0.95 must be full and the
    // left 0.3 empty.
    bar->fillOrigin = 1;
    bar->SetFillAmount(0.25f);
    Frames(1);
    Screenshot shot = app().Capture();
    EXPECT_GT(ShareOf(shot, {r.x + r.width * 0.8f, r.y + 4, r.width * 0.15f, r.height - 8}, RenderTestScene::kFillColor), 0.9f);
    EXPECT_LT(ShareOf(shot, {r.x + 4, r.y + 4, r.width * 0.3f, r.height - 8}, RenderTestScene::kFillColor), 0.02f);
}

TEST_F(RenderTest, SlicedImagesKeepTheirCornersWhenStretched) {
    RenderTestScene scene = RenderTestScene::Build();
    Image* bar = scene.bar.get();
    bar->sprite = "Sprites/ui/rounded";
    bar->type = Image::Type::Sliced;
    Frames(1);
    Rect r = bar->rectTransform()->screenRect();
    Screenshot shot = app().Capture();
    // Near the bottom edge, 20 px in: inside the sliced border strip, but
    // outside the corner a plain stretch would make 95 px wide.
    EXPECT_LT(Dist(PixelAt(shot, {r.x + 20, r.y + 1.5f}), RenderTestScene::kFillColor), 0.15f);
    EXPECT_LT(Dist(PixelAt(shot, {r.x + 1, r.y + 1}), RenderTestScene::kPanelColor), 0.15f);  // the round corner
    EXPECT_LT(Dist(PixelAt(shot, {r.x + r.width / 2, r.y + r.height / 2}), RenderTestScene::kFillColor), 0.1f);
    // The same point must lose the fill colour once the image is simply stretched, which proves
    // that the point tells the two types apart.
    bar->type = Image::Type::Simple;
    Frames(1);
    shot = app().Capture();
    EXPECT_GT(Dist(PixelAt(shot, {r.x + 20, r.y + 1.5f}), RenderTestScene::kFillColor), 0.3f);
}

TEST_F(RenderTest, ScrollViewportClipsItsContent) {
    RenderTestScene scene = RenderTestScene::Build();
    // Hide the bar behind a parent whose ScrollRect viewport is only its left half.
    GameObject* canvas = scene.bar->gameObject()->parent();
    RectTransform* view = RectTransform::Create("view", canvas);
    // Taken before the bar moves to its new parent and used for the checks afterwards, so the move
    // has to leave the bar at the same place on screen.
    Rect barRect = scene.bar->rectTransform()->screenRect();
    view->Set({0.5f, 1}, {0.5f, 1}, {1, 0.5f}, {380, 200}, {0, -420});  // ends at the bar's middle
    view->gameObject()->AddComponent<ScrollRect>();
    scene.bar->gameObject()->SetParent(view->gameObject(), true);
    // A full bar would show on the right as well, so only the clipping can leave that half empty.
    scene.bar->SetFillAmount(1);
    Frames(2);
    Screenshot shot = app().Capture();
    Rect left{barRect.x + 4, barRect.y + 4, barRect.width / 2 - 8, barRect.height - 8};
    Rect right{barRect.x + barRect.width / 2 + 4, barRect.y + 4, barRect.width / 2 - 8, barRect.height - 8};
    EXPECT_GT(ShareOf(shot, left, RenderTestScene::kFillColor), 0.95f);
    EXPECT_LT(ShareOf(shot, right, RenderTestScene::kFillColor), 0.02f);
}

TEST_F(RenderTest, ResizedWindowResizesTheScreenAndTheLayout) {
    RenderTestScene scene = RenderTestScene::Build();
    Frames(1);
    float before = scene.bar->rectTransform()->screenRect().width;
    SDL_SetWindowSize(app().window().sdl(), 360, 640);
    // A window system may apply the new size later, so this waits in steps of 10 ms, running a
    // frame each time, and gives up after 20.
    for (int i = 0; i < 20 && app().window().drawableWidth() != 360; ++i) {
        SDL_Delay(10);
        Frames(1);
    }
    // One more frame, so that the layout has run at the new size even if the loop ended on the
    // frame that took it in.
    Frames(1);
    ASSERT_EQ(app().window().drawableWidth(), 360);
    EXPECT_EQ(Device::screenWidth(), 360);
    EXPECT_EQ(Device::screenHeight(), 640);
    // Both sides shrink by the same two thirds (360/540 and 640/960), so the layout scales evenly:
    // a bar 380 wide becomes about 253.
    EXPECT_NEAR(scene.bar->rectTransform()->screenRect().width, before * 360 / 540, 1.0f);
    Screenshot shot = app().Capture();
    EXPECT_EQ(shot.width, 360);
    Rect bar = scene.bar->rectTransform()->screenRect();
    EXPECT_GT(ShareOf(shot, {bar.x + 3, bar.y + 3, bar.width / 2 - 6, bar.height - 6}, RenderTestScene::kFillColor), 0.95f);
}

// Opaque full-width bars at the screen's edges spare the world's pixels
// under them, and the frame shows the same as one drawn whole; a bar the
// world could show through or past spares nothing.
TEST_F(RenderTest, TheWorldIsLeftUndrawnOnlyUnderOpaqueEdgeBars) {
    RenderTestScene scene = RenderTestScene::Build();
    GameObject* canvas = scene.bar->gameObject()->parent();
    // Makes an opaque bar across the whole width. The anchors and pivot share the given edge, 1
    // for the top and 0 for the bottom, so the height grows inward from there.
    auto bar = [&](const char* name, float edge, float height) {
        RectTransform* rt = RectTransform::Create(name, canvas);
        rt->Set({0, edge}, {1, edge}, {0.5f, edge}, {0, height}, {0, 0});
        Image* img = rt->gameObject()->AddComponent<Image>();
        img->color = {0.2f, 0.1f, 0.3f, 1};
        return img;
    };
    Image* top = bar("top", 1, 192);  // 96 pixels of a 540 x 960 window
    bar("bottom", 0, 101);             // 50.5: the half row is not spared
    Frames(2);
    // lo and hi bound the rows the world still has to fill, here 50 up to 864. A row that is only
    // partly covered must stay on the world's side.
    int lo = -1, hi = -1;
    app().ui().CoveredRows(540, 960, lo, hi);
    EXPECT_EQ(lo, 50);
    EXPECT_EQ(hi, 960 - 96);
    // No engine frame runs between the two shots, so nothing moves and their bytes can be compared
    // exactly.
    app().Render();
    Screenshot spared = Screenshot::Capture(540, 960);
    Screenshot whole = app().Capture();
    EXPECT_TRUE(spared.rgba == whole.rgba) << "the frame changed where the world was spared";

    // Each change comes with its undo, so the next case starts again from the opaque, full-width
    // bar.
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    // Each change is slight but enough to let the world show. Narrowing by 4 units, for one, is 2
    // pixels, which opens a single column at either side.
    const Case cases[] = {
        {"see-through", [&] { top->color.a = 0.98f; }, [&] { top->color.a = 1; }},
        {"turned", [&] { top->transform().SetLocalEulerAngles({0, 0, 1}); },
         [&] { top->transform().SetLocalEulerAngles({0, 0, 0}); }},
        {"narrower", [&] { top->rectTransform()->sizeDelta.x = -4; }, [&] { top->rectTransform()->sizeDelta.x = 0; }},
        {"a picture with holes", [&] { top->sprite = "Sprites/ui/rounded"; }, [&] { top->sprite.clear(); }},
        {"hidden", [&] { top->gameObject()->SetActive(false); }, [&] { top->gameObject()->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Frames(1);
        app().ui().CoveredRows(540, 960, lo, hi);
        // The bottom bar keeps its 50 rows while the top one loses all of its own: the two edges
        // are judged separately.
        EXPECT_EQ(lo, 50);
        EXPECT_EQ(hi, 960);
        c.undo();
    }
}

TEST_F(RenderTest, RunDesktopSavesTheScreenshotAfterTheFrames) {
    app().Close();  // RunWindow opens its own window
    RenderTestScene::Build();
    std::string path = ShotPath("desktop_run_screenshot.png");
    // Clears the picture of an earlier run, which would otherwise pass for this one.
    std::filesystem::remove(path);
    WindowRun run;
    run.width = 270;
    run.height = 480;
    run.frames = 3;
    run.screenshot = path;
    EXPECT_EQ(RunWindow(engine(), run), 0);
    int w = 0, h = 0, n = 0;
    // Asks for four channels whatever the file holds, so a pixel is 4 bytes in the offset below; n
    // receives the file's own channel count.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    // The last frame, not an empty one: the sky colour at the top, the floor at the bottom.
    EXPECT_NE(std::memcmp(px, px + (static_cast<size_t>(h - 1) * w) * 4, 3), 0);
    stbi_image_free(px);
}

// Uses no fixture, since the fixture skips when there is no display and that is the very state
// wanted here.
TEST(DesktopNoDisplay, OpenExplainsHowToRun) {
    EngineOptions o;
    Engine engine(o);
    // The values are copied, because a pointer from getenv need not survive a change to the
    // environment.
    std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string savedW = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    DesktopApp app(engine);
    // These checks are EXPECT and not ASSERT, so that a failure still reaches the lines that put
    // the environment back for later tests.
    EXPECT_FALSE(app.Open({}));
    EXPECT_NE(app.error().find("xvfb-run"), std::string::npos);
    EXPECT_NE(app.error().find("--headless"), std::string::npos);
    // A variable that was not set before stays unset.
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
    if (!savedW.empty()) setenv("WAYLAND_DISPLAY", savedW.c_str(), 1);
}

}  // namespace
}  // namespace swish
