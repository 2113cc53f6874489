/*
 * Gives each ledger reason a fixed number, with gaps between groups, so that a new reason fits in
 * without renumbering the others.
 */
#pragma once

namespace swish {

// Reason of a ledger entry.
enum class BookingEventType : int {
    SINGLE_ARCADE = 1,
    SINGLE_TIME = 2,
    SINGLE_STAGE = 3,
    VS_ARCADE = 11,
    VS_TIME = 12,
    LEVEL_TRY = 21,
    DOUBLE_REWARDED = 32,
    SHOP_REWARDED_AD = 33,
    BALL_UNLOCK = 41,
    MACHINE_UNLOCK = 43,
    NET_UNLOCK = 44,
    ACHIEVE_CLAIM = 51,
    CHALLENGE_CLAIM = 52,
    LUCKY_SHOT = 61,
    REVIVE_SINGLE = 71,
    REVIVE_LEVEL = 72,
    BOOSTER_BUY = 76,
    BOOSTER_AD = 77,
};

}  // namespace swish
