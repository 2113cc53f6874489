#pragma once

namespace swish {

class GameController;

// The attempt row of one play (the try record): opened on the first frame
// of a play with a level code, given the boosters when play starts and the
// result with the play's statistics at completion, then offered to the
// uploader. The row id is the controller's _tryId.
class TryRecord {
public:
    // With a level code: reports the level start and opens the row.
    static void Open(GameController& play);
    static void StoreBoosters(const GameController& play);
    // Also checks the interstitial gate, whose answer the row keeps.
    static void StoreResult(GameController& play, int star);
};

}  // namespace swish
