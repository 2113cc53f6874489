#include "content/ModeAutoPlayer.h"

#include "content/AutoPress.h"
#include "content/ModeSummary.h"
#include "online/BookingController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/UITest.h"
#include "scenes/GameController.h"

namespace swish {

bool ModeAutoPlayer::endRunAfterResult = false;
uint64_t ModeAutoPlayer::seed = 1;

namespace {
ProcessStateRegistrar resetAutoPlayer([] { ModeAutoPlayer::endRunAfterResult = false; });

bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
}  // namespace

void ModeAutoPlayer::Start() {
    // Apart from the thrower's stream, so its shots stay as they were.
    rng_.seed(seed * 7919u + 17u);
}

void ModeAutoPlayer::Press(GameObject* button, double now) {
    // Something on top (an ad running) takes the press: try again shortly.
    if (!UITest::Click(button)) at_ = now + 0.5;
}

void ModeAutoPlayer::Update() {
    double now = Time::unscaledTime();
    if (step_ == Step::Done) return;
    if (AutoPress::CloseFinishedAd() || AutoPress::ClaimGift()) return;

    if (Shown(overLayer)) {
        if (step_ != Step::ResultShown) {
            step_ = Step::ResultShown;
            at_ = now + 1.5 * thinkSeconds;
            return;
        }
        if (now < at_) return;
        if (!UITest::Click(homeButton.get())) {
            at_ = now + 0.5;
            return;
        }
        step_ = Step::Done;
        if (auto* s = gameObject()->GetComponent<ModeSummary>()) s->Capture();
        Log::Info("ModeAutoPlayer.Update result closed");
        // The run ends once its records reached the server (when there is one).
        if (endRunAfterResult && Engine::Exists()) {
            if (auto* up = BookingController::instance.get()) up->QuitAfterUploads(0);
            else Engine::Get().RequestQuit(0);
        }
        return;
    }

    if (Shown(reviveLayer)) {
        lastShotAt_ = now;  // no throws are due while the layer is up
        if (step_ == Step::Play) {
            step_ = Step::ReviveShown;
            at_ = now + thinkSeconds;
            return;
        }
        if (now < at_) return;
        if (step_ == Step::ReviveShown) {
            std::uniform_real_distribution<float> u(0, 1);
            bool take = revivesTaken < maxRevives && u(rng_) < reviveChance;
            LogLine() << "ModeAutoPlayer.Update revive " << (take ? "taken" : "declined");
            if (take) {
                if (UITest::Click(reviveButton.get())) {
                    step_ = Step::RevivePressed;
                    at_ = now + adWaitSeconds;
                } else {
                    at_ = now + 0.5;
                }
            } else {
                Press(giveUpButton.get(), now);
            }
        } else if (step_ == Step::RevivePressed) {
            // No ad came (none loaded, or it was closed early): give up.
            Press(giveUpButton.get(), now);
        }
        return;
    }

    // Neither layer: playing, or back in play after a revive.
    if (step_ == Step::RevivePressed) ++revivesTaken;
    step_ = Step::Play;
    WatchForStall(now);
}

void ModeAutoPlayer::WatchForStall(double now) {
    auto* gc = GameController::instance.get();
    if (!gc) return;
    if (gc->shootCount != lastShots_ || !gc->isPlaying) {
        lastShots_ = gc->shootCount;
        lastShotAt_ = now;
    }
    if (Shown(pauseLayer)) {
        if (now >= at_) Press(quitButton.get(), now);
        return;
    }
    if (gc->gameStatus != GameController::GameStatus::Status_Normal || now - lastShotAt_ < stallSeconds) return;
    LogLine() << "ModeAutoPlayer.Update no throw for " << stallSeconds << " s: ending the game";
    lastShotAt_ = now;
    at_ = now + thinkSeconds;
    Press(pauseButton.get(), now);
}

}  // namespace swish
