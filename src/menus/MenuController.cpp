/*
 * Runs the home screen: it publishes itself as the shared instance, hands its own scene references
 * to the helper objects and passes button presses on to them. Awake prepares the instance, the
 * status and the mode buttons' host; Start then runs a routine that may leave for the lucky shot
 * at once. Each frame Update drives the free-gems ad, the pop-up countdown and the back key. The
 * static mode starts also work with no home up, since they go through Launcher and
 * CouldStatusCheck, which both have a fallback.
 */
#include "menus/MenuController.h"

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "config/BSKGameConfig.h"
#include "data/DataLevels.h"
#include "data/DataPlayer.h"
#include "foundation/CommonUtil.h"
#include "foundation/GenericDictionary.h"
#include "foundation/MiniGameMode.h"
#include "foundation/NotificationCenter.h"
#include "foundation/SingleMode.h"
#include "menus/ButtonMiniGameAvailability.h"
#include "menus/GameNotificationsManager.h"
#include "menus/HomeEntry.h"
#include "menus/MenuHomeEntry.h"
#include "menus/SoundController.h"
#include "online/ProfileController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/AnalyticsDependencyCheck.h"
#include "platform/services/Browser.h"
#include "shooting/ShootingPlay.h"

namespace swish {

Ref<MenuController> MenuController::instance;

namespace {
// A function-local static is built on first use, so the slot can be reached even while other
// static objects are still being set up.
std::shared_ptr<MiniGameAvailability>& CouldStatusSlot() {
    static std::shared_ptr<MiniGameAvailability> check;
    return check;
}

// Puts both static slots back to empty. A check left in its slot would be found by the next Awake,
// which then would not install the default one.
ProcessStateRegistrar resetMenu([] {
    MenuController::instance = {};
    CouldStatusSlot() = nullptr;
});
}  // namespace

// ---- statics ----

const char* MenuController::CouldStatusName(int status) { return MiniGameAvailability::StatusName(status); }

void MenuController::SetCouldStatus(std::shared_ptr<MiniGameAvailability> check) { CouldStatusSlot() = std::move(check); }

// The reference points into the object held by the slot, so it is good only until SetCouldStatus
// replaces that object; fetch it for each use instead of keeping it.
const MiniGameAvailability& MenuController::CouldStatusCheck() {
    static const MiniGameAvailability none;
    const auto& check = CouldStatusSlot();
    return check ? *check : none;
}

// Asks a fresh base object, so an installed check has no say in the answer.
int MenuController::DefaultCouldStatus(int mode) { return MiniGameAvailability().CouldStatus(mode); }

bool MenuController::isModeLocked(int modeCode) { return ModeLocks::isModeLocked(modeCode); }

// The copy holds just two pointers into the home, so it must be used at once and not outlive that
// home.
ModeLauncher MenuController::Launcher() {
    MenuController* m = instance.get();
    return m ? m->launcher_ : ModeLauncher(nullptr, nullptr);
}

void MenuController::StartSingleMode(int mode) { Launcher().StartSingleMode(mode); }
void MenuController::StartMiniGame(int mode) { Launcher().StartMiniGame(mode, CouldStatusCheck()); }

// ---- lifecycle ----

void MenuController::Awake() {
    // A home that wakes while another is still up takes the slot over from it.
    instance = this;
    Time::SetTargetFrameRate(60);
    // The level play under the home owns the time scale once its controller
    // is up; only a home without play runs at 1.
    if (!ShootingPlay::instance) Time::SetTimeScale(1);
    // The callback captures nothing, so an answer that arrives after the home is destroyed does
    // not touch it.
    AnalyticsDependencyCheck::CheckAndFixDependenciesAsync([](AnalyticsDependencyCheck::DependencyStatus s) {
        if (s != AnalyticsDependencyCheck::DependencyStatus::Available)
            LogLine() << "MenuController analytics dependencies error " << AnalyticsDependencyCheck::StatusName(s);
    });
    status = Status::MAIN;
    if (AdController* ads = AdController::instance.get()) ads->HideBanner();
    // The mode buttons start modes and show the locked panel through the home.
    HomeEntry::Bind(std::make_shared<MenuHomeEntry>());
    // The mini-game buttons' check is the availability rule of the home too.
    if (!CouldStatusSlot()) SetCouldStatus(std::make_shared<ButtonMiniGameAvailability>());
}

void MenuController::OnDestroy() {
    HomeEntry::Unbind();
    // If another home has woken in the meantime, the slot is already its own, and clearing it here
    // would unpublish the home that is up.
    if (instance.get() == this) instance = {};
}

// Each registration needs its counterpart in OnDisable with the same event, object and method, or
// the center would keep a delegate to a home that is disabled or destroyed.
void MenuController::OnEnable() {
    auto& nc = NotificationCenter::getInstance();
    nc.Register(NotificationCenter::AVATAR_USE, DelegateNoti(this, &MenuController::NotifyAvatarUse));
    nc.Register(NotificationCenter::CONN_LOST, DelegateNoti(this, &MenuController::NotifyConnLost));
}

void MenuController::OnDisable() {
    auto& nc = NotificationCenter::getInstance();
    nc.UnRegister(NotificationCenter::AVATAR_USE, DelegateNoti(this, &MenuController::NotifyAvatarUse));
    nc.UnRegister(NotificationCenter::CONN_LOST, DelegateNoti(this, &MenuController::NotifyConnLost));
}

void MenuController::Start() { StartRoutine(HomeStart()); }

// There is no co_await in the body, so once the routine runs it goes through to its end in one
// step. Each service is optional and is skipped when its instance is not up.
Routine MenuController::HomeStart() {
    LogLine() << "MenuController.Start";
    // This comes first because a player sent to the lucky shot is leaving the home: snapshot,
    // reminder, music, avatar and star count are then all skipped.
    if (CheckPopLuckyShot()) co_return;
    if (ProfileController* p = ProfileController::instance.get()) p->DoSnapshotIfNeed();
    if (GameNotificationsManager* n = GameNotificationsManager::instance.get()) n->TrySendLuckyNotification();
    if (SoundController* s = SoundController::instance.get()) s->PlayHomeBgMusic();
    const int avatar = DataPlayer::getInstance().Avatar();
    // An avatar id with no configuration entry leaves the picture as the layout set it.
    if (BSKGameConfig::GetAvatarCfg(avatar) && imageProfile) CommonUtil::ChangeAvatarSprite(imageProfile.get(), avatar);
    // The total assumes three stars a level: 120 stars collected over 100 levels reads "120/300".
    if (starNum)
        starNum->text = std::to_string(DataLevels::getInstance().getTotalStarNum()) + "/" +
                        std::to_string(3 * BSKGameConfig::NumLevels());
    co_return;
}

void MenuController::Update() {
    freeGems_.Update();
    // The counter starts at 4000 ms and restarts at 5000, so by default the first check here comes
    // after about four seconds and later ones every five. A check that fails simply waits for the
    // next round.
    if (popup_.Tick(Time::deltaTime())) CheckPopLuckyShot();
    if (Input::GetBackKeyDown()) HandleBackKey();
}

// ---- the jobs, under the home's own names ----

bool MenuController::CheckLocked(int mode) { return locks_.CheckLocked(mode); }
void MenuController::ShowLockedLevel(int level) { locks_.ShowLockedLevel(level); }
void MenuController::CloseLocked() { locks_.CloseLocked(); }
void MenuController::ShowImagePointer() { locks_.ShowImagePointer(); }
void MenuController::ShowComingSoon(const std::string& what) { launcher_.ShowComingSoon(what); }
void MenuController::CloseComingSoon() { launcher_.CloseComingSoon(); }
// This and touchTestBtn go through Launcher, not launcher_, so they act on the published home even
// when called on another one.
void MenuController::touchLuckyshot() { Launcher().touchLuckyshot(); }
void MenuController::touchTestBtn() { Launcher().touchTestBtn(); }

// A layout without the panel counts as not showing it.
bool MenuController::isShowingPanelMatch() const { return panelMatch && panelMatch->activeInHierarchy(); }

// The calls from here to LeaveView go straight to HomeViews, which works by reference on this
// object's own record, so its changes to that record are seen here at once.
void MenuController::hideAll() { views_.hideAll(); }
void MenuController::touchAchieve() { views_.touchAchieve(); }
void MenuController::touchShop() { views_.touchShop(); }
void MenuController::touchConfig() { views_.touchConfig(); }
void MenuController::touchRankSingle() { views_.touchRankSingle(); }
void MenuController::touchRankStage() { views_.touchRankStage(); }
void MenuController::touchRankVs() { views_.touchRankVs(); }
void MenuController::touchRankFunky() { views_.touchRankFunky(); }
void MenuController::touchLevels() { views_.touchLevels(); }
void MenuController::touchMiniGames() { views_.touchMiniGames(); }
void MenuController::touchChallenge() { views_.touchChallenge(); }
void MenuController::touchVsChallenge() { views_.touchVsChallenge(); }
void MenuController::touchUpdate() { views_.touchUpdate(); }
void MenuController::touchMulti() { views_.touchMulti(); }
void MenuController::touchPlayWithFriends() { views_.touchPlayWithFriends(); }
void MenuController::CloseMatchPanel() { views_.CloseMatchPanel(); }
void MenuController::ShowFbLoginPanel() { views_.ShowFbLoginPanel(); }
void MenuController::ShowFbLogoutPanel() { views_.ShowFbLogoutPanel(); }
void MenuController::openLevels() { views_.openLevels(); }
void MenuController::openMiniGames() { views_.openMiniGames(); }
void MenuController::openChallenge() { views_.openChallenge(); }
void MenuController::openVsChallenge() { views_.openVsChallenge(); }
bool MenuController::LeaveView() { return views_.LeaveView(); }
bool MenuController::HandleBackKey() { return backKey_.Handle(); }

void MenuController::touchWatchAd() { freeGems_.touchWatchAd(); }
void MenuController::watchAd() { freeGems_.watchAd(); }

// Both HomeStart and Update come through here, so the same busy rule holds for the first check and
// the timed ones. The match panel is tested by itself and blocks the pop-up whatever the status
// says.
bool MenuController::CheckPopLuckyShot() {
    const bool busy = status == Status::MULTI || status == Status::UPDATE || isShowingPanelMatch();
    return LuckyShotPopup::Check(busy, CouldStatusCheck());
}

// ---- other buttons ----

void MenuController::ClickRate() {
    // The answer arrives as a plain int and is cast, so the numbers the popup reports must be
    // those of RatePopup::Answer.
    CommonUtil::ShowRatePopup([](int act, int star) { EventController::RateUsCb(static_cast<RatePopup::Answer>(act), star); });
}

void MenuController::ClickMoreGames() {
    Browser::OpenURL(Browser::publisherPageUrl);
    EventController::openMoreGames();
}

// A notice without an "id", or with an id the configuration does not know, changes nothing. Only
// the picture is updated here; HomeStart reads the avatar from the player record, so the choice
// must be stored there by other code to show again.
void MenuController::NotifyAvatarUse(const GenericDictionary* param) {
    if (!param || !param->ContainKeys("id")) return;
    const int id = param->GetValueInt("id");
    if (BSKGameConfig::GetAvatarCfg(id) && imageProfile) CommonUtil::ChangeAvatarSprite(imageProfile.get(), id);
}

void MenuController::NotifyConnLost(const GenericDictionary*) {}

}  // namespace swish
