#pragma once
#include <vector>

#include "ads/InterstitialResult.h"
#include "platform/engine/Routine.h"

namespace swish {

class Component;
class GameObject;
struct PlayStats;

// The offers around the end of a play: the level revive panel, the
// interstitial gate after a play and the double coins through a rewarded
// ad. Reads and writes the play's counters; its routine and ad handlers
// belong to the host component (the game controller), so they end with it.
class ReviveRewardFlow {
public:
    ReviveRewardFlow(Component& host, PlayStats& play) : host_(host), play_(play) {}

    // Hides the given nodes, shows the panel, tells its chances-left widget
    // the revives left and lets a level revive panel show its captions.
    void ShowRevivePanel(GameObject* panel, const std::vector<GameObject*>& nodes, int remainRevive);
    // Hides the panel and shows the nodes again: play resumes.
    void HideRevivePanel(GameObject* panel, const std::vector<GameObject*>& nodes);
    // A new play may earn the double reward again.
    void Reset() { doubleRewardPaid_ = false; }

    // Keeps the answer in the play's interAd; reports it unless only
    // checking.
    InterstitialResult TryShowInterstitial(bool onlyCheck, float ratio);

    void WatchAdDoubleReward();
    // The double reward pays at most once per game.
    bool doubleRewardPaid() const { return doubleRewardPaid_; }

private:
    void HandleRewardedAdWatchComplete();
    void HandleRewardedAdClosed();
    Routine GrantDoubleReward();

    Component& host_;
    PlayStats& play_;
    bool doubleRewardPaid_ = false;
};

}  // namespace swish
