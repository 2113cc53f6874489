#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "menus/FreeGemRefs.h"
#include "menus/FreeGemsAd.h"
#include "menus/HomeBackKey.h"
#include "menus/HomeViewRefs.h"
#include "menus/HomeViews.h"
#include "menus/LuckyShotPopup.h"
#include "menus/MiniGameAvailability.h"
#include "menus/ModeEntryRefs.h"
#include "menus/ModeLauncher.h"
#include "menus/ModeLocks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace swish {

class GameObject;
class GenericDictionary;
class Image;
class Text;

// The home screen over the level scene. Its scene references are the
// layout's records (views, mode entries, free gems), set by the layout; any
// of them may be absent and is skipped then. Its jobs live beside it: the
// view switches (HomeViews), the mode locks (ModeLocks), the mode starts
// (ModeLauncher), the free-gems ad (FreeGemsAd), the lucky-shot pop-up
// (LuckyShotPopup) and the back key (HomeBackKey); this wires them and
// runs the start routine (snapshot, reminders, music, avatar, star count).
class MenuController : public Component, public HomeViewRefs, public ModeEntryRefs, public FreeGemRefs {
public:
    using Status = HomeViewRefs::Status;

    // The answers of the mini-game availability check, by value.
    static constexpr int COULD_OK = MiniGameAvailability::COULD_OK, COULD_AD = MiniGameAvailability::COULD_AD,
                         COULD_NET = MiniGameAvailability::COULD_NET, COULD_QUERY = MiniGameAvailability::COULD_QUERY,
                         COULD_NOT_OPEN = MiniGameAvailability::COULD_NOT_OPEN;
    static const char* CouldStatusName(int status);
    // The availability check of a mini game. The home installs the mini-game
    // buttons' full one when it wakes unless one was handed in; until then,
    // and after SetCouldStatus(nullptr), DefaultCouldStatus answers.
    static void SetCouldStatus(std::shared_ptr<MiniGameAvailability> check);
    static const MiniGameAvailability& CouldStatusCheck();
    static int DefaultCouldStatus(int mode);

    static Ref<MenuController> instance;

    bool isStatusStage() const { return status == Status::LEVELS; }
    bool isStatusMulti() const { return status == Status::MULTI; }

    Ref<Image> imageProfile;
    Ref<Text> starNum;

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
    double cdRemainderMs() const { return popup_.remainderMs(); }

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    // The mode starts of the home that is up, or of none.
    static ModeLauncher Launcher();
    Routine HomeStart();

    HomeViews views_{*this};
    ModeLocks locks_{*this};
    ModeLauncher launcher_{&locks_, this};
    FreeGemsAd freeGems_{*this, *this};
    LuckyShotPopup popup_{checkPopMiniGameCd};
    HomeBackKey backKey_{*this, *this, views_};
};

}  // namespace swish
