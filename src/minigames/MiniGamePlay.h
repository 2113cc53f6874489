#pragma once
#include <cstdint>
#include <string>

#include "data/BookingEventType.h"
#include "foundation/MiniGameMode.h"
#include "foundation/MoneyType.h"
#include "menus/MiniGameCouldStatus.h"

namespace swish {

// The records of one mini-game play. Begin is the one place a play starts:
// it logs the play on this device (t_mini_game), opens its attempt row and
// sets the mini game's play time on the server clock, so the daily rule
// sees the play at once, without waiting for the next user query. End
// stores the result in both logs, books the prize once and offers the
// attempt to the uploader.
class MiniGamePlay {
public:
    struct Result {
        int32_t score = 0;
        int32_t stage = 0;   // balls played, shots taken
        int32_t goals = 0;
        MoneyType prizeType = MoneyType::COIN;
        int32_t prize = 0;
        std::string note;
    };

    explicit MiniGamePlay(MiniGameMode mode) : mode_(mode) {}

    // False when a play is already running.
    bool Begin(int32_t remain);
    // False (and nothing booked) without a running play.
    bool End(const Result& result);

    bool running() const { return running_; }
    int64_t miniGameId() const { return miniId_; }
    int64_t tryId() const { return tryId_; }
    MiniGameMode mode() const { return mode_; }

    // Whether a play now is free (OK), needs a rewarded ad (AD), or has no
    // server yet (NET, QUERY: a scene opened without the home still plays).
    // The lucky shot has no server rule; its local log gives it the same
    // once-a-day rule as the others, on the device's day while the server
    // clock is not known.
    static MiniGameCouldStatus Gate(MiniGameMode mode);
    // The ledger reason of a mini game's prize.
    static BookingEventType PrizeReason(MiniGameMode mode);
    // "dropball", "pinball", "luckyshot": the ledger note and the summary name.
    static std::string Name(MiniGameMode mode);

private:
    MiniGameMode mode_;
    bool running_ = false;
    int64_t miniId_ = 0;
    int64_t tryId_ = 0;
};

}  // namespace swish
