/*
 * Writes a time as two-digit minutes and seconds and plays the countdown sounds. The text changes
 * only when SetSecond is called, while Update reads the remaining milliseconds from the level
 * controller itself to time the ticks and the warning.
 */
#include "level/TimeCdBlock.h"

#include <cstdio>

#include "level/LevelController.h"
#include "menus/SoundController.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Text.h"
#include "scenes/GameController.h"

namespace swish {

namespace {
std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}
}  // namespace

void TimeCdBlock::Awake() { audio_ = gameObject()->GetComponent<AudioSource>(); }

void TimeCdBlock::SetSecond(int sec) {
    if (sec < 0) sec = 0;
    // 125 s gives 02 and 05.
    if (textMinute) textMinute->SetText(TwoDigits(sec / 60));
    if (textSecond) textSecond->SetText(TwoDigits(sec % 60));
}

void TimeCdBlock::Pause(bool pause) {
    AudioSource* a = audio_.get();
    if (!a) return;
    if (pause) a->Pause();
    else a->UnPause();
}

void TimeCdBlock::Update() {
    const GameController* gc = GameController::instance.get();
    if (!gc) return;
    AudioSource* a = audio_.get();
    if (gc->gameState == GameController::State::Complete) {
        // Cuts off a tick or warning still sounding when play is complete.
        if (a) a->Stop();
        return;
    }
    if (gc->gameState != GameController::State::InGame) return;
    const LevelController* lc = LevelController::instance.get();
    if (!lc) return;
    // Also runs before the last ten seconds, so the first tick needn't wait another half second
    // once the time left reaches 9999 ms.
    _ticTimer += Time::deltaTime();
    if (_ticTimer > kTicSeconds && lc->TimeCdMs() <= kTicFromMs) {
        if (a)
            if (auto* snd = SoundController::instance.get()) a->PlayOneShot(snd->tictac);
        _ticTimer = 0;
    }
    if (lc->TimeCdMs() < kLastSecondsMs && !playedLast) {
        if (a) a->PlayOneShot(audioLastSeconds);
        playedLast = true;
    }
}

}  // namespace swish
