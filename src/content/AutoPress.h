#pragma once

namespace swish {

// What the panel bots of --autoplay share.
class AutoPress {
public:
    // In a window the simulated ad waits for the player's close press once
    // it has run: press it as a player would. True when it was pressed.
    static bool CloseFinishedAd();
    // A gift panel on top takes every press: claim it. True when pressed.
    static bool ClaimGift();
};

}  // namespace swish
