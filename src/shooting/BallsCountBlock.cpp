/*
 * Shows a ball count as text and plays the lost-ball animation; the two are independent, so a
 * caller that removes a ball must ask for both.
 */
#include "shooting/BallsCountBlock.h"

#include "platform/engine/tween/Animator.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void BallsCountBlock::Start() {
    if (subBall) subBall->SetActive(false);
}

void BallsCountBlock::RunSubBallAnim() {
    if (!subBall) return;
    subBall->SetActive(true);
    if (auto* anim = subBall->GetComponent<Animator>()) anim->Play("SubBallCount", 0);
}

void BallsCountBlock::SetBallCount(int cnt) {
    if (ballCountText) ballCountText->SetText(std::to_string(cnt));
}

}  // namespace swish
