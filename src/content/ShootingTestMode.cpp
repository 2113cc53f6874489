/*
 * Sets up play on the game controller of its own object: machine first, then balls, then the
 * start; without a controller it does nothing.
 */
#include "content/ShootingTestMode.h"

#include "scenes/GameController.h"

namespace swish {

void ShootingTestMode::Start() {
    auto* gc = gameObject()->GetComponent<GameController>();
    if (!gc) return;
    gc->ReplaceMachine(machineId, basketsSetId, 0);
    gc->ResetBalls();
    gc->StartPlay();
}

}  // namespace swish
