#pragma once
#include <vector>

#include "platform/engine/InterfaceRef.h"
#include "platform/engine/audio/AudioClip.h"

namespace swish {

// The clips a ball plays through its own audio source when it is thrown or
// hits something. The effects player above keeps them and publishes itself
// in `instance`; the ball picks the clip and plays it.
class BallSoundBank {
public:
    enum class Set { Woof, ImpactFloor, ImpactNet, ImpactRing, ImpactSheet, ImpactPole };

    // Empty while no effects player is loaded.
    static InterfaceRef<BallSoundBank> instance;

    virtual ~BallSoundBank() = default;
    virtual const std::vector<AudioClip>& BallClips(Set set) const = 0;
};

}  // namespace swish
