/*
 * Registers two small scenes that show the shared panels on their own, one with the settings and
 * one with a gift. Each builds a camera, a shared canvas, the panel and then the purse. The purse
 * comes after the panel on the same canvas because later children are drawn on top. In the gift
 * scene a helper component closes the gift without a press.
 */
#include "content/SharedPanelsPreview.h"

#include "content/PanelGiftView.h"
#include "content/PanelSettingsView.h"
#include "content/SharedPanels.h"
#include "content/StartSceneBuilder.h"
#include "menus/PanelGift.h"
#include "menus/UIController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"

namespace swish {

namespace {

const Color kBack{0.1f, 0.1f, 0.16f, 1};

GameObject* Camera2D() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>()->backgroundColor = kBack;
    return camObj;
}

// Closes the gift a moment after it shows, as a player's press would.
class AutoClaim : public Component {
public:
    Ref<PanelGift> gift;
    // Seconds left; counted in unscaled time, so it also runs down while the game's time scale is
    // 0.
    float after = 0.6f;
    void Update() override {
        after -= Time::unscaledDeltaTime();
        // after stays below 0 from then on, so the closed check is what keeps Close from being
        // called again every frame.
        if (after <= 0 && gift && !gift->closed) gift->Close();
    }
};

}  // namespace

void SharedPanelsPreview::BuildSettings() {
    Camera2D();
    GameObject* canvas = SharedPanels::MakeCanvas();
    PanelSettingsView::Made s = PanelSettingsView::Build(canvas);
    SharedPanels::MakePurse(canvas);  // over the shade
    // Build leaves the panel hidden, so it has to be opened here.
    s.root->SetActive(true);
}

void SharedPanelsPreview::BuildGift() {
    Camera2D();
    GameObject* canvas = SharedPanels::MakeCanvas();
    PanelGiftView::Made g = PanelGiftView::Build(canvas);
    SharedPanels::MakePurse(canvas);  // over the shade, where the coins land
    RewardConfig r;
    r.Add(RewardItemConfig::createMoney(MoneyType::COIN, 200));
    r.Add(RewardItemConfig::createMoney(MoneyType::GEM, 5));
    // Runs after the purse is built, so the purse is already there when the gift receives its 200
    // coins and 5 gems.
    g.panel->Init(r);
    canvas->AddComponent<AutoClaim>()->gift = g.panel;
}

void SharedPanelsPreview::Register() {
    PanelGiftView::RegisterTemplates();
    SceneManager::Register(kSettings, [] {
        // A true result means the start scene builder has taken over this load, so the preview is
        // not built as well.
        if (StartSceneBuilder::BuildIfFirst(kSettings)) return;
        BuildSettings();
    });
    SceneManager::Register(kGift, [] {
        if (StartSceneBuilder::BuildIfFirst(kGift)) return;
        BuildGift();
    });
}

}  // namespace swish
