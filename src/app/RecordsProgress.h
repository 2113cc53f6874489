#pragma once
#include "config/PlayerProgress.h"

namespace swish {

// The catalogue's view of the level and cosmetics records.
class RecordsProgress : public PlayerProgress {
public:
    int PassedLevelCount() const override;
    // The ball dress in use once the records are loaded; before that the
    // "Ball_Using" preference.
    int BallDressInUse() const override;
};

}  // namespace swish
