#pragma once
#include "menus/HomeViewRefs.h"

namespace swish {

// The home's view switches behind its tab and top-bar buttons: which view
// shows, which tab is tinted, what each opening reports, and the way back
// from a view to the list it was opened from. Works on the layout's record.
class HomeViews {
public:
    using Status = HomeViewRefs::Status;

    explicit HomeViews(HomeViewRefs& views) : v_(views) {}

    void hideAll();

    void touchAchieve();
    void touchShop();
    void touchConfig();
    void touchRankSingle();
    void touchRankStage();
    void touchRankVs();
    void touchRankFunky();
    void touchLevels();
    void touchMiniGames();
    void touchChallenge();
    void touchVsChallenge();
    void touchUpdate();
    void touchMulti();
    void touchPlayWithFriends();
    void CloseMatchPanel();
    void ShowFbLoginPanel();
    void ShowFbLogoutPanel();
    void openLevels();
    void openMiniGames();
    void openChallenge();
    void openVsChallenge();

    // Leaves a view opened from a tab for the list it came from (the level
    // view or the mini games); the store and the settings go back to the view
    // they were opened over, the settings closing first. True when it left one.
    bool LeaveView();

private:
    HomeViewRefs& v_;
    Status screenOpenedFrom_ = Status::MAIN;  // the view under the store or the settings
};

}  // namespace swish
