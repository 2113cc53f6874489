#pragma once

namespace swish {

class HomeViews;
struct HomeViewRefs;
struct ModeEntryRefs;

// The device back key on the home: closes the panel on top (the
// coming-soon card, the locked panel, the update panel unless it is forced,
// the challenge panel), or else leaves a view opened from a tab for the
// list it came from.
class HomeBackKey {
public:
    HomeBackKey(HomeViewRefs& views, ModeEntryRefs& entries, HomeViews& switches)
        : views_(views), entries_(entries), switches_(switches) {}

    // True when it closed a panel or left a view.
    bool Handle();

private:
    HomeViewRefs& views_;
    ModeEntryRefs& entries_;
    HomeViews& switches_;
};

}  // namespace swish
