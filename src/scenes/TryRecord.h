#pragma once
#include "ads/InterstitialResult.h"

namespace swish {

struct PlayStats;

// The attempt row of one play (the try record): opened on the first frame
// of a play with a level code, given the boosters when play starts and the
// result with the play's statistics at completion, then offered to the
// uploader. The row id is the play's _tryId.
class TryRecord {
public:
    // With a level code: reports the level start and opens the row.
    static void Open(PlayStats& play);
    static void StoreBoosters(const PlayStats& play);
    // interAd: the interstitial gate's answer at completion, which the row keeps.
    static void StoreResult(const PlayStats& play, int star, InterstitialResult interAd);
};

}  // namespace swish
