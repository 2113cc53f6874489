/*
 * Answers with the buttons' own check, trading enums for plain codes and dropping the record id.
 */
#include "menus/ButtonMiniGameAvailability.h"

#include <cstdint>

#include "menus/ButtonMiniGame.h"

namespace swish {

int ButtonMiniGameAvailability::CouldStatus(int mode) const {
    int64_t recId = 0;
    return static_cast<int>(ButtonMiniGame::checkCouldStatus(static_cast<MiniGameMode>(mode), recId));
}

}  // namespace swish
