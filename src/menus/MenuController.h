#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "menus/FreeGemRefs.h"
#include "menus/FreeGemsAd.h"
#include "menus/HomeViewRefs.h"
#include "menus/HomeViews.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace swish {

class GameObject;
class GenericDictionary;
class Image;
class Text;

// The home screen over the level scene: the view switches with their tab
// tints, the single-mode and mini-game entries with their lock checks, the
// free-gems rewarded ad, and the start routine (snapshot, reminders, music,
// avatar, star count). Scene references are set by the layout; any of them
// may be absent and is skipped then.
class MenuController : public Component, public HomeViewRefs, public FreeGemRefs {
public:
    using Status = HomeViewRefs::Status;

    // The answers of the mini-game availability check, by value.
    static constexpr int COULD_OK = 0, COULD_AD = 1, COULD_NET = 2, COULD_QUERY = 3, COULD_NOT_OPEN = 9;
    static const char* CouldStatusName(int status);
    // The availability check of a mini game; the mini-game buttons provide
    // the full one. Until one is set, DefaultCouldStatus answers.
    static std::function<int(int mode)> couldStatus;
    static int DefaultCouldStatus(int mode);

    static Ref<MenuController> instance;

    bool isStatusStage() const { return status == Status::LEVELS; }
    bool isStatusMulti() const { return status == Status::MULTI; }

    Ref<GameObject> panelLocked;
    Ref<Text> lockedHint;  // the locked panel's line, "Pass Level $1$ to Unlock"
    int levelLocked = 0;   // the stage limit the locked panel shows
    Ref<Image> imageProfile;
    Ref<Text> starNum;
    Ref<Image> imagePointer;
    // A plain card for what has not come yet (a mode whose scene is not in
    // the game); its title says what was asked for.
    Ref<GameObject> panelComingSoon;
    Ref<Text> comingSoonTitle;

    int32_t checkPopMiniGameCd = 4000;  // milliseconds to the next automatic lucky-shot check

    static bool isModeLocked(int modeCode);
    static void StartSingleMode(int mode);
    static void StartMiniGame(int mode);

    bool CheckLocked(int mode);
    // The locked panel for a stage limit: "Pass Level N to Unlock".
    void ShowLockedLevel(int level);
    void ShowImagePointer();
    bool isShowingPanelMatch() const;
    void hideAll();
    void ShowComingSoon(const std::string& what);
    void CloseComingSoon();
    void CloseLocked();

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
    void touchLuckyshot();
    void touchTestBtn();
    void touchWatchAd();
    void watchAd();
    void ClickRate();
    void ClickMoreGames();
    void NotifyAvatarUse(const GenericDictionary* param);
    void NotifyConnLost(const GenericDictionary* param);

    // The device back key: closes the panel on top (the coming-soon card,
    // the locked panel, the challenge or update panel), or leaves a view
    // opened from a tab for the list it came from. True when it closed one.
    bool HandleBackKey();
    // Leaves a view opened from a tab for the list it came from (the level
    // view or the mini games); the store and the settings go back to the view
    // they were opened over, the settings closing first. True when it left one.
    bool LeaveView();

    // The automatic lucky-shot pop-up; true when it sends the player there.
    bool CheckPopLuckyShot();
    // Milliseconds below one whole millisecond not yet taken off the counter.
    double cdRemainderMs() const { return cdRemainderMs_; }

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    Routine HomeStart();
    static void LoadOrComingSoon(const std::string& scene, const std::string& what);
    double cdRemainderMs_ = 0;
    HomeViews views_{*this};
    FreeGemsAd freeGems_{*this, *this};
};

}  // namespace swish
