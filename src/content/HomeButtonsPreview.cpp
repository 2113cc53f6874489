/*
 * Builds a stand-alone screen with the mode buttons, the locked panel and the update panel, and
 * connects them through HomeEntry. Build creates the camera and canvas, then the buttons, then the
 * panels, and last binds the HomeEntry callbacks that the buttons reach. Those callbacks are
 * static while the panels belong to the scene, so PreviewBinding removes them when the canvas is
 * destroyed. Starting a mode here only shows a message.
 */
#include "content/HomeButtonsPreview.h"

#include <memory>
#include <string>

#include "content/HomeModeButtons.h"
#include "content/StartSceneBuilder.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "menus/HomeEntry.h"
#include "menus/PanelLocked.h"
#include "menus/UIController.h"
#include "menus/UpdateNotice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

using namespace palette;

const Color kBack{0.1f, 0.1f, 0.16f, 1};

// Unbinds the entry points when the scene goes.
class PreviewBinding : public Component {
public:
    // Without this, HomeEntry would keep this scene's callbacks after the scene is gone, and they
    // would answer for the next one.
    void OnDestroy() override { HomeEntry::Unbind(); }
};

void Header(GameObject* canvas, const std::string& text, float y) {
    UIKit::Label(canvas, {.name = "header",
                          .size = {1000, 70},
                          .pos = {0, y},
                          .fontSize = 50,
                          .text = text,
                          .color = kSoft,
                          .bold = true});
}

}  // namespace

// Creation order matters on the canvas: later children are drawn over earlier ones, so the panels
// come after all buttons.
void HomeButtonsPreview::Build() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>()->backgroundColor = kBack;
    auto* rt = RectTransform::Create("CanvasHome", nullptr);
    rt->gameObject()->AddComponent<Canvas>()->sortingOrder = 10;
    GameObject* canvas = rt->gameObject();

    UIKit::Label(canvas, {.name = "title",
                          .size = {1000, 140},
                          .pos = {0, 820},
                          .fontSize = 110,
                          .text = "SWISH",
                          .color = kGold,
                          .bold = true});
    Header(canvas, "SINGLE MODES", 670);
    // The buttons stand in two columns at x -255 and 255, which puts their centres 510 apart.
    HomeModeButtons::MakeSingleModeButton(canvas, {-255, 490}, SingleMode::ARCADE);
    HomeModeButtons::MakeSingleModeButton(canvas, {255, 490}, SingleMode::TIME);
    Header(canvas, "MINI GAMES", 290);
    HomeModeButtons::MakeMiniGameButton(canvas, {-255, 110}, MiniGameMode::DROP);
    HomeModeButtons::MakeMiniGameButton(canvas, {255, 110}, MiniGameMode::PINBALL);
    HomeModeButtons::MakeMiniGameButton(canvas, {-255, -220}, MiniGameMode::ROULETTE);
    HomeModeButtons::MakeMiniGameButton(canvas, {255, -220}, MiniGameMode::DUNK);

    // The update button must exist before the panel to lie under it, yet its click needs the
    // panel. Both share this holder, which is empty when the lambda is made and filled once the
    // panel is built.
    auto updateRoot = std::make_shared<Ref<GameObject>>();
    UIKit::MakeButton(canvas, {.name = "updateButton",
                               .pos = {0, -520},
                               .size = {420, 110},
                               .caption = "UPDATE",
                               .color = Color{0.3f, 0.34f, 0.48f, 1},
                               .onClick = [updateRoot] {
                                   // The holder is read at click time, so a click before it is
                                   // filled, or after the panel is gone, does nothing.
                                   if (GameObject* u = updateRoot->get()) u->SetActive(true);
                               },
                               .fontSize = 44});
    // The panels over everything else.
    HomeModeButtons::Locked locked = HomeModeButtons::MakeLockedPanel(canvas);
    HomeModeButtons::Update update = HomeModeButtons::MakeUpdatePanel(canvas);
    *updateRoot = update.root;
    // The notice sits on the canvas, which stays active, and not on the panel it refers to, which
    // is built inactive.
    canvas->AddComponent<UpdateNotice>()->panel = update.root;

    // What the home binds: its mode starts and its locked panel.
    canvas->AddComponent<PreviewBinding>();
    // The callback takes its own copies of these references, since the local variables end with
    // Build while the callback stays bound until the scene goes.
    Ref<GameObject> lockedRoot = locked.root;
    Ref<PanelLocked> lockedPanel = locked.panel;
    HomeEntry::showLockedPanel = [lockedRoot, lockedPanel](int level) {
        if (GameObject* r = lockedRoot.get()) r->SetActive(true);
        if (PanelLocked* p = lockedPanel.get()) p->SetLevel(level);
    };
    // A locked mode leads to the locked panel with the level it needs. An open one shows a
    // message, or does nothing when there is no UIController.
    HomeEntry::startSingleMode = [](SingleMode mode) {
        if (HomeEntry::isModeLocked(static_cast<int>(mode)))
            HomeEntry::ShowLockedPanel(HomeEntry::StageLimit(static_cast<int>(mode)));
        else if (UIController* ui = UIController::instance.get())
            ui->ShowMsgDialog(std::string(HomeModeButtons::Title(mode)) + " starts from the home", 0);
    };
    // No lock is checked here, unlike for the single modes above.
    HomeEntry::startMiniGame = [](MiniGameMode mode) {
        if (UIController* ui = UIController::instance.get())
            ui->ShowMsgDialog(std::string(HomeModeButtons::Title(mode)) + " starts from the home", 0);
    };
}

void HomeButtonsPreview::Register() {
    SceneManager::Register(kName, [] {
        // When BuildIfFirst returns true, this load is finished without the preview; building it
        // as well would put both on one screen.
        if (StartSceneBuilder::BuildIfFirst(kName)) return;
        Build();
    });
}

}  // namespace swish
