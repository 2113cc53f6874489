// The content UI kit as the layouts use it: every rounded panel of the
// dialogs and the mode layers keeps its corners (sliced).
#include <gtest/gtest.h>

#include "content/LevelResultPanels.h"
#include "content/ModeOverlays.h"
#include "content/UIKit.h"
#include "content/UITemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

class UIKitTest : public EngineFixture {};

TEST_F(UIKitTest, EveryRoundedPanelIsSliced) {
    UITemplates::RegisterAll();
    std::vector<GameObject*> roots;
    for (const char* name : {"ui_message_dialog", "ui_confirm_dialog", "ui_ad_confirm_dialog"})
        roots.push_back(Templates::Instantiate(name));
    GameObject* play = RectTransform::Create("CanvasPlay", nullptr)->gameObject();
    play->AddComponent<Canvas>();
    ModeOverlays::Layers layers = ModeOverlays::Build(play, {}, {});
    for (GameObject* l : {layers.countDown, layers.pause, layers.revive, layers.over, layers.opNode})
        roots.push_back(l);
    int rounded = 0;
    for (GameObject* root : roots)
        for (Image* img : root->GetComponentsInChildren<Image>(true)) {
            // Bars that fill are the one other use of the rounded picture.
            if (img->sprite != UIKit::kRounded || img->type == Image::Type::Filled) continue;
            ++rounded;
            EXPECT_EQ(img->type, Image::Type::Sliced) << root->name << "/" << img->gameObject()->name;
        }
    EXPECT_GT(rounded, 20);
}

// The two result panels count the same thing: they call it the same.
TEST_F(UIKitTest, TheResultPanelsNameCleanGoalsAlike) {
    GameObject* play = RectTransform::Create("CanvasPlay", nullptr)->gameObject();
    play->AddComponent<Canvas>();
    ModeOverlays::Layers layers = ModeOverlays::Build(play, {}, {});
    LevelResultPanels::Panels level = LevelResultPanels::Build(nullptr, {});
    auto caption = [](GameObject* root, const std::string& name) -> std::string {
        GameObject* o = root->FindInDescendants(name);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "";
    };
    const std::string score = caption(layers.over, "cleanShotsTextCaption");
    EXPECT_EQ(score, "Clean goals");
    EXPECT_EQ(caption(level.complete.root, "scoreClearTextCaption"), score);
}

}  // namespace
}  // namespace swish
