#pragma once

namespace swish {

// What the catalogue needs to know of the player's records, which sit above
// it: handed to BSKGameConfig at start-up.
class PlayerProgress {
public:
    virtual ~PlayerProgress() = default;
    virtual int PassedLevelCount() const = 0;  // passed chapter levels
    virtual int BallDressInUse() const = 0;    // ball id
};

}  // namespace swish
