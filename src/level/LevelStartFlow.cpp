/*
 * Leads the play state from HOME through PRE (camera gliding) and INIT (start panel coming up) to
 * PLAY. The state is what guards the steps: StartPlayLevel() works from HOME and CamFinishMove()
 * from PRE, so repeated or late calls do nothing. StartPanelPlay() lays out the balls,
 * ChooseStart() applies the boosters, and DoStartGame() sets the shooter and baskets going; none
 * of these three calls another. Closing the start panel either glides back to the home or loads
 * the scene again.
 */
#include "level/LevelStartFlow.h"

#include <map>

#include "ads/AdController.h"
#include "challenges/ChallengeController.h"
#include "config/BSKGameConfig.h"
#include "data/BookingEventType.h"
#include "data/DataItems.h"
#include "foundation/Const.h"
#include "foundation/MiniGameMode.h"
#include "level/LevelLimits.h"
#include "level/LevelPlayState.h"
#include "level/LevelSceneRefs.h"
#include "level/PanelGetBooster.h"
#include "level/PanelLevelStart.h"
#include "level/SpecialShooterSwitch.h"
#include "menus/BSKBmgController.h"
#include "menus/SoundController.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/tween/Animator.h"
#include "scenes/GameController.h"
#include "scenes/TryRecord.h"
#include "shooting/AdaptiveCamera.h"
#include "shooting/BSKBall.h"
#include "shooting/BasketMachine.h"
#include "shooting/RingShooter.h"

namespace swish {

namespace {
using State = LevelPlayState::LevelState;

bool Shown(PanelLevelStart* panel) { return panel && panel->gameObject()->activeInHierarchy(); }
}  // namespace

void LevelStartFlow::StartPlayLevel() {
    if (!play_._levelCfg || play_._levelState != State::HOME) return;  // not loaded yet, or already on its way
    // Set before the glide begins, so a second press during it is turned away by the check above.
    play_._levelState = State::PRE;
    Show(scene_.homeUI, false);
    GameController* g = host_.gameObject()->GetComponent<GameController>();
    BasketMachine* m = g ? g->Machine() : nullptr;
    Camera* cam = AdaptiveCamera::cam.get();
    // The pose has to be taken before AdaptCam() moves the camera, because CloseStartPanel()
    // glides back to it.
    if (cam) {
        homeCamKnown_ = true;
        homeCamPos_ = cam->transform().position();
        homeCamRot_ = cam->transform().rotation();
    }
    // While the camera glides the state stays PRE, and the start panel waits until CamFinishMove()
    // is called at the end of the glide.
    if (m && m->cameraTrans && cam) {
        Transform& anchor = m->cameraTrans->transform;
        AdaptiveCamera::AdaptCam(cam->fieldOfView, anchor.position(), anchor.rotation(), kHomeGlideSeconds);
    } else {
        // Nothing to glide: the start panel comes up at once.
        CamFinishMove();
    }
}

void LevelStartFlow::CamFinishMove() {
    // If the start panel was closed during the glide, the state is HOME again and a late arrival
    // must not open the panel.
    if (play_._levelState != State::PRE) return;
    play_._levelState = State::INIT;
    host_.StartRoutine(PopUpStartPanel());
}

Routine LevelStartFlow::PopUpStartPanel() {
    ShowStartPanel();
    // The panel is made active first and its "popup" trigger follows at the end of the frame, when
    // the Animator is already active.
    co_await WaitEndOfFrame();
    if (PanelLevelStart* panel = scene_.startPanel.get())
        if (auto* anim = panel->gameObject()->GetComponentInChildren<Animator>()) anim->SetTrigger("popup");
}

void LevelStartFlow::ShowStartPanel() {
    if (PanelLevelStart* panel = scene_.startPanel.get()) panel->gameObject()->SetActive(true);
}

// Does nothing while the panel is hidden. The booster panel is hidden along with it, so it does
// not stay open over the home.
void LevelStartFlow::CloseStartPanel() {
    PanelLevelStart* panel = scene_.startPanel.get();
    if (!Shown(panel)) return;
    panel->gameObject()->SetActive(false);
    if (PanelGetBooster* b = panel->panelGetBooster.get()) b->gameObject()->SetActive(false);
    const bool fromHome = play_._levelState == State::PRE || play_._levelState == State::INIT;
    // Gliding back needs both a play that has not begun and a saved camera pose. Without either,
    // the whole scene is loaded again.
    if (!fromHome || !homeCamKnown_) {
        // The panel of a next try: the home comes fresh, as from the result panels.
        LoadHome();
        return;
    }
    // Back at HOME, StartPlayLevel() accepts the next press.
    play_._levelState = State::HOME;
    Show(scene_.homeUI, true);
    if (Camera* cam = AdaptiveCamera::cam.get())
        AdaptiveCamera::AdaptCam(cam->fieldOfView, homeCamPos_, homeCamRot_, kHomeGlideSeconds);
}

void LevelStartFlow::HandleBackKey() {
    PanelLevelStart* panel = scene_.startPanel.get();
    // One press closes one layer: with the booster panel open the start panel stays, and the next
    // press closes that.
    if (!Shown(panel)) return;
    // The booster panel over the start panel goes first.
    if (PanelGetBooster* b = panel->panelGetBooster.get(); b && b->gameObject()->activeInHierarchy()) {
        b->Close();
        ClosePanelGetBooster();
        return;
    }
    CloseStartPanel();
}

void LevelStartFlow::ClosePanelGetBooster() {
    // Opened from the start panel nothing is paused and nothing may start;
    // opened from the target panel the game stays paused under it.
    if (scene_.targetPanel && scene_.targetPanel->activeInHierarchy()) return;
    if (GameController* g = host_.gameObject()->GetComponent<GameController>();
        g && g->gameState == GameController::State::Paused)
        g->Pause(false);
}

void LevelStartFlow::StartPanelPlay() {
    if (!play_._levelCfg) return;
    play_._levelState = State::PLAY;
    if (PanelLevelStart* panel = scene_.startPanel.get()) panel->gameObject()->SetActive(false);
    Show(scene_.stageUI, true);
    GameController* g = host_.gameObject()->GetComponent<GameController>();
    if (!g) return;
    // One attempt row per play, opened now that the level is known.
    TryRecord::Open(*g);
    // No screen offers the dunk mini game: a dunk level's play counts for it.
    if (play_.isDunk()) ChallengeController::ReportMiniGamePlay(static_cast<int>(MiniGameMode::DUNK));
    g->CountDown();
    g->ClearBalls();
    // Entries of the last play must go before the new balls are listed, or LevelScoring::Goal()
    // could pay by an old entry.
    play_._levelBallDatas.clear();
    shooters_.RestartHandOuts();
    // A special shooter hands out its own balls once play starts.
    RingShooter* special = shooters_.Special();
    if (special) special->HideBalls();
    // Slots run on across the entries: one entry of 2 balls and one of 3 take slots 0 to 1 and 2
    // to 4. The list is keyed by the ballId of the created ball, which is what the scoring looks
    // up. With a special shooter nothing is created or listed here.
    int slot = 0;
    if (!special)
        for (const LevelDataBall& entry : play_._levelData.balls)
            for (int i = 0; i < entry.num; ++i)
                if (GameObject* ball = g->CreateBall(entry.ballId, slot++))
                    if (auto* b = ball->GetComponent<BSKBall>()) play_._levelBallDatas[b->ballId] = entry;
    if (auto* bmg = BSKBmgController::instance.get()) bmg->PlayInGame();
}

void LevelStartFlow::ChooseStart() {
    PanelLevelStart* panel = scene_.startPanel.get();
    if (panel) {
        if (auto* anim = panel->gameObject()->GetComponentInChildren<Animator>()) anim->SetTrigger("close");
        panel->gameObject()->SetActive(false);
    }
    Show(scene_.opNode, true);
    scene_.ShowHideNodes(true);
    GameController* g = host_.gameObject()->GetComponent<GameController>();
    // Without a start panel the play simply starts with no boosters.
    std::map<int32_t, int32_t> active = panel ? panel->getActiveBoosters() : std::map<int32_t, int32_t>{};
    if (g) g->boosters = active;
    for (const auto& [id, n] : active) {
        (void)n;
        if (id == Const::ITEM_ID_BOOSTER_TIME && play_.isTimeLimit()) {
            // The clock counts milliseconds and the label seconds, so both get the same 12 s: a
            // limit of 60 is shown as 72.
            play_._currentTimeCdMs += 12000;
            limits_.ShowTime(play_._levelCfg->getLimitTime() + 12);
        } else if (id == Const::ITEM_ID_BOOSTER_BALL) {
            play_._currentBallsCount += 3;
            limits_.UpdateBallsCount();
        }
        // One of each active booster is taken from the player's items, whatever count the map
        // holds for it.
        DataItems::getInstance().Add(id, -1, BookingEventType::LEVEL_TRY, "");
    }
    Show(scene_.ballsNode, false);
    Show(scene_.siteInfoNode, true);
    if (auto* s = SoundController::instance.get()) s->PlayOneShot(s->levelStart, 1);
}

void LevelStartFlow::DoStartGame() {
    Show(scene_.opNode, true);
    if (RingShooter* sp = shooters_.Special()) sp->spawnBall();
    // Baskets move only on levels with a mobileMode above 0; on others the machine is left alone.
    if (play_.mobileMode > 0)
        if (GameController* g = host_.gameObject()->GetComponent<GameController>())
            if (BasketMachine* m = g->Machine()) m->StartMoveBaskets();
    if (auto* ads = AdController::instance.get()) ads->HideBanner();
}

void LevelStartFlow::LoadHome() {
    // Set before the load, so the home runs at the game's own speed even if the play was left at
    // another time scale.
    Time::SetTimeScale(BSKGameConfig::gameTimeScale);
    SceneManager::Load("GameLevel");
}

}  // namespace swish
