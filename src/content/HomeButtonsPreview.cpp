/*
 * Registers and builds a scene that shows the home's mode buttons without the home. Build makes
 * the camera, the canvas, the buttons and then the panels, and at the end binds a PreviewEntry to
 * HomeEntry, to answer when a mode is started or a lock is shown. PreviewBinding on the canvas
 * drops that binding when the scene's objects are destroyed.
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
    // The entry refers to objects of this scene while HomeEntry is reached through static calls,
    // so the binding has to go with the scene.
    void OnDestroy() override { HomeEntry::Unbind(); }
};

// The preview's stand-in for the home: its locked panel, and a message where
// the home would start a mode.
class PreviewEntry : public HomeEntryHost {
public:
    PreviewEntry(Ref<GameObject> lockedRoot, Ref<PanelLocked> lockedPanel)
        : lockedRoot_(std::move(lockedRoot)), lockedPanel_(std::move(lockedPanel)) {}
    void ShowLockedPanel(int level) override {
        // Root and panel are checked separately, so one that is already destroyed is passed over.
        // The root is activated before the level is set.
        if (GameObject* r = lockedRoot_.get()) r->SetActive(true);
        if (PanelLocked* p = lockedPanel_.get()) p->SetLevel(level);
    }
    void StartSingleMode(SingleMode mode) override {
        // The lock is asked for again here, whatever the button shows, and a locked mode opens the
        // panel with the level that StageLimit gives.
        if (HomeEntry::isModeLocked(static_cast<int>(mode)))
            ShowLockedPanel(HomeEntry::StageLimit(static_cast<int>(mode)));
        else
            Say(HomeModeButtons::Title(mode));
    }
    // Unlike the single modes, a mini game is not checked for a lock here; its title is announced
    // straight away.
    void StartMiniGame(MiniGameMode mode) override { Say(HomeModeButtons::Title(mode)); }

private:
    static void Say(const std::string& title) {
        // Without a UIController the message is dropped.
        if (UIController* ui = UIController::instance.get()) ui->ShowMsgDialog(title + " starts from the home", 0);
    }
    Ref<GameObject> lockedRoot_;
    Ref<PanelLocked> lockedPanel_;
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
    HomeModeButtons::MakeSingleModeButton(canvas, {-255, 490}, SingleMode::ARCADE);
    HomeModeButtons::MakeSingleModeButton(canvas, {255, 490}, SingleMode::TIME);
    Header(canvas, "MINI GAMES", 290);
    HomeModeButtons::MakeMiniGameButton(canvas, {-255, 110}, MiniGameMode::DROP);
    HomeModeButtons::MakeMiniGameButton(canvas, {255, 110}, MiniGameMode::PINBALL);
    HomeModeButtons::MakeMiniGameButton(canvas, {-255, -220}, MiniGameMode::ROULETTE);
    HomeModeButtons::MakeMiniGameButton(canvas, {255, -220}, MiniGameMode::DUNK);

    // The button is made before the panels so that they come later on the canvas and cover it. Its
    // click therefore reads the panel's root from a shared holder that is filled once the panel
    // exists; capturing a plain Ref would copy it while still empty.
    auto updateRoot = std::make_shared<Ref<GameObject>>();
    UIKit::MakeButton(canvas, {.name = "updateButton",
                               .pos = {0, -520},
                               .size = {420, 110},
                               .caption = "UPDATE",
                               .color = Color{0.3f, 0.34f, 0.48f, 1},
                               .onClick = [updateRoot] {
                                   if (GameObject* u = updateRoot->get()) u->SetActive(true);
                               },
                               .fontSize = 44});
    // The panels over everything else.
    HomeModeButtons::Locked locked = HomeModeButtons::MakeLockedPanel(canvas);
    HomeModeButtons::Update update = HomeModeButtons::MakeUpdatePanel(canvas);
    *updateRoot = update.root;
    // The notice sits on the active canvas, since the update panel itself is built inactive.
    canvas->AddComponent<UpdateNotice>()->panel = update.root;

    // What the home binds: its mode starts and its locked panel.
    canvas->AddComponent<PreviewBinding>();
    HomeEntry::Bind(std::make_shared<PreviewEntry>(locked.root, locked.panel));
}

void HomeButtonsPreview::Register() {
    SceneManager::Register(kName, [] {
        // When this answers true, the preview is not built in this call.
        if (StartSceneBuilder::BuildIfFirst(kName)) return;
        Build();
    });
}

}  // namespace swish
