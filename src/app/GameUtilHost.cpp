/*
 * Routes the shared helpers' requests to the dialog sink, player data, rate popup and profile; a
 * message with no dialog to show it is logged instead.
 */
#include "app/GameUtilHost.h"

#include "data/DataPlayer.h"
#include "online/ProfileController.h"
#include "platform/engine/Log.h"
#include "platform/services/RatePopup.h"

namespace swish {

bool GameUtilHost::ShowMessage(const std::string& text) {
    if (dialog_.ShowMessage(text)) return true;
    Log::Warning("CommonUtil message without a dialog factory: " + text);
    return false;
}

bool GameUtilHost::IsPromRate() const { return DataPlayer::getInstance().isPromRate; }

void GameUtilHost::ShowRatePopup(RateCallback cb) {
    // The handler holds its own copy of cb, so it doesn't depend on this call's parameter; an
    // empty cb is skipped.
    RatePopup::Get().Show([cb](RatePopup::Answer act, int star) {
        if (cb) cb(static_cast<int>(act), star);
    });
}

void GameUtilHost::SetLastPlayedLevel(int level) { ProfileController::lastPlayedLevel = level; }

}  // namespace swish
