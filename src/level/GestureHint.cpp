/*
 * Decides every late frame whether a hand picture should act out the gesture of the level in play,
 * and where. LateUpdate first records the gesture as learnt if ThrownOnce finds the player has
 * made it, then asks Wanted for the ball's screen position, and Fingertip turns the cycle time
 * into a point and an opacity. A failed check ends in Hide, which resets the clock, so the next
 * showing begins with the press. The seen mark is kept per gesture, not per level.
 */
#include "level/GestureHint.h"

#include <cmath>

#include "level/LevelController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"
#include "shooting/Dunker.h"
#include "shooting/RingShooter.h"

namespace swish {

namespace {

using Mode = LevelConfig::LevelPlayMode;

// Quick start, slow finish: 0.5 gives 0.75. The clamp holds a stroke at its start for negative
// input and at its end past 1, so Fingertip needs no checks of its own.
float Ease(float x) {
    x = Mathf::Clamp01(x);
    return 1 - (1 - x) * (1 - x);
}

// Modes other than DUNK and REVERSE share the flick, and with it one seen mark.
DataPlayer::HintGesture GestureOf(Mode m) {
    switch (m) {
        case Mode::DUNK: return DataPlayer::HintGesture::DUNK;
        case Mode::REVERSE: return DataPlayer::HintGesture::REVERSE;
        default: return DataPlayer::HintGesture::FLICK;
    }
}

// The tray's resting ball nearest the middle: the one a player reaches for.
GameObject* TrayBall(GameController& gc) {
    GameObject* best = nullptr;
    for (const auto& r : gc.balls) {
        GameObject* b = r.get();
        if (!b || !b->activeInHierarchy()) continue;
        auto* ball = b->GetComponent<BSKBall>();
        if (!ball || ball->IsShooting()) continue;
        // Distance is measured from world x = 0; of two balls equally far, the earlier in the list
        // stays.
        if (!best || std::fabs(b->transform.position().x) < std::fabs(best->transform.position().x)) best = b;
    }
    return best;
}

}  // namespace

bool GestureHint::ThrownOnce(Gesture g, LevelController& lc) {
    switch (g) {
        case Gesture::FLICK: {
            GameController* gc = GameController::instance.get();
            return gc && gc->GetShootTotal() > 0;
        }
        case Gesture::DUNK: {
            // The catch is the gesture: once a ball is in hand it is learnt.
            auto* d = dynamic_cast<Dunker*>(lc.dunker.get());
            // A shooter that is not a Dunker gives null here and counts as not yet thrown.
            return d && d->_dunkState != Dunker::DunkState::INIT;
        }
        case Gesture::REVERSE: {
            RingShooter* r = lc.rShooter.get();
            return r && r->isBallThrown && r->currentBall;
        }
    }
    return false;
}

bool GestureHint::Wanted(Now& out) {
    LevelController* lc = LevelController::instance.get();
    GameController* gc = GameController::instance.get();
    Camera* cam = Camera::main();
    if (!lc || !gc || !cam) return false;
    if (lc->_levelState != LevelController::LevelState::PLAY || !gc->isPlaying ||
        gc->gameStatus != GameController::GameStatus::Status_Normal)
        return false;
    out.gesture = GestureOf(lc->_levelData.playMode);
    if (DataPlayer::getInstance().isGestureHintSeen(out.gesture)) return false;
    GameObject* ball = nullptr;
    switch (out.gesture) {
        case Gesture::FLICK: ball = TrayBall(*gc); break;
        case Gesture::DUNK:
            if (RingShooter* d = lc->dunker.get()) {
                ball = d->currentBall.get();
                // The stroke ends at the ring, so without one the ball is dropped and no hint
                // shows.
                if (GameObject* ring = d->ring.get()) out.ring = cam->WorldToScreenPoint(ring->transform.position());
                else ball = nullptr;
            }
            break;
        case Gesture::REVERSE:
            if (RingShooter* r = lc->rShooter.get()) ball = r->currentBall.get();
            break;
    }
    if (!ball || !ball->activeInHierarchy()) return false;
    out.ball = cam->WorldToScreenPoint(ball->transform.position());
    // z is the depth in front of the camera; a point behind it would still give x and y, but
    // meaningless ones.
    return out.ball.z > 0;
}

// The hand fades in until 0.3 s, is opaque until 1.1 s and gone by 1.4 s, so its jump back to the
// ball at 1.6 s is not seen.
Vector3 GestureHint::Fingertip(const Now& now, float t, float f, float& alpha) {
    const float move = t - kPressSeconds;
    // In on the ball, the stroke, then out before the next one.
    alpha = t < kPressSeconds ? t / kPressSeconds : t < 1.1f ? 1.0f : std::max(0.0f, 1 - (t - 1.1f) / 0.3f);
    Vector3 tip{now.ball.x, now.ball.y, 0};
    switch (now.gesture) {
        case Gesture::FLICK: tip.y += Ease(move / 0.5f) * kFlickRise * f; break;
        case Gesture::DUNK: {
            // Ball and ring are both in screen pixels already, so this stroke is not multiplied by
            // f as the other two are.
            const float k = Ease(move / 0.6f);
            tip.x += (now.ring.x - now.ball.x) * k;
            tip.y += (now.ring.y - now.ball.y) * k;
            break;
        }
        case Gesture::REVERSE:
            // The first ease carries the hand to +kSlide in 0.35 s, the second takes off twice
            // that in 0.45 s, so it ends at -kSlide at 1.1 s, just as the fade begins.
            tip.x += (Ease(move / 0.35f) - 2 * Ease((move - 0.35f) / 0.45f)) * kSlide * f;
            break;
    }
    return tip;
}

void GestureHint::Hide() {
    clock_ = 0;
    showing_ = false;
    if (Image* img = hand.get()) img->SetEnabled(false);
}

void GestureHint::LateUpdate() {
    Image* img = hand.get();
    LevelController* lc = LevelController::instance.get();
    if (!img || !lc) return Hide();
    const Gesture g = GestureOf(lc->_levelData.playMode);
    DataPlayer& player = DataPlayer::getInstance();
    // A throw of this kind in play teaches it, seen or not (a quick player).
    if (lc->_levelState == LevelController::LevelState::PLAY && !player.isGestureHintSeen(g) && ThrownOnce(g, *lc)) {
        player.SetGestureHintSeen(g);
        return Hide();
    }
    Now now;
    if (!Wanted(now)) return Hide();
    // Unscaled time keeps the hand's pace whatever the game's time scale.
    clock_ += Time::unscaledDeltaTime();
    const float t = std::fmod(clock_, kCycleSeconds);
    Canvas* canvas = img->canvas();
    const float f = canvas ? canvas->scaleFactor() : 1;
    float alpha = 1;
    const Vector3 tip = Fingertip(now, t, f, alpha);
    const float half = img->rectTransform()->sizeDelta.y / 2;
    // Puts the picture below the tip: at a height of 200 units and f = 2, (100 - 14) * 2 = 172
    // pixels lower.
    img->transform().SetPosition({tip.x, tip.y - (half - kTipInset) * f, 0});
    img->raycastTarget = false;  // the ball under it must take the press
    img->color.a = alpha;
    img->SetEnabled(true);
    showing_ = true;
}

}  // namespace swish
