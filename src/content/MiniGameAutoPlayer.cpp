/*
 * Plays one mini game through to its end by reading the session's phase on each frame and acting
 * once the real-time deadline in at_ has passed. Pinball is the exception: it runs in FixedUpdate,
 * where flipper holds count down in physics time. A finished ad is closed before anything else and
 * takes up that frame. Both ways out set step_ to 2 before EndRun, and from then on Update does
 * nothing.
 */
#include "content/MiniGameAutoPlayer.h"

#include <algorithm>

#include "content/AutoPress.h"
#include "menus/PanelGift.h"
#include "minigames/DropBallGame.h"
#include "minigames/LuckyShotGame.h"
#include "minigames/MiniGameSession.h"
#include "minigames/PinballGame.h"
#include "online/BookingController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UITest.h"

namespace swish {

bool MiniGameAutoPlayer::endRunAfterResult = false;
uint64_t MiniGameAutoPlayer::seed = 1;

namespace {
ProcessStateRegistrar resetMiniBot([] { MiniGameAutoPlayer::endRunAfterResult = false; });
constexpr double kThink = 0.8;  // seconds of real time between a bot's moves
constexpr int kAdTries = 5;
}  // namespace

void MiniGameAutoPlayer::Start() { rng_.seed(seed * 6271u + 3u); }

void MiniGameAutoPlayer::Update() {
    MiniGameSession* s = session.get();
    if (!s || step_ >= 2) return;
    if (AutoPress::CloseFinishedAd()) return;
    const double now = Time::unscaledTime();
    if (at_ < 0) at_ = now + kThink;
    // Each new phase gets a moment of looking before the first press.
    if (s->phase() != seen_) {
        seen_ = s->phase();
        at_ = now + kThink;
    }
    switch (s->phase()) {
        case MiniGameSession::Phase::Offer:
            if (now < at_) return;
            // No ad after a few tries: leave, as a player would.
            if (++adTries_ > kAdTries) {
                step_ = 2;
                EndRun();
                return;
            }
            // Tries 1 to 5 get here, at least 2 seconds apart, and the sixth leaves above. A
            // missing button still uses up a try, so the bot cannot wait on the offer for ever.
            if (watchButton) UITest::Click(watchButton->gameObject());
            at_ = now + 2.0;  // the ad runs; press again if it never came
            return;
        case MiniGameSession::Phase::Playing:
            if (dropBall) PlayDrop(now);
            if (luckyShot) PlayLucky(now);
            return;
        case MiniGameSession::Phase::Done: AfterResult(now); return;
        case MiniGameSession::Phase::Waiting: return;
    }
}

void MiniGameAutoPlayer::PlayDrop(double now) {
    DropBallGame* g = dropBall.get();
    if (!g || g->ballFalling() || now < at_) return;
    // Stays 0.4 inside both edges: with left at -3 and right at 3, x runs from -2.6 to 2.6. The
    // field must be at least 0.8 wide, or the bounds would cross.
    std::uniform_real_distribution<float> x(g->left + 0.4f, g->right - 0.4f);
    // A refused drop leaves at_ as it was, so a new x is tried on the next frame.
    if (g->DropAt(x(rng_))) at_ = now + kThink;
}

void MiniGameAutoPlayer::PlayLucky(double now) {
    LuckyShotGame* g = luckyShot.get();
    if (!g || g->shot() || now < at_ + 0.6) return;
    // A steady hand, a little off now and then.
    std::normal_distribution<float> off(0.0f, 0.004f);
    g->Shoot({off(rng_), LuckyShotGame::kIdealSwipe + off(rng_)});
}

void MiniGameAutoPlayer::FixedUpdate() {
    PinballGame* g = pinball.get();
    MiniGameSession* s = session.get();
    if (!g || !s || s->phase() != MiniGameSession::Phase::Playing) return;
    const float dt = Time::fixedDeltaTime();
    if (g->ballWaiting()) {
        // leftHold_ is also the plunger's timer, counting up here and down in play. It is cleared
        // at launch, or the left flipper would stay up for the first 0.6 s.
        leftHold_ += dt;  // the plunger waits a moment
        if (leftHold_ > 0.6f) {
            g->Launch();
            leftHold_ = 0;
        }
        return;
    }
    leftHold_ = std::max(0.0f, leftHold_ - dt);
    rightHold_ = std::max(0.0f, rightHold_ - dt);
    if (RigidBody* rb = g->ball()) {
        const Vector3 p = rb->position();
        const bool falling = rb->velocity().y < 0;
        std::uniform_real_distribution<float> miss(0, 1);
        // Flip when the ball comes down on a flipper; miss one in six.
        if (falling && p.y < -4.7f && p.y > -5.9f) {
            const bool left = p.x < g->leftFlipper.body->transform.position().x + 2.2f;
            float& hold = left ? leftHold_ : rightHold_;
            // The hold keeps the flipper up for 0.25 s. The roll is made on each physics step that
            // finds the ball in the band and this hold at 0.
            if (hold <= 0 && miss(rng_) > 0.17f) hold = 0.25f;
        }
    }
    g->SetFlipper(true, leftHold_ > 0);
    g->SetFlipper(false, rightHold_ > 0);
}

void MiniGameAutoPlayer::AfterResult(double now) {
    if (step_ == 0) {
        // at_ is 0.8 s after the result was first seen, so the panel is pressed after 1.8 s in
        // all.
        if (now < at_ + 1.0) return;  // the prize is on show
        // The gift panel first, as a player closes it.
        if (GameObject* gift = GameObject::Find("PanelGift")) {
            GameObject* claim = gift->FindInDescendants("claim");
            if (!claim || !UITest::Click(claim))
                if (auto* p = gift->GetComponent<PanelGift>()) p->Close();
        }
        step_ = 1;
        at_ = now + 1.2;
        return;
    }
    if (now < at_) return;
    step_ = 2;
    Log::Info("MiniGameAutoPlayer.Update result closed");
    EndRun();
}

void MiniGameAutoPlayer::EndRun() {
    if (endRunAfterResult && Engine::Exists()) {
        if (auto* up = BookingController::instance.get()) up->QuitAfterUploads(0);
        else Engine::Get().RequestQuit(0);
        return;
    }
    // A click that did not land, or a missing button, falls through to the session's own way home.
    if (homeButton && UITest::Click(homeButton->gameObject())) return;
    if (MiniGameSession* s = session.get()) s->GoHome();
}

}  // namespace swish
