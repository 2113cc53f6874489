/*
 * Drives the desktop input path from end to end. The helpers build SDL events from screen
 * positions and push them on SDL's queue, app().Frame() takes them in, and the tests look at what
 * buttons, text fields and a probe component saw. Pushing alone changes nothing: a frame has to
 * run before a result can be checked, and a press and its release are mostly given separate
 * frames.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "DesktopFixture.h"
#include "platform/desktop/RenderTestScene.h"
#include "platform/desktop/SdlInput.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UITest.h"

namespace swish {
namespace {

// Counts the pointer edges as the game's components see them. Every fixed
// step of a frame sees that frame's edges, so fixed-step edges count once
// per frame.
struct PointerProbe : Component {
    int fixedDowns = 0, fixedUps = 0, updateDowns = 0, backs = 0;
    // Frame numbers of the last counted edges. They start at -1 so that an edge in the first frame
    // is counted too.
    int lastDownFrame = -1, lastUpFrame = -1;
    Vector2 downAt{-1, -1};
    // Starts at -2 because -1 already means the mouse, so a probe that saw no press can be told
    // apart.
    int finger = -2;
    void FixedUpdate() override {
        if (Input::GetMouseButtonDown(0) && Time::frameCount() != lastDownFrame) {
            lastDownFrame = Time::frameCount();
            ++fixedDowns;
            downAt = Input::mousePosition();
            finger = Input::fingerId();
        }
        if (Input::GetMouseButtonUp(0) && Time::frameCount() != lastUpFrame) {
            lastUpFrame = Time::frameCount();
            ++fixedUps;
        }
    }
    void Update() override {
        if (Input::GetMouseButtonDown(0)) ++updateDowns;
        if (Input::GetBackKeyDown()) ++backs;
    }
};

class InputTest : public DesktopFixture {
protected:
    Uint32 windowId() { return SDL_GetWindowID(app().window().sdl()); }
    // Screen pixels (origin bottom-left) to SDL window coordinates.
    SDL_Point ToWindow(Vector2 px) {
        float s = app().window().pixelScale();
        // SDL measures y from the top. In a 960 px high window at scale 1, {120, 300} becomes
        // {120, 660}. The cast drops fractions, which is why the tests allow an error of just over
        // one pixel.
        return {static_cast<int>(px.x / s), static_cast<int>((app().window().drawableHeight() - px.y) / s)};
    }
    // SDL_Event is a union, so only the member that belongs to the event type is filled in: motion
    // for moves, button for presses and releases.
    void Mouse(Uint32 type, Vector2 px) {
        SDL_Point p = ToWindow(px);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = windowId();
            e.motion.x = p.x;
            e.motion.y = p.y;
        } else {
            e.button.windowID = windowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = p.x;
            e.button.y = p.y;
        }
        // SDL copies the event into its queue, so a local variable is enough.
        SDL_PushEvent(&e);
    }
    // SDL gives touch positions as fractions of the window, with y from the top. On 540 x 960,
    // {270, 480} becomes 0.5, 0.5.
    void Finger(Uint32 type, SDL_FingerID id, Vector2 px) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = px.x / app().window().drawableWidth();
        e.tfinger.y = 1 - px.y / app().window().drawableHeight();
        SDL_PushEvent(&e);
    }
    void Key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = windowId();
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }
    // Frames until the probe's fixed steps saw the edges (a fixed step needs 0.02 s of game time).
    void FramesUntil(const std::function<bool()>& done) {
        // The delay lets real time pass, at least 0.4 s over 400 rounds against the 0.02 s of a
        // step. If the edge never comes the loop still ends, and the caller's expectation fails.
        for (int i = 0; i < 400 && !done(); ++i) {
            SDL_Delay(1);
            app().Frame();
        }
    }
};

TEST_F(InputTest, MouseClickInTheWindowPressesTheButton) {
    RenderTestScene scene = RenderTestScene::Build();
    int clicks = 0;
    scene.button->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    Vector2 c = UITest::CenterOf(scene.button->gameObject());
    // Sample a point of the button's face away from its label.
    Rect r = scene.button->gameObject()->GetComponent<RectTransform>()->screenRect();
    // The point is 12 px in from the left edge at half the button's height.
    Vector2 face{r.x + 12, c.y};
    auto brightness = [&] {
        Screenshot s = app().Capture();
        // Screenshot rows count from the top and screen y from the bottom, so the row is height -
        // 1 - y.
        const uint8_t* p = s.At(static_cast<int>(face.x), s.height - 1 - static_cast<int>(face.y));
        return p[0] + p[1] + p[2];
    };
    // The untouched brightness has to be read before the press. It is a sum of three channels, 0
    // to 765, and the press must lower it by more than 30.
    int normal = brightness();
    Mouse(SDL_MOUSEMOTION, c);
    Mouse(SDL_MOUSEBUTTONDOWN, c);
    Frames(2);
    EXPECT_TRUE(scene.button->isPressed());
    EXPECT_LT(brightness(), normal - 30) << "the pressed tint is drawn";
    Mouse(SDL_MOUSEBUTTONUP, c);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(scene.button->isPressed());

    // A press that leaves the button before release is no click.
    Mouse(SDL_MOUSEBUTTONDOWN, c);
    Frames(2);
    // The pointer is moved 400 px up while held, so the release happens outside the button.
    Mouse(SDL_MOUSEMOTION, {c.x, c.y + 400});
    Mouse(SDL_MOUSEBUTTONUP, {c.x, c.y + 400});
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, PointerEdgesReachFixedStepsAndUpdate) {
    GameObject* go = GameObject::Create("probe");
    auto* probe = go->AddComponent<PointerProbe>();
    Frames(1);
    Mouse(SDL_MOUSEMOTION, {120, 300});
    Mouse(SDL_MOUSEBUTTONDOWN, {120, 300});
    // A frame may be too short to hold a fixed step. The press has to wait for the first step that
    // runs, while Update must still see it just once.
    FramesUntil([&] { return probe->fixedDowns > 0; });
    EXPECT_EQ(probe->fixedDowns, 1);
    EXPECT_EQ(probe->updateDowns, 1);
    EXPECT_NEAR(probe->downAt.x, 120, 1.01);
    EXPECT_NEAR(probe->downAt.y, 300, 1.01);  // y measured from the bottom
    EXPECT_EQ(probe->finger, -1);             // the mouse
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The release carries a new position but no motion event comes before it.
    Mouse(SDL_MOUSEBUTTONUP, {130, 320});
    FramesUntil([&] { return probe->fixedUps > 0; });
    EXPECT_EQ(probe->fixedUps, 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, FirstFingerIsThePointerAndLaterFingersAreIgnored) {
    GameObject* go = GameObject::Create("probe");
    auto* probe = go->AddComponent<PointerProbe>();
    Frames(1);
    Finger(SDL_FINGERDOWN, 7, {270, 480});
    FramesUntil([&] { return probe->fixedDowns > 0; });
    // SDL's finger id 7 reaches the game as 0, so game code does not depend on the ids SDL hands
    // out.
    EXPECT_EQ(probe->finger, 0);
    EXPECT_NEAR(probe->downAt.y, 480, 1.01);
    Finger(SDL_FINGERDOWN, 8, {50, 50});  // second finger: no new press
    Finger(SDL_FINGERUP, 8, {50, 50});
    // Twenty more frames give a wrongly accepted second finger time to show up in the counts.
    Frames(20);
    EXPECT_EQ(probe->fixedDowns, 1);
    EXPECT_EQ(probe->fixedUps, 0);
    // The first finger must still be followed after the second one has come and gone.
    Finger(SDL_FINGERMOTION, 7, {300, 500});
    Finger(SDL_FINGERUP, 7, {300, 500});
    FramesUntil([&] { return probe->fixedUps > 0; });
    EXPECT_EQ(probe->fixedUps, 1);
}

TEST_F(InputTest, EscapeAndAndroidBackAreTheBackKey) {
    GameObject* go = GameObject::Create("probe");
    auto* probe = go->AddComponent<PointerProbe>();
    Frames(1);
    Key(SDLK_ESCAPE);
    Frames(2);
    EXPECT_EQ(probe->backs, 1);
    Key(SDLK_AC_BACK);
    Frames(2);
    EXPECT_EQ(probe->backs, 2);
}

TEST_F(InputTest, ClosingTheWindowEndsTheRun) {
    Frames(1);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId();
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    // The very frame that takes in the close event must already report the end of the run.
    EXPECT_FALSE(app().Frame());
    EXPECT_TRUE(app().input().quitRequested());
}

TEST_F(InputTest, TypedTextReachesTheFocusedField) {
    RenderTestScene scene = RenderTestScene::Build();
    // The field is built on the scene's own canvas, found as the parent of the title.
    GameObject* canvas = scene.title->gameObject()->parent();
    RectTransform* rt = RectTransform::Create("name_field", canvas);
    rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 120}, {0, 0});
    rt->gameObject()->AddComponent<Image>()->color = Color{1, 1, 1, 1};
    auto* field = rt->gameObject()->AddComponent<InputField>();
    RectTransform* label = RectTransform::Create("text", rt->gameObject());
    label->Stretch();
    auto* text = label->gameObject()->AddComponent<Text>();
    text->color = Color::black();
    field->textComponent = text;
    Frames(1);

    Vector2 c = UITest::CenterOf(rt->gameObject());
    Mouse(SDL_MOUSEMOTION, c);
    Mouse(SDL_MOUSEBUTTONDOWN, c);
    Frames(2);
    Mouse(SDL_MOUSEBUTTONUP, c);
    Frames(2);
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId();
    // The event holds its text in a fixed array, so the copy is bounded by that array's size.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "Ana");
    SDL_PushEvent(&e);
    // Text and backspace are queued for the same frame and must be handled in order: "Ana" and
    // then one character off gives "An".
    Key(SDLK_BACKSPACE);
    Frames(2);
    EXPECT_EQ(field->text(), "An");
    EXPECT_EQ(text->text, "An");
    ASSERT_TRUE(app().Capture().SavePng(ShotPath("desktop_input_field.png")));
    Key(SDLK_RETURN);
    Frames(2);
    // Return ends the editing, and SDL's text input must be switched off along with the focus.
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
}  // namespace swish
