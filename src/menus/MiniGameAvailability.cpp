/*
 * Gives the basic answer to whether a mini game can start, from the mode and the state of two
 * online services.
 */
#include "menus/MiniGameAvailability.h"

#include "foundation/MiniGameMode.h"
#include "online/ProfileController.h"
#include "online/TimeManager.h"

namespace swish {

const char* MiniGameAvailability::StatusName(int status) {
    switch (status) {
        case COULD_OK: return "OK";
        case COULD_AD: return "AD";
        case COULD_NET: return "NET";
        case COULD_QUERY: return "QUERY";
        // 4 and 5 have no constant in this class; they match TIME and LEVEL of
        // MiniGameCouldStatus.
        case 4: return "TIME";
        case 5: return "LEVEL";
        case COULD_NOT_OPEN: return "NOT_OPEN";
    }
    return "UNKNOWN";
}

int MiniGameAvailability::CouldStatus(int mode) const {
    switch (static_cast<MiniGameMode>(mode)) {
        case MiniGameMode::DROP:
        case MiniGameMode::PINBALL: {
            // A service that is absent counts as not ready, and either one missing gives
            // COULD_NET.
            const bool clock = TimeManager::instance && TimeManager::instance->isDateTimeInited();
            const bool user = ProfileController::instance && ProfileController::instance->isUserInited();
            return clock && user ? COULD_OK : COULD_NET;
        }
        case MiniGameMode::ROULETTE: return COULD_OK;
        // Takes in DUNK, SCRATCH and codes outside the enum.
        default: return COULD_NOT_OPEN;
    }
}

}  // namespace swish
