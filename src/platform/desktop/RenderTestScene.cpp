/*
 * Builds a fixed scene out of engine objects: camera, lit shapes, optional nets and a canvas of
 * UI. Small helpers each create one object, attach its component and return it, and Build calls
 * them with literal positions and colours so that the same options give the same layout. The
 * objects a test needs to find again are handed back in the result, along with the number of mesh
 * renderers made. Options add load for benchmarks without changing the basic objects.
 */
#include "platform/desktop/RenderTestScene.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Cloth.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {
// The name is used for both the object and its material, so each shape gets a material created
// with its own colour. The counter goes up here and nowhere else, so a mesh renderer made another
// way would be missing from primitives.
MeshRenderer* Shape(const std::string& name, MeshRenderer::Primitive p, Vector3 pos, Vector3 size, Color c,
                    int& count, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform.localPosition = pos;
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetPrimitive(p, size);
    // The upper limit of MeshLibrary::ClampSegments, so round shapes are drawn as finely as the
    // library allows.
    r->segments = 32;
    r->SetSharedMaterial(Material::Create(name, c));
    ++count;
    return r;
}

// Equal anchors pin the panel to one point of its parent, with size and pos measured from there.
// Different anchors stretch it, as the veil does from {0, 0} to {1, 1} with size 0.
Image* Panel(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
             Vector2 pos, Color c, const std::string& sprite = "") {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Set(anchorMin, anchorMax, {0.5f, 0.5f}, size, pos);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->color = c;
    img->sprite = sprite;
    return img;
}

// Takes a single anchor and passes it for both corners, so a label has a fixed size and does not
// stretch with its parent.
Text* Label(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 pos,
            const std::string& text, int fontSize, Color c) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Set(anchor, anchor, {0.5f, 0.5f}, size, pos);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = c;
    t->bold = true;
    return t;
}

// Adds one to the count, for the ring; the cloth is not counted. The cloth's top radius equals the
// ring's, so the net hangs from the rim, and it narrows to 0.28 at the bottom. As a child of the
// ring it moves with it.
void Net(Vector3 at, int& count) {
    using P = MeshRenderer::Primitive;
    MeshRenderer* ring = Shape("ring", P::Torus, at, {1, 1, 1}, Color{1.0f, 0.35f, 0.1f, 1}, count);
    ring->torusRadius = 0.45f;
    ring->torusTube = 0.04f;
    GameObject* net = GameObject::Create("net", ring->gameObject());
    auto* cloth = net->AddComponent<Cloth>();
    cloth->topRadius = 0.45f;
    cloth->bottomRadius = 0.28f;
    cloth->length = 0.6f;
}
}  // namespace

RenderTestScene RenderTestScene::Build(const Options& o) {
    using P = MeshRenderer::Primitive;
    RenderTestScene s;
    // A reference into the result, so the helpers update the returned count directly. Default
    // options give 6: floor, board, two boxes, ball and one ring.
    int& n = s.primitives;

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 50;
    cam->backgroundColor = Color{0.55f, 0.78f, 0.98f, 1};
    // The position comes before LookAt, which works out the direction from it. The camera sits on
    // the -z side, so smaller z is nearer to the viewer.
    camGo->transform.localPosition = {0, 3.2f, -7.5f};
    camGo->transform.LookAt({0, 1.4f, 0});

    Shape("floor", P::Plane, {0, 0, 0}, {24, 1, 24}, Color{0.96f, 0.8f, 0.58f, 1}, n);
    Shape("board", P::Box, {0, 3.2f, 2.2f}, {3.2f, 2.0f, 0.12f}, Color{0.98f, 0.98f, 1.0f, 1}, n);
    // Half the height is used as y, so both boxes stand on the floor at y = 0.
    Shape("box_left", P::Box, {-2.2f, 0.5f, 0.8f}, {1, 1, 1}, Color{0.25f, 0.6f, 0.98f, 1}, n);
    Shape("box_right", P::Box, {2.3f, 0.4f, 0.3f}, {0.8f, 0.8f, 0.8f}, Color{0.98f, 0.3f, 0.55f, 1}, n);
    // With radius 0.5 and centre at 0.9 the ball hovers 0.4 above the floor.
    MeshRenderer* ball = Shape("ball", P::Sphere, {0, 0.9f, -0.5f}, {1, 1, 1}, Color{1.0f, 0.55f, 0.15f, 1}, n);
    ball->material().texture = "Sprites/ball/tex_1";
    s.ball = ball->gameObject();

    // Two nets are the most there can be; a larger number adds no more.
    if (o.nets >= 1) Net({0, 2.7f, 1.7f}, n);
    if (o.nets >= 2) Net({-1.8f, 2.2f, 1.6f}, n);
    // Both arrays are indexed with i % 5, so they must keep five entries each.
    const P kinds[] = {P::Sphere, P::Box, P::Cylinder, P::Capsule, P::Torus};
    const Color colours[] = {{0.36f, 0.82f, 0.36f, 1}, {0.55f, 0.36f, 0.96f, 1}, {0.12f, 0.79f, 0.72f, 1},
                             {1.0f, 0.79f, 0.16f, 1}, {0.95f, 0.28f, 0.35f, 1}};
    for (int i = 0; i < o.extraPrimitives; ++i) {
        // Six shapes to a row, with rows going back in z. For i = 7, x = -1.8, z = 2.1, y = 1.05
        // and the kind is a cylinder. Five kinds against six columns shift the pattern from row to
        // row.
        float x = -3.0f + (i % 6) * 1.2f, z = 1.0f + (i / 6) * 1.1f;
        MeshRenderer* r = Shape("shape" + std::to_string(i), kinds[i % 5], {x, 0.45f + (i % 3) * 0.6f, z},
                                {0.6f, 0.9f, 0.6f}, colours[i % 5], n);
        r->torusRadius = 0.3f;
        r->torusTube = 0.08f;
    }

    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    if (o.fullScreenUi) {
        // A HUD: a tinted full-screen layer, a top bar with counters and a row of buttons.
        Image* veil = Panel("veil", canvasGo, {0, 0}, {1, 1}, {0, 0}, {0, 0}, Color{1, 1, 1, 0.08f});
        // The veil covers the whole screen and would otherwise catch the touches meant for the
        // button.
        veil->raycastTarget = false;
        Panel("top", canvasGo, {0, 1}, {1, 1}, {0, 160}, {0, -80}, Color{0.1f, 0.12f, 0.3f, 0.85f});
        const char* icons[] = {"Sprites/ui/coin_icon", "Sprites/ui/gem_icon", "Sprites/ui/item_1", "Sprites/ui/item_2"};
        // Icon and number pairs are 250 apart. The last has its icon at x = 830 and its label at
        // 930, showing 1311.
        for (int i = 0; i < 4; ++i) {
            Panel("icon" + std::to_string(i), canvasGo, {0, 1}, {0, 1}, {90, 90},
                  {80.0f + i * 250, -80}, Color::white(), icons[i]);
            Label("count" + std::to_string(i), canvasGo, {0, 1}, {140, 80}, {180.0f + i * 250, -80},
                  std::to_string(1200 + i * 37), 44, Color::white());
        }
        // The offsets run from -400 to 400, so the row is centred, with 30 between slots 170 wide.
        for (int i = 0; i < 5; ++i)
            Panel("slot" + std::to_string(i), canvasGo, {0.5f, 0}, {0.5f, 0}, {170, 170},
                  {-400.0f + i * 200, 420}, Color::white(), "Sprites/ball/" + std::to_string(i + 1));
    }
    s.title = Label("title", canvasGo, {0.5f, 1}, {900, 150}, {0, -260}, "SWISH 123", 120, kTextColor);
    s.barBack = Panel("bar_back", canvasGo, {0.5f, 1}, {0.5f, 1}, {800, 90}, {0, -420}, kPanelColor);
    // Shares its anchor and position with bar_back but is smaller, which leaves a margin of 20 at
    // the sides and 15 above and below. The unfilled half shows the panel colour.
    s.bar = Panel("bar", canvasGo, {0.5f, 1}, {0.5f, 1}, {760, 60}, {0, -420}, kFillColor, "Sprites/ui/white");
    s.bar->type = Image::Type::Filled;
    s.bar->fillMethod = Image::FillMethod::Horizontal;
    s.bar->SetFillAmount(0.5f);
    s.bar->raycastTarget = false;
    Image* btn = Panel("play_button", canvasGo, {0.5f, 0}, {0.5f, 0}, {480, 170}, {0, 200}, Color{0.36f, 0.82f, 0.36f, 1},
                       "Sprites/ui/rounded");
    // The button shares an object with its image, and the label is a child of the same size
    // centred on it.
    s.button = btn->gameObject()->AddComponent<Button>();
    Label("play_label", btn->gameObject(), {0.5f, 0.5f}, {480, 170}, {0, 0}, "PLAY", 80, Color::white());
    return s;
}

}  // namespace swish
