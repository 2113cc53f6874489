/*
 * Assigns generated clips to the fields of three audio players, with one Fill overload for each.
 * The two sound players share their ball impact and throw clips through FillImpacts and then add
 * their own sets. Every clip is loaded by C from a short name under "Sounds/".
 */
#include "content/AudioContent.h"

#include "menus/BSKBmgController.h"
#include "menus/BSKSoundController.h"
#include "menus/SoundController.h"
#include "platform/engine/audio/AudioClip.h"

namespace swish {

namespace {
AudioClip C(const char* name) { return AudioClip::Load(std::string("Sounds/") + name); }

// Works on both sound controllers without a common base: P only needs the impact and woof lists
// under these names. Each list is replaced, so filling again does not add duplicates.
template <class P>
void FillImpacts(P& s) {
    s.ballImpactFloor = {C("impact_floor_1"), C("impact_floor_2")};
    s.ballImpactRing = {C("impact_ring_1"), C("impact_ring_2")};
    s.ballImpactNet = {C("impact_net")};
    s.ballImpactSheet = {C("impact_sheet")};
    s.ballImpactPole = {C("impact_pole")};
    // The throw plays the second one.
    s.ballWoofs = {C("woof_1"), C("woof_2")};
}
}  // namespace

void AudioContent::Fill(SoundController& s) {
    FillImpacts(s);
    s.ballImpactObstacle = {C("impact_obstacle")};
    s.homeMusic = C("music_home");
    s.bgMusics = {C("music_home"), C("music_game")};
    // The dictionary indexes the same clips as bgMusics by name. Clearing it first drops entries
    // from an earlier fill, and clips that failed to load are left out, though they keep their
    // place in the list.
    s.bgMusicsDic.clear();
    for (auto& c : s.bgMusics)
        if (c.valid()) s.bgMusicsDic[c.name] = c;
    s.goal = C("goal");
    s.goalClear = C("goal_clear");
    s.goalClearSpecial = C("goal_clear_special");
    s.yeah = C("yeah");
    s.cool = C("cool");
    s.great = C("great");
    s.good = C("good");
    s.loss = C("loss");
    s.bonusOpen = C("bonus_open");
    s.newRecord = C("new_record");
    s.gameOver = C("game_over");
    s.button = C("button");
    s.tictac = C("tictac");
    s.star = C("star");
    s.bonusTime = C("bonus_time");
    s.levelStart = C("level_start");
    s.claimReward = C("claim_reward");
    s.buy = C("buy");
    s.collectGem = C("collect_gem");
    s.completeNewRecord = C("complete_new_record");
}

void AudioContent::Fill(BSKSoundController& s) {
    FillImpacts(s);
    s.ballInWind = C("ball_in_wind");
    s.goal = C("goal");
    s.goalClear = C("goal_clear");
    s.goalClearSpecial = C("goal_clear_special");
    s.bonusOpen = C("bonus_open");
    s.newRecord = C("new_record");
    s.gameOver = C("game_over");
    s.passLevel = C("pass_level");
    s.button = C("button");
    s.countDown = C("countdown");
    s.readyGo = C("ready_go");
    s.getCoins = C("get_coins");
}

// List order matters to anything that picks by index: home music is 0, game music is 1.
void AudioContent::Fill(BSKBmgController& m) { m.bmgClips = {C("music_home"), C("music_game")}; }

}  // namespace swish
