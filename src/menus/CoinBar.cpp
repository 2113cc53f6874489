/*
 * Refreshes the coin text from the player's balance in an endless routine that Start begins.
 */
#include "menus/CoinBar.h"

#include <string>

#include "data/DataPlayer.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void CoinBar::Start() { StartRoutine(Poll()); }

void CoinBar::Show() {
    if (coinText) coinText->SetText(std::to_string(DataPlayer::getInstance().NumCoin()));
}

Routine CoinBar::Poll() {
    while (true) {
        Show();
        float scale = Time::timeScale();
        // Scaling the wait keeps it at half a real second: at time scale 2 it waits 1 scaled
        // second. At scale 0 such a wait would not advance, so it polls each frame.
        if (scale > 0) co_await WaitSeconds(0.5f * scale);
        else co_await WaitNextFrame();
    }
}

}  // namespace swish
