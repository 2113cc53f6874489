/*
 * Puts the level mode together on top of the shared shooting scene. Register ties both scene names
 * to a loader, the loader calls Build, and Build hands AddLevel to the shooting scene builder as
 * its mode step. AddLevel adds the special shooters and the level controller, then builds the play
 * UI on the scene's canvas and the panels on a second one, storing the widgets it gets back in the
 * controller. Presses travel the other way, through callbacks made from Refs to the two
 * controllers. The autoplayers come last, since their fields are filled from the panels built
 * before them.
 */
#include "content/LevelScene.h"

#include "content/HomeAutoPlayer.h"
#include "content/HomeScreen.h"
#include "content/LevelResultPanels.h"
#include "content/LevelScoreboard.h"
#include "content/PanelCover.h"
#include "content/LevelStartPanels.h"

#include "content/AutoThrower.h"
#include "content/BSKCountDownLayerView.h"
#include "content/CollectTemplates.h"
#include "content/LevelAutoPlayer.h"
#include "content/LevelPlayUI.h"
#include "content/ModeOverlays.h"
#include "content/PanelGiftView.h"
#include "content/SpecialShooterBot.h"
#include "content/SpecialShooterRig.h"
#include "content/StartSceneBuilder.h"
#include "content/UIKit.h"
#include "level/GestureHint.h"
#include "level/LevelController.h"
#include "level/LevelWinHint.h"
#include "level/PanelLevelComplete.h"
#include "level/PanelLevelStart.h"
#include "level/PanelLevelTarget.h"
#include "level/TimeCdBlock.h"
#include "online/ProfileController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "scenes/GameController.h"
#include "shooting/AdaptiveCamera.h"
#include "shooting/BallsCountBlock.h"
#include "shooting/Dunker.h"
#include "shooting/ReverseShooter.h"

namespace swish {

namespace {

// The home view looks at the machine from further back; play glides in.
const Vector3 kHomeCameraPos{0, 6.6f, -4.6f};
const Vector3 kHomeCameraEuler{16, 0, 0};

// Needs the controller object, game controller, camera and canvas already set in s: it uses them
// without a check.
void AddLevel(ShootingScene& s) {
    GameObject* obj = s.controllerObject;
    // The callbacks below outlive this function, so they capture Refs and test them at each press;
    // with the controller gone, a press does nothing.
    Ref<GameController> gc = s.controller;
    s.camera->transform().localPosition = kHomeCameraPos;
    s.camera->transform().localRotation = Quaternion::Euler(kHomeCameraEuler);
    auto* adaptive = s.camera->gameObject()->AddComponent<AdaptiveCamera>();
    SpecialShooterRig::Made special = SpecialShooterRig::Build(s);
    Ref<Dunker> dunker = special.dunker;
    Ref<ReverseShooter> reverse = special.reverse;
    // Both lookups run when the camera asks, so they give the ball held at that moment, not the
    // one at build time, and null when there is no shooter or no ball.
    adaptive->dunker = [dunker] { return dunker ? dunker->currentBall.get() : nullptr; };
    adaptive->reverseShooter = [reverse] { return reverse ? reverse->currentBall.get() : nullptr; };

    // A running autoplay range decides the level before the controller wakes.
    if (AutoThrower::enabledForScenes)
        if (int level = LevelAutoPlayer::LevelToOpen(); level > 0) ProfileController::lastPlayedLevel = level;
    auto* lcPtr = obj->AddComponent<LevelController>();
    obj->AddComponent<LevelScoreboard>();
    // The raw pointer serves the wiring done here; whatever is called later takes the Ref.
    Ref<LevelController> lc = lcPtr;

    LevelPlayUI::Made ui = LevelPlayUI::Build(
        s.canvas, {.pause = [gc, lc] {
                       GameController* g = gc.get();
                       if (!g) return;
                       g->togglePause();
                       // isPlaying is read after the toggle, so the level controller hears the new
                       // state: a press that leaves isPlaying false gives OnPause(true), the next
                       // one OnPause(false).
                       if (LevelController* l = lc.get()) l->OnPause(!g->isPlaying);
                   },
                   .target = UIKit::Call(lc, &LevelController::ShowTargetPanel)});
    // The first level of each shooter shows its gesture once, over the HUD.
    Image* hand = UIKit::Panel("hintHand", UIKit::Node("GestureHint", s.canvas, {0, 0})->gameObject(), {170, 212},
                               Color::white(), {}, "Sprites/ui/icon_hand");
    // The hand lies over the HUD, so it must not take the touches meant for what is under it. It
    // starts disabled, and the GestureHint on its parent node holds the pointer to it.
    hand->raycastTarget = false;
    hand->SetEnabled(false);
    hand->gameObject()->parent()->AddComponent<GestureHint>()->hand = hand;
    lcPtr->dunker = special.dunker;
    lcPtr->rShooter = special.reverse;
    lcPtr->stageUI = ui.stageUI;
    lcPtr->opNode = ui.opNode;
    lcPtr->hideNodes = {ui.hud};
    lcPtr->scoreBlock = ui.scoreBlock;
    lcPtr->scoreTxt = ui.scoreTxt;
    lcPtr->scoreTargetProgress = ui.scoreTargetProgress;
    lcPtr->scoreTargetComplete = ui.scoreTargetComplete;
    lcPtr->scoreTargetText = ui.targetTxt;
    lcPtr->plusScoreTxt = ui.plusScoreTxt;
    lcPtr->ballCountBlock = ui.ballCountBlock;
    lcPtr->ballsCountTxt = ui.ballsCountTxt;
    lcPtr->timeCdBlock = ui.timeCdBlock;
    ui.stageUI->SetActive(false);
    // Both controllers share this one node of play controls, and the covers on the revive,
    // complete and fail panels name it too.
    s.controller->opNode = ui.opNode;

    // A root object with its own canvas: its sorting order places the count-down, the home and all
    // the panels as a group against the scene's canvas, which holds the HUD.
    auto* layersRt = RectTransform::Create("CanvasLayers", nullptr);
    layersRt->gameObject()->AddComponent<Canvas>()->sortingOrder = ModeOverlays::kLayersSorting;
    GameObject* layers = layersRt->gameObject();
    s.controller->countDownLayer = BSKCountDownLayerView::Build(layers, "");

    LevelStartPanels::Panels sp = LevelStartPanels::Build(
        layers, {.play =
                     [lc] {
                         // The count-down starts from a fresh play; the boosters then go into it.
                         if (LevelController* l = lc.get()) {
                             l->StartPanelPlay();
                             l->ChooseStart();
                         }
                     },
                 .closeStart = UIKit::Call(lc, &LevelController::CloseStartPanel),
                 .closeTarget = UIKit::Call(lc, &LevelController::TargetPanelPlay),
                 .closeBooster = UIKit::Call(lc, &LevelController::ClosePanelGetBooster)});
    // The controller takes the start panel's component here, while the autoplayer further down
    // takes the root object of the same panel.
    lcPtr->startPanel = sp.start.panel;
    lcPtr->levelTextStart = sp.start.title;
    lcPtr->targetPanel = sp.target.root;
    lcPtr->levelTargetPanel = sp.target.title;
    // The home under the level panels.
    HomeScreen::Made home = HomeScreen::Build(layers, {.play = UIKit::Call(lc, &LevelController::StartPlayLevel)});
    lcPtr->homeUI = home.root;
    lcPtr->levelText = home.levelText;
    LevelResultPanels::Panels p = LevelResultPanels::Build(
        layers, {.next = UIKit::Call(lc, &LevelController::NextLevel),
                 .restart = UIKit::Call(lc, &LevelController::RestartLevel),
                 .home = UIKit::Call(lc, &LevelController::loadMenu),
                 .reviveGem = UIKit::Call(lc, &LevelController::PressReviveButtonGem),
                 .reviveAd = UIKit::Call(lc, &LevelController::PressReviveButton),
                 .giveUp = UIKit::Call(lc, &LevelController::PressGiveupButton),
                 .pauseContinue =
                     [gc, lc] {
                         // A toggle resumes only a paused game, so this relies on the button being
                         // reachable from the pause panel alone. For the same reason OnPause gets
                         // a fixed false instead of reading isPlaying as the HUD's pause button
                         // does.
                         if (GameController* g = gc.get()) g->togglePause();
                         if (LevelController* l = lc.get()) l->OnPause(false);
                     },
                 .pauseQuit = UIKit::Call(lc, &LevelController::quitEarly)});
    // The pause panel gets no cover: only the three panels listed here name the play controls as
    // covered.
    for (GameObject* layer : {p.revive.root, p.complete.root, p.fail.root})
        layer->AddComponent<PanelCover>()->covered = {ui.opNode};
    lcPtr->pausePanel = p.pause.root;
    // Pausing runs through both controllers, togglePause in one and OnPause in the other, so both
    // hold the same panel.
    s.controller->pausePanel = p.pause.root;
    lcPtr->revivePanel = p.revive.root;
    lcPtr->reviveTextBall = p.revive.reviveTextBall;
    lcPtr->reviveTextTime = p.revive.reviveTextTime;
    lcPtr->winPanel = p.complete.panel;
    lcPtr->failPanel = p.fail.root;
    lcPtr->winHint = p.winHint.hint;

    // The same flag let the autoplay range choose the level above. A new panel or button that a
    // run has to press must be handed over here as well, or the autoplayer has no pointer to it.
    if (AutoThrower::enabledForScenes) {
        auto* ap = obj->AddComponent<LevelAutoPlayer>();
        ap->homeUI = home.root;
        ap->homePlayButton = home.playButton;
        ap->startPanel = sp.start.root;
        ap->startPlayButton = sp.start.playButton->gameObject();
        ap->boosterPanel = sp.booster.root;
        ap->boosterCloseButton = sp.booster.closeButton->gameObject();
        ap->boosterRow = sp.start.nodeBoosters;
        ap->revivePanel = p.revive.root;
        ap->reviveGemButton = p.revive.gemButton;
        ap->reviveAdButton = p.revive.adButton;
        ap->giveUpButton = p.revive.giveUpButton;
        ap->winPanel = p.complete.root;
        ap->nextButton = p.complete.nextButton;
        ap->winHomeButton = p.complete.homeButton;
        ap->failPanel = p.fail.root;
        ap->restartButton = p.fail.restartButton;
        ap->failHomeButton = p.fail.homeButton;
        ap->pauseButton = ui.pauseButton;
        ap->pausePanel = p.pause.root;
        ap->quitButton = p.pause.quitButton;
        obj->AddComponent<SpecialShooterBot>();
        // The home and its play button go to this player and to the LevelAutoPlayer alike, so a
        // change to either has to be made in both places.
        auto* hp = obj->AddComponent<HomeAutoPlayer>();
        hp->homeUI = home.root;
        hp->playButton = home.playButton;
    }
}

}  // namespace

ShootingScene LevelScene::Build() {
    ShootingSceneOptions o;
    o.levelCode = 0;  // the level controller opens one attempt row per play
    o.addMode = AddLevel;
    return ShootingSceneBuilder::Build(o);
}

// Registers the row and gift templates up front, so they are known before either loader builds a
// scene.
void LevelScene::Register() {
    ShootingSceneBuilder::RegisterTemplates();
    CollectTemplates::RegisterAll();
    LevelStartPanels::RegisterTemplates();
    PanelGiftView::RegisterTemplates();  // gifts on the home and after a level
    for (const char* name : {kName, kAlias}) {
        std::string scene = name;
        // Each loader keeps its own copy of the name it was registered under: a load of
        // "gameLevel" passes "gameLevel" on, not the main name.
        SceneManager::Register(scene, [scene] {
            // True ends the load here and the level scene is not built; on false the build goes
            // ahead.
            if (StartSceneBuilder::BuildIfFirst(scene)) return;
            LevelScene::Build();
        });
    }
}

}  // namespace swish
