/*
 * Builds small trees of real UI objects and checks where they land on the screen, which of them
 * takes the pointer and what the widgets do with it. Each test runs a frame after building, so the
 * layout has reached the Transforms before anything is pressed. Scripted pointer events are
 * followed by more frames, which carry them to the widgets, while the UITest click helpers are
 * checked with no frame in between. Screen positions are in pixels, with the origin at the lower
 * left and y going up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UITest.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

// x and y are the lower left corner. The tolerance of a hundredth of a pixel leaves room for float
// rounding through anchors and scale.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-2);
    EXPECT_NEAR(r.y, y, 1e-2);
    EXPECT_NEAR(r.width, w, 1e-2);
    EXPECT_NEAR(r.height, h, 1e-2);
}

// Tests that set no screen size count on one of 1080 by 1920, where canvas units equal pixels and
// the centre is (540, 960).
class UIModelTest : public EngineFixture {
protected:
    Canvas* MakeCanvas(const std::string& name = "Canvas") {
        return GameObject::Create(name)->AddComponent<Canvas>();
    }
    // Both anchors are the same point, so size is the real size and not an addition to the
    // parent's. With the pivot in the middle, pos is the offset of the image's centre from that
    // anchor.
    Image* MakeImage(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 pos) {
        RectTransform* r = RectTransform::Create(name, parent);
        r->Set(anchor, anchor, {0.5f, 0.5f}, size, pos);
        return r->gameObject()->AddComponent<Image>();
    }
    // The listener keeps the pointer itself, so the caller's counter must live as long as the
    // button can be clicked. The Image gives the button something for the pointer to hit.
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 pos, int* clicks) {
        Image* img = MakeImage(name, parent, {0.5f, 0.5f}, {300, 120}, pos);
        auto* b = img->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

// Screen rects through anchors, pivots, stretch insets and scale, at the
// reference resolution and on a half-size screen.
TEST_F(UIModelTest, LayoutFollowsAnchorsPivotsAndScreenScale) {
    for (float f : {1.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "screen scale " << f);
        Restart();
        Device::SetScreenSize(static_cast<int>(1080 * f), static_cast<int>(1920 * f));
        Canvas* canvas = MakeCanvas();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), f);
        RectTransform* panel = RectTransform::Create("panel", canvas->gameObject());
        // Anchor and pivot are both the top right corner, so that corner sits at (1080 - 20, 1920
        // - 30) = (1060, 1890). Taking off the size of 200 by 100 gives the lower left corner
        // (860, 1790) expected below.
        panel->Set({1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30});
        RectTransform* fill = RectTransform::Create("fill", panel->gameObject());
        // Insets of 10 on each side of the panel: 200 by 100 becomes 180 by 80, starting at (870,
        // 1800).
        fill->Stretch({10, 10}, {-10, -10});
        RectTransform* icon = RectTransform::Create("icon", panel->gameObject());
        // The pivot is the lower left corner, so the doubled scale grows the icon up and to the
        // right: it stays at (865, 1795) and covers 100 by 100.
        icon->Set({0, 0}, {0, 0}, {0, 0}, {50, 50}, {5, 5});
        icon->transform().localScale = {2, 2, 1};
        RunFrame();

        ExpectRect(panel->screenRect(), 860 * f, 1790 * f, 200 * f, 100 * f);
        ExpectRect(fill->screenRect(), 870 * f, 1800 * f, 180 * f, 80 * f);
        ExpectRect(icon->screenRect(), 865 * f, 1795 * f, 100 * f, 100 * f);
        // Moving the Transform (code or a tween) is a new anchored position.
        icon->transform().localPosition.x += 10;
        // 5 + 10 = 15, read with no frame in between. The move is in canvas units, so on the
        // half-size screen the rect shifts by only 5 pixels, to 437.5.
        EXPECT_NEAR(icon->anchoredPosition().x, 15, 1e-3);
        EXPECT_NEAR(icon->screenRect().x, 875 * f, 1e-2);
        // A UI object's world position is in screen pixels.
        EXPECT_NEAR(panel->transform().position().x, 1060 * f, 1e-2);
        // The position is that of the pivot, here the panel's top right corner, and not the centre
        // of its rect.
        EXPECT_NEAR(panel->transform().position().y, 1890 * f, 1e-2);
    }
}

TEST_F(UIModelTest, TopMostRaycastTargetTakesThePointer) {
    Canvas* low = MakeCanvas("low");
    Canvas* high = MakeCanvas("high");
    Image* back = MakeImage("back", low->gameObject(), {0.5f, 0.5f}, {600, 600}, {0, 0});
    GameObject* group = RectTransform::Create("group", low->gameObject())->gameObject();
    Image* front = MakeImage("front", group, {0.5f, 0.5f}, {400, 400}, {0, 0});
    Image* label = MakeImage("label", front->gameObject(), {0.5f, 0.5f}, {100, 100}, {0, 0});
    // An Image added to a bare object brings its RectTransform.
    Image* corner = GameObject::Create("corner", high->gameObject())->AddComponent<Image>();
    // Centred on (790, 1210), this lies over the top right part of back, which reaches to (840,
    // 1260), but outside front, which ends at x = 740. That point therefore tests the order of the
    // two canvases alone.
    corner->rectTransform()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {250, 250});
    Vector2 centre{540, 960};
    RunFrame();

    EXPECT_EQ(EventSystem::Raycast(centre), label);  // later in hierarchy draws on top
    EXPECT_EQ(EventSystem::RaycastAll(centre), (std::vector<Graphic*>{label, front, back}));
    EXPECT_EQ(EventSystem::Raycast({540 + 250, 960 + 250}), corner);
    high->sortingOrder = -1;  // now drawn below the other canvas
    EXPECT_EQ(EventSystem::Raycast({540 + 250, 960 + 250}), back);

    label->raycastTarget = false;
    EXPECT_EQ(EventSystem::Raycast(centre), front);
    // The group is front's parent. Its flag takes front out of the raycast although front's own
    // raycastTarget is still on.
    group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(EventSystem::Raycast(centre), back);
    back->gameObject()->SetActive(false);
    EXPECT_EQ(EventSystem::Raycast(centre), nullptr);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(centre));
    // The corner image on the other canvas is still there, though back is now hidden.
    EXPECT_TRUE(EventSystem::IsPointerOverUI({540 + 250, 960 + 250}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI({5, 5}));
}

TEST_F(UIModelTest, ScriptedTapClicksTheButtonUnderThePointer) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0, otherClicks = 0;
    Button* button = MakeButton("play", canvas->gameObject(), {0, -400}, &clicks);
    MakeButton("other", canvas->gameObject(), {0, 400}, &otherClicks);
    Text* caption = RectTransform::Create("caption", button->gameObject())->gameObject()->AddComponent<Text>();
    caption->raycastTarget = true;  // a label on the button passes the click to it
    RunFrame();
    Vector2 at = button->gameObject()->GetComponent<RectTransform>()->screenCenter();
    EXPECT_NEAR(at.y, 560, 1e-3);

    PointerDown(at);
    RunFrames(2);
    // Two frames with the pointer held show the pressed look and no click yet: the click belongs
    // to the release.
    EXPECT_EQ(button->state(), Selectable::State::Pressed);
    EXPECT_EQ(button->targetGraphic()->tint, button->pressedColor);
    EXPECT_EQ(clicks, 0);
    PointerUp(at);
    RunFrames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_NE(button->state(), Selectable::State::Pressed);

    // Pressed on the button but released elsewhere: no click.
    PointerDown(at);
    // 500 above the button is y = 1060, in the gap below the other button, which starts at 1360 -
    // 60 = 1300. Neither counter may move.
    PointerMove({at.x, at.y + 500}, 0.05);
    PointerUp({at.x, at.y + 500}, 0.1);
    RunFrames(10);
    EXPECT_EQ(clicks, 1);

    // Locked buttons ignore taps.
    button->interactable = false;
    Tap(at);
    RunFrames(6);
    button->interactable = true;
    // The button's own flag is on again, so this second tap is stopped by the group on the canvas
    // above it.
    canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Tap(at);
    RunFrames(6);
    EXPECT_EQ(clicks, 1);
    // A click asked for in code is refused by the same lock, and the result says so.
    EXPECT_FALSE(button->Click());
}

TEST_F(UIModelTest, ClickByObjectGoesThroughWhateverIsOnTop) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("ok", canvas->gameObject(), {0, 0}, &clicks);
    GameObject* label = RectTransform::Create("label", button->gameObject())->gameObject();
    label->AddComponent<Text>()->raycastTarget = true;
    RunFrame();
    EXPECT_TRUE(UITest::Click(button->gameObject()));
    // The label has no click handler of its own, so the click goes up to the button and counts
    // there.
    EXPECT_TRUE(UITest::Click(label));
    EXPECT_EQ(clicks, 2);

    // A later sibling the size of the whole screen lies over the button. It blocks the click as
    // long as it is a raycast target, even though it does nothing with it.
    Image* cover = MakeImage("cover", canvas->gameObject(), {0.5f, 0.5f}, {1080, 1920}, {0, 0});
    EXPECT_FALSE(UITest::Click(button->gameObject()));
    cover->raycastTarget = false;
    EXPECT_TRUE(UITest::Click(button->gameObject()));
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(UITest::Click(button->gameObject()));
    // Two clicks before the cover and one through it once it lets the pointer pass. The blocked
    // click and the one on the hidden button add nothing.
    EXPECT_EQ(clicks, 3);
}

TEST_F(UIModelTest, RelayGetsDownEnterExitUpInOrder) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("shoot", canvas->gameObject(), {0.5f, 0.5f}, {200, 200}, {0, 0});
    std::vector<std::string> seen;
    // The handlers write to seen and updates by reference, so both must outlive the frames run
    // below.
    EventTrigger* relay = EventTrigger::Get(img->gameObject());
    relay->onPointerDown = [&](PointerEventData&) { seen.push_back("down"); };
    relay->onPointerUp = [&](PointerEventData&) { seen.push_back("up"); };
    relay->onPointerClick = [&](PointerEventData&) { seen.push_back("click"); };
    relay->onPointerEnter = [&](PointerEventData&) { seen.push_back("enter"); };
    relay->onPointerExit = [&](PointerEventData&) { seen.push_back("exit"); };
    relay->onSelect = [&](PointerEventData&) { seen.push_back("select"); };
    int updates = 0;
    relay->onUpdateSelected = [&](PointerEventData&) { ++updates; };
    relay->onDeselect = [&](PointerEventData&) { seen.push_back("deselect"); };
    // Asking again for the same object gives the same relay, so the handlers set above are not
    // lost to a second one.
    EXPECT_EQ(EventTrigger::Get(img->gameObject()), relay);
    RunFrame();
    PointerMove({540, 960});
    RunFrames(2);
    PointerDown({540, 960});
    PointerUp({540, 960}, 0.05);
    PointerMove({10, 10}, 0.1);
    RunFrames(10);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "select", "down", "up", "click", "exit"}));
    // The object stays selected after the release and after the pointer has left it, so the update
    // keeps coming through the frames just run.
    EXPECT_GE(updates, 9);
    Tap({10, 10});  // a press on nothing takes the selection away
    RunFrames(6);
    EXPECT_EQ(seen.back(), "deselect");
}

TEST_F(UIModelTest, ScrollViewDragsClampsClipsAndCancelsTheRowClick) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = RectTransform::Create("scrollView", canvas->gameObject());
    view->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 600}, {0, 0});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    RectTransform* content = RectTransform::Create("content", view->gameObject());
    // The anchors span the view's top edge, so a width of 0 means as wide as the view. At 1300
    // tall in a view of 600, the content can scroll by 700.
    content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 1300}, {0, 0});  // 10 rows of 130 from the top
    scroll->content = content;
    int rowClicks = 0;
    std::vector<Button*> rows;
    for (int i = 0; i < 10; ++i) {
        RectTransform* row = RectTransform::Create("row" + std::to_string(i), content->gameObject());
        // Hung from the content's top edge, row i starts 130 * i below it. The width again follows
        // the parent.
        row->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 130}, {0, -130.0f * i});
        row->gameObject()->AddComponent<Image>();
        rows.push_back(row->gameObject()->AddComponent<Button>());
        rows.back()->onClick.AddListener([&] { ++rowClicks; });
    }
    RunFrame();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);  // at the top
    // Row 6 starts 780 below the view's top: outside the viewport, not hit.
    Vector2 hidden = rows[6]->gameObject()->GetComponent<RectTransform>()->screenCenter();
    // The row's centre is at 1260 - 780 - 65 = 415, below the view's lower edge at 660. It is on
    // the screen and active, so only the view's clipping keeps it from being hit.
    EXPECT_EQ(EventSystem::Raycast(hidden), nullptr);

    // Drag up by 300 px: the content follows, the row under the finger is not clicked.
    PointerDown({540, 900});
    // Six moves of 50 make up the 300, so the content has to add up several steps and not just
    // take one.
    for (int i = 1; i <= 6; ++i) PointerMove({540, 900.0f + 50 * i}, 0.02 * i);
    PointerUp({540, 1200}, 0.15);
    RunFrames(15);
    EXPECT_EQ(rowClicks, 0);
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-2);
    // 1 is the top and 0 the bottom. With 300 of the 700 scrolled, 1 - 300 / 700 is about 0.571.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 300.0f / 700, 1e-3);

    // A long drag stops at the bottom of the list.
    PointerDown({540, 700});
    PointerMove({540, 1500}, 0.05);
    PointerUp({540, 1500}, 0.1);
    RunFrames(10);
    // The finger moved 800 further from 300, but Clamped stops at 1300 - 600 = 700 and not at
    // 1100.
    EXPECT_NEAR(content->anchoredPosition().y, 700, 1e-2);
    // At the bottom the last row's centre is at 1260 + 700 - 1170 - 65 = 725, inside the view, so
    // it can now be hit.
    EXPECT_EQ(EventSystem::Raycast(rows[9]->gameObject()->GetComponent<RectTransform>()->screenCenter()),
              rows[9]->gameObject()->GetComponent<Graphic>());

    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-2);
    // A press and release without movement is no drag, so it clicks the row. This also shows that
    // the earlier drags left nothing behind that blocks clicks.
    Tap(rows[0]->gameObject()->GetComponent<RectTransform>()->screenCenter());
    RunFrames(6);
    EXPECT_EQ(rowClicks, 1);

    // Elastic: pulled past the top it gives less than the finger moved,
    // and springs back once let go.
    scroll->movementType = ScrollRect::MovementType::Elastic;
    PointerDown({540, 1000});
    PointerMove({540, 800}, 0.05);
    RunFrames(5);
    float pulled = content->anchoredPosition().y;
    // The finger went down by 200 from the top of the list. The content must follow by more than
    // 20 but by less than the full 200.
    EXPECT_LT(pulled, -20);
    EXPECT_GT(pulled, -200);
    PointerUp({540, 800});
    // Inertia is still off, so the way back comes from the elastic pull alone.
    RunFrames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1);
    EXPECT_EQ(rowClicks, 1);
}

TEST_F(UIModelTest, SliderAndInputFieldTakeTheirInput) {
    Canvas* canvas = MakeCanvas();
    RectTransform* sr = RectTransform::Create("musicBar", canvas->gameObject());
    sr->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 40}, {0, 0});
    sr->gameObject()->AddComponent<Image>();
    RectTransform* fill = RectTransform::Create("fill", sr->gameObject());
    fill->Stretch();
    auto* slider = sr->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    RunFrame();
    // The bar is 400 wide around x = 540 and so starts at 340. 300 / 400 gives the value 0.75 and
    // a fill 300 wide.
    Tap({340 + 300, 960});  // three quarters along
    RunFrames(6);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3);
    EXPECT_NEAR(fill->screenRect().width, 300, 1e-2);
    // Out of range input is clamped, here from 2 to 1.
    slider->SetValueWithoutNotify(2);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // The one entry is from the tap. Setting the value without notice leaves the list as it was.
    EXPECT_EQ(values.size(), 1u);

    RectTransform* fr = RectTransform::Create("inputNickname", canvas->gameObject());
    fr->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 80}, {0, -300});
    fr->gameObject()->AddComponent<Image>();
    auto* field = fr->gameObject()->AddComponent<InputField>();
    field->characterLimit = 5;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    field->InsertText("ignored");  // not focused
    EXPECT_TRUE(field->text().empty());
    EXPECT_TRUE(UITest::Click(fr->gameObject()));
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(InputField::focused(), field);
    // The five characters kept take six bytes, as the second one takes two. The escape \xbc ends
    // at the r, which is no hex digit.
    field->InsertText("J\xc3\xbcrgen!");  // limit counts characters, not bytes
    EXPECT_EQ(field->text(), "J\xc3\xbcrge");
    field->Backspace();
    EXPECT_EQ(field->text(), "J\xc3\xbcrg");
    // Pressing elsewhere ends the edit.
    UITest::ClickAt({10, 10});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"J\xc3\xbcrg"}));
    // One change for the whole inserted text and one for the backspace. The text refused without
    // focus and the end of the edit do not count as changes.
    EXPECT_EQ(changes.size(), 2u);
}

// Each kind of change reaches the Transforms of what is below by the next
// frame, with nothing asking the layout for a rect (a stale layout shows
// here). The child hangs at its parent's top-right corner.
TEST_F(UIModelTest, LayoutFollowsEachKindOfChangeByTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(RectTransform* parent, RectTransform* other, RectTransform* child)> change;
        Vector2 corner;  // where the child's pivot must be, screen pixels
    };
    // The parent's centre is at (540, 960) and it measures 400 by 200, so its corner starts at
    // (740, 1060). With the pivot at its lower left it reaches (540 + 400, 960 + 200) = (940,
    // 1160). On the half-size screen everything halves, to (370, 530).
    const std::vector<Case> cases = {
        {"nothing", [](RectTransform*, RectTransform*, RectTransform*) {}, {740, 1060}},
        {"parent size", [](RectTransform* p, RectTransform*, RectTransform*) { p->sizeDelta = {600, 300}; }, {840, 1110}},
        {"parent pivot", [](RectTransform* p, RectTransform*, RectTransform*) { p->pivot = {0, 0}; }, {940, 1160}},
        {"parent anchors",
         [](RectTransform* p, RectTransform*, RectTransform*) { p->anchorMin = p->anchorMax = {1, 1}; },
         {1280, 2020}},
        {"new parent",
         [](RectTransform*, RectTransform* o, RectTransform* c) { c->gameObject()->SetParent(o->gameObject(), false); },
         {150, 250}},
        {"screen size", [](RectTransform*, RectTransform*, RectTransform*) { Device::SetScreenSize(540, 960); },
         {370, 530}},
        {"parent resized while hidden, shown again",
         [this](RectTransform* p, RectTransform*, RectTransform*) {
             p->gameObject()->SetActive(false);
             // Resized and run for two frames while hidden, so the change has to be kept until the
             // parent is shown. The result must equal that of the plain resize above.
             p->sizeDelta = {600, 300};
             RunFrames(2);
             p->gameObject()->SetActive(true);
         },
         {840, 1110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // Set again for each case, since one of them shrinks the screen.
        Device::SetScreenSize(1080, 1920);
        Canvas* canvas = MakeCanvas();
        RectTransform* parent = RectTransform::Create("parent", canvas->gameObject());
        parent->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0});
        RectTransform* other = RectTransform::Create("other", canvas->gameObject());
        other->Set({0, 0}, {0, 0}, {0, 0}, {150, 250}, {0, 0});
        RectTransform* child = RectTransform::Create("child", parent->gameObject());
        child->Set({1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0});
        // The tree is laid out once before the change. Without this frame the first layout would
        // pick up the new values anyway and a missed change would not show.
        RunFrame();
        c.change(parent, other, child);
        RunFrame();
        // Read from the Transform and not from screenRect, which could bring the layout up to date
        // by being asked. Anchor and pivot are the top right corner with no offset, so this is the
        // parent's corner.
        Vector3 at = child->transform().position();
        EXPECT_NEAR(at.x, c.corner.x, 1e-2);
        EXPECT_NEAR(at.y, c.corner.y, 1e-2);
    }
}

// Frames where nothing changes and the pointer stays still cost neither a
// layout pass over the objects nor a raycast; pressing, releasing or moving
// the pointer raycasts, so hover and clicks still work.
TEST_F(UIModelTest, AStillFrameNeitherLaysOutNorRaycasts) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("ok", canvas->gameObject(), {0, 0}, &clicks);
    RectTransform* panel = RectTransform::Create("panel", canvas->gameObject());
    // The panel covers the canvas and comes after the button, but it has no Graphic, so it does
    // not take the pointer from it.
    panel->Stretch();
    RectTransform* row = RectTransform::Create("row", panel->gameObject());
    row->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, 0});
    RectTransform* buttonRect = button->gameObject()->GetComponent<RectTransform>();
    RunFrames(2);
    // Counted only after two frames, when the first layout is done. The checks below compare
    // against these numbers.
    const uint64_t casts = EventSystem::raycasts();
    const int buttonLayouts = buttonRect->layoutCount();
    RunFrames(5);
    EXPECT_EQ(EventSystem::raycasts(), casts);
    EXPECT_EQ(buttonRect->layoutCount(), buttonLayouts);

    PointerMove({540, 960});
    RunFrame();
    EXPECT_GT(EventSystem::raycasts(), casts);
    EXPECT_EQ(button->state(), Selectable::State::Highlighted);
    uint64_t afterMove = EventSystem::raycasts();
    RunFrames(5);
    EXPECT_EQ(EventSystem::raycasts(), afterMove);
    Tap({540, 960});  // down and up where the pointer already is
    RunFrames(6);
    EXPECT_EQ(clicks, 1);
    // At least one raycast for the press and one for the release, though the pointer has not moved
    // since the last frame.
    EXPECT_GE(EventSystem::raycasts(), afterMove + 2);

    // A hidden panel is not laid out while hidden, and is once shown.
    panel->gameObject()->SetActive(false);
    const int rowLayouts = row->layoutCount();
    Device::SetScreenSize(1080, 2340);  // a taller screen: the canvas grows
    RunFrames(2);
    EXPECT_EQ(row->layoutCount(), rowLayouts);
    // The visible button is laid out for the new size in the same frames, so the row's unchanged
    // count comes from being hidden and not from a missed resize.
    EXPECT_GT(buttonRect->layoutCount(), buttonLayouts);
    panel->gameObject()->SetActive(true);
    RunFrame();
    EXPECT_GT(row->layoutCount(), rowLayouts);
    // The row's pivot is its top edge, fixed to the top of the panel, which fills the canvas. A
    // row left with its old layout would still be at 1920.
    EXPECT_NEAR(row->transform().position().y, 2340, 1e-2);  // the top of the taller screen
}

}  // namespace
}  // namespace swish
