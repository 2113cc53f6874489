#pragma once

namespace swish {

// The records' start-up step, run once the catalogue has loaded: every table
// is created (DBController::initTables), then the records are loaded in the
// fixed order, since the cosmetics take their first-run defaults from the
// catalogue and the level records feed the unlock checks.
class DataStartup {
public:
    // False when a statement failed (the log says which); the records that
    // loaded stay loaded.
    static bool LoadAll();
    // LoadAll has run in this engine (whatever it answered).
    static bool recordsLoaded() { return loaded_; }
    static void ResetForNewEngine() { loaded_ = false; }

private:
    static bool loaded_;
};

}  // namespace swish
