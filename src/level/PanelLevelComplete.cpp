/*
 * Plays the completion sequence as routines that each wait out their own delay: the stars, then a
 * voice and the flying gems. Show is given the star count and score parts, and reads the total
 * score and the gem reward from the controllers. Awake, OnEnable and Show all begin by stopping
 * the pending routines, so the panel must be active before Show is called; enabling it afterwards
 * would cancel the sequence.
 */
#include "level/PanelLevelComplete.h"

#include <string>

#include "config/LevelConfig.h"
#include "level/LevelController.h"
#include "menus/RewardShow.h"
#include "menus/SoundController.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Text.h"
#include "scenes/GameController.h"

namespace swish {

namespace {
void SetNumber(const Ref<Text>& t, int32_t n) {
    if (Text* p = t.get()) p->SetText(std::to_string(n));
}
}  // namespace

void PanelLevelComplete::Awake() { HideStars(); }

void PanelLevelComplete::OnEnable() {
    HideStars();
    if (Text* g = gemText.get()) g->SetText("0");
    auto* lc = LevelController::instance.get();
    if (Text* t = stageText.get(); t && lc && lc->LevelCfg())
        t->SetText("Stage " + std::to_string(lc->LevelCfg()->chapter) + "-" +
                   std::to_string(lc->LevelCfg()->levelInChapter));
}

void PanelLevelComplete::HideStars() {
    // Routines stop before the tweens are killed, and this also drops a voice or gem flight still
    // waiting from an earlier Show.
    StopAllRoutines();
    for (auto& s : stars) {
        GameObject* o = s.get();
        if (!o) continue;
        Tweens::Kill(o);
        // A tween killed midway leaves a partial scale, so the full size is put back.
        o->transform.localScale = Vector3::one();
        o->SetActive(false);
    }
}

void PanelLevelComplete::Show(int32_t star, int32_t comboScore, int32_t clearScore, int32_t timeBonus) {
    HideStars();
    _star = star;
    int32_t score = 0;
    if (auto* gc = GameController::instance.get()) score = gc->score;
    SetNumber(scoreText, score);
    SetNumber(scoreTotalText, score);
    SetNumber(scoreComboText, comboScore);
    SetNumber(scoreClearText, clearScore);
    SetNumber(scoreTimeText, timeBonus);

    // Clamped to the three slots, because StarLater indexes the array without a check.
    int shown = star < 0 ? 0 : (star > 3 ? 3 : star);
    // With the default delays the stars appear at 0.3, 1.1 and 1.9 s.
    for (int i = 0; i < shown; ++i) StartRoutine(StarLater(i, firstStarDelay + starDelay * static_cast<float>(i)));
    // Lands 0.2 s after the last star's delay: 1.3 s for two stars, 2.1 s for three.
    float t = firstStarDelay + starDelay * static_cast<float>(star - 1) + 0.2f;
    if (star == 2) StartRoutine(VoiceLater("level/great", t));
    else if (star == 3) StartRoutine(VoiceLater("level/exellent", t));

    int32_t gems = 0;
    if (auto* lc = LevelController::instance.get()) gems = lc->GemReward();
    // Without a level controller this reads "x0" and no gems fly.
    if (Text* g = gemText.get()) g->SetText("x" + std::to_string(gems));
    // The gems fly to the purse once the last star has landed.
    if (gems > 0 && gemTarget) StartRoutine(GemsLater(gems, firstStarDelay + starDelay * static_cast<float>(shown) + 0.2f));
}

Routine PanelLevelComplete::GemsLater(int32_t gems, float seconds) {
    co_await WaitSeconds(seconds);
    // The gems start at their text; the panel itself stands in when that text or the fly layer
    // isn't set.
    GameObject* from = gemText ? gemText->gameObject() : gameObject();
    RewardShow::FlyMoney(MoneyType::GEM, gems, from, gemTarget.get(), flyLayer ? flyLayer.get() : gameObject(),
                         kGemScale);
}

Routine PanelLevelComplete::StarLater(int index, float seconds) {
    co_await WaitSeconds(seconds);
    GameObject* s = stars[static_cast<size_t>(index)].get();
    if (!s) co_return;
    s->SetActive(true);
    Appear(*s);
    // Sound names count from 1, so index 0 plays "star1".
    if (auto* snd = SoundController::instance.get()) snd->PlaySoundByName("star" + std::to_string(index + 1), 1);
}

// Pops in from nothing past its size and settles, on real time like the
// other panel animations.
void PanelLevelComplete::Appear(GameObject& star) {
    star.transform.localScale = Vector3::zero();
    Tweens::Scale(star.transform, 1.0f, popDuration).SetEase(Ease::OutBack).SetUpdate(true);
}

Routine PanelLevelComplete::VoiceLater(const char* sound, float seconds) {
    co_await WaitRealtime(seconds);
    auto* snd = SoundController::instance.get();
    if (!snd) co_return;
    // The voice player when there is one, so the voice volume applies.
    if (AudioSource* v = snd->voiceAudioSource.get())
        v->PlayOneShot(AudioClip::Load(std::string("Sounds/") + sound), 1);
    else
        snd->PlaySoundByName(sound, 1);
}

}  // namespace swish
