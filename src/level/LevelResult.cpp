/*
 * Books the end of a play, passed or failed. Success works out stars and rewards, records them and
 * then calls GameEnd, which closes the play and reads the star and total fields, so these must be
 * filled beforehand. FailLast goes through the same GameEnd with no stars. The win panel follows
 * from a routine on the host component, the fail panel at once.
 */
#include "level/LevelResult.h"

#include <string>

#include "config/BSKGameConfig.h"
#include "data/BookingEventType.h"
#include "data/DataLevels.h"
#include "data/DataPlayer.h"
#include "foundation/MiniGameMode.h"
#include "level/LevelPassSink.h"
#include "level/LevelPlayState.h"
#include "level/LevelSceneRefs.h"
#include "level/LevelWinHint.h"
#include "level/PanelLevelComplete.h"
#include "menus/BSKBmgController.h"
#include "menus/SoundController.h"
#include "online/ProfileController.h"
#include "platform/engine/Component.h"
#include "scenes/GameAchievements.h"
#include "scenes/GameController.h"

namespace swish {

void LevelResult::Success(LevelPassSink& passSink) {
    GameController* g = host_.gameObject()->GetComponent<GameController>();
    const LevelConfig* cfg = play_._levelCfg;
    if (!g || !cfg) return;
    // The pass itself earns one star and each bonus target met adds one, so two met give 3.
    play_._star = 1;
    for (const LevelTargetConfig& b : cfg->bonusTargets)
        if (b.isAchieved(g->score, g->maxCombo, g->numClear)) ++play_._star;
    // Has to be asked before Pass below records this play, or a first pass would look like a
    // repeat.
    const bool passedBefore = DataLevels::getInstance().hasPassedLevel(play_._level);
    play_._firstPass = !passedBefore;
    g->expAdd = passedBefore ? play_._star * 100 : play_._star * 10;
    play_._gemReward = passedBefore ? 1 : 5;
    // A third of the combo score, rounded up: 6 gives 2, 7 gives 3 and 0 stays 0.
    play_._comboBonus = (play_.comboScore + 2) / 3;
    play_._clearBonus = play_._clearNum;
    play_._timeBonus = 0;
    play_._totalScore = g->score;
    DataLevels::getInstance().Pass(play_._level, play_._totalScore, play_._star);
    passSink.LevelPassed(play_._level);
    DataPlayer::getInstance().AddGem(play_._gemReward, BookingEventType::LEVEL_TRY,
                                     std::to_string(play_._level) + "_" + std::to_string(play_._star));
    GameEnd(true);
    if (scene_.winHint) scene_.winHint->Show();
    if (auto* s = SoundController::instance.get()) s->PlaySoundByName("Sounds/cheerup", 1);
    host_.StartRoutine(WinPanelLater());
    // Awake starts from this value next time. After the last level of the table it is left as it
    // was.
    if (play_._level < BSKGameConfig::NumLevels()) ProfileController::lastPlayedLevel = play_._level + 1;
    Show(scene_.siteInfoNode, false);
}

Routine LevelResult::WinPanelLater() {
    // Real time, so a changed time scale does not stretch the wait.
    co_await WaitRealtime(2.0f);
    if (scene_.winHint) scene_.winHint->Hide();
    if (PanelLevelComplete* panel = scene_.winPanel.get()) {
        panel->gameObject()->SetActive(true);
        panel->Show(play_._star, play_._comboBonus, play_._clearBonus, play_._timeBonus);
    }
}

void LevelResult::GameEnd(bool suc) {
    GameController* g = host_.gameObject()->GetComponent<GameController>();
    // Set before the check for a game controller, so the end check and quitEarly refuse a second
    // end even without one.
    play_.ended = true;
    Show(scene_.opNode, false);
    scene_.ShowHideNodes(false);
    if (!g) return;
    // A dunk level is the dunk game: its points count for the dunk
    // achievements, passed or not.
    if (play_.isDunk()) GameAchievements::PostGame(static_cast<int32_t>(MiniGameMode::DUNK), g->score);
    // Only now, since the dunk achievements above need the points as played.
    g->score = play_._totalScore;
    g->Complete(suc ? play_._star : 0);
    if (auto* bmg = BSKBmgController::instance.get()) bmg->Pause();
}

void LevelResult::FailLast() {
    // Comes first because it pauses the background music before the game-over sound starts.
    GameEnd(false);
    if (auto* s = SoundController::instance.get()) s->playGameOver();
    Show(scene_.failPanel, true);
}

}  // namespace swish
