#pragma once
#include "menus/MiniGameAvailability.h"

namespace swish {

// The mini-game buttons' full check, play records and server day included:
// the availability rule of the home too.
class ButtonMiniGameAvailability : public MiniGameAvailability {
public:
    int CouldStatus(int mode) const override;
};

}  // namespace swish
