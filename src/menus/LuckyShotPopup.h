#pragma once
#include <cstdint>

namespace swish {

class MiniGameAvailability;

// The automatic lucky-shot pop-up of the home and the countdown between
// its checks. The countdown is the home's own field; this takes whole
// milliseconds off it and carries the part below one to the next frame.
class LuckyShotPopup {
public:
    static constexpr int32_t kCheckEveryMs = 5000;

    explicit LuckyShotPopup(int32_t& countdownMs) : cd_(countdownMs) {}

    // Takes a frame's time off the countdown; true when it ran out, and then
    // it starts again at kCheckEveryMs.
    bool Tick(float deltaTime);
    // Milliseconds below one whole millisecond not yet taken off the counter.
    double remainderMs() const { return remainderMs_; }

    // Sends the player to the lucky shot when the player record asks for it,
    // the home is free (homeBusy: a versus, update or match view is up), the
    // drop-ball game is available, the player is at least ten minutes old and
    // an ad is ready or the server's evening has come. True when it did.
    static bool Check(bool homeBusy, const MiniGameAvailability& check);

private:
    int32_t& cd_;
    double remainderMs_ = 0;
};

}  // namespace swish
