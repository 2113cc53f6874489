#include "menus/MenuController.h"

#include "menus/ButtonMiniGame.h"
#include "menus/HomeEntry.h"
#include "menus/PanelLocked.h"
#include "menus/PanelUpdate.h"

#include <cmath>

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
#include "menus/GameNotificationsManager.h"
#include "menus/SoundController.h"
#include "menus/UIController.h"
#include "online/ProfileController.h"
#include "online/TimeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/AnalyticsDependencyCheck.h"
#include "platform/services/Browser.h"
#include "scenes/GameController.h"

namespace swish {

Ref<MenuController> MenuController::instance;
std::function<int(int)> MenuController::couldStatus;

namespace {
ProcessStateRegistrar resetMenu([] {
    MenuController::instance = {};
    MenuController::couldStatus = nullptr;
});

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

std::string MiniGameName(int mode) {
    switch (static_cast<MiniGameMode>(mode)) {
        case MiniGameMode::DUNK: return "DUNK";
        case MiniGameMode::DROP: return "DROP";
        case MiniGameMode::PINBALL: return "PINBALL";
        case MiniGameMode::ROULETTE: return "ROULETTE";
        case MiniGameMode::SCRATCH: return "SCRATCH";
    }
    return std::to_string(mode);
}

std::string MiniGameTitle(int mode) {
    switch (static_cast<MiniGameMode>(mode)) {
        case MiniGameMode::DROP: return "Drop Ball";
        case MiniGameMode::PINBALL: return "Pinball";
        case MiniGameMode::ROULETTE: return "Lucky Shot";
        case MiniGameMode::SCRATCH: return "Scratch";
        case MiniGameMode::DUNK: return "Dunk";
    }
    return "This game";
}

void Message(const std::string& text) {
    if (UIController* ui = UIController::instance.get()) ui->ShowMsgDialog(text, 0);
    else LogLine() << "MenuController message " << text;
}

}  // namespace

const char* MenuController::CouldStatusName(int status) {
    switch (status) {
        case COULD_OK: return "OK";
        case COULD_AD: return "AD";
        case COULD_NET: return "NET";
        case COULD_QUERY: return "QUERY";
        case 4: return "TIME";
        case 5: return "LEVEL";
        case COULD_NOT_OPEN: return "NOT_OPEN";
    }
    return "UNKNOWN";
}

// The part of the check that needs no play records: what is offered, and
// whether the server-bound games have their clock and user data.
int MenuController::DefaultCouldStatus(int mode) {
    switch (static_cast<MiniGameMode>(mode)) {
        case MiniGameMode::DROP:
        case MiniGameMode::PINBALL: {
            const bool clock = TimeManager::instance && TimeManager::instance->isDateTimeInited();
            const bool user = ProfileController::instance && ProfileController::instance->isUserInited();
            return clock && user ? COULD_OK : COULD_NET;
        }
        case MiniGameMode::ROULETTE: return COULD_OK;
        default: return COULD_NOT_OPEN;
    }
}

// ---- statics ----

bool MenuController::isModeLocked(int modeCode) {
    const int passed = static_cast<int>(DataLevels::getInstance().items.size());
    return passed < BSKGameConfig::getStageLimit(modeCode);
}

void MenuController::LoadOrComingSoon(const std::string& scene, const std::string& what) {
    if (SceneManager::Exists(scene)) {
        SceneManager::Load(scene);
        return;
    }
    if (MenuController* m = instance.get()) m->ShowComingSoon(what);
    else LogLine() << "MenuController no scene " << scene;
}

void MenuController::StartSingleMode(int mode) {
    MenuController* m = instance.get();
    if (m ? m->CheckLocked(mode) : isModeLocked(mode)) return;
    const char* scene = nullptr;
    if (mode == static_cast<int>(SingleMode::ARCADE)) scene = "gameArcade";
    else if (mode == static_cast<int>(SingleMode::TIME)) scene = "gameTimeAttack";
    if (!scene) return;
    GenericDictionary bag;
    bag.Add("mode", SingleModeName(static_cast<SingleMode>(mode)));
    NotificationCenter::getInstance().Notify(NotificationCenter::HOME_ENTER_SINGLE, bag);
    LoadOrComingSoon(scene, mode == static_cast<int>(SingleMode::ARCADE) ? "Arcade" : "Time Attack");
}

void MenuController::StartMiniGame(int mode) {
    MenuController* m = instance.get();
    if (m ? m->CheckLocked(mode) : isModeLocked(mode)) return;
    const int st = couldStatus ? couldStatus(mode) : DefaultCouldStatus(mode);
    LogLine() << "MenuController.StartMiniGame " << MiniGameName(mode) << " status " << CouldStatusName(st);
    switch (st) {
        case COULD_NET:
        case COULD_QUERY: Message("Server unreachable, please check your network"); return;
        case COULD_NOT_OPEN: Message("Not open yet"); return;
        case COULD_OK:
        case COULD_AD:
            if (mode == static_cast<int>(MiniGameMode::PINBALL)) LoadOrComingSoon("gamePinball", MiniGameTitle(mode));
            else if (mode == static_cast<int>(MiniGameMode::DROP)) LoadOrComingSoon("gameDropball", MiniGameTitle(mode));
            return;
        default: return;
    }
}

// ---- lifecycle ----

void MenuController::Awake() {
    instance = this;
    Time::SetTargetFrameRate(60);
    // The level play under the home owns the time scale once its controller
    // is up; only a home without play runs at 1.
    if (!GameController::instance) Time::SetTimeScale(1);
    AnalyticsDependencyCheck::CheckAndFixDependenciesAsync([](AnalyticsDependencyCheck::DependencyStatus s) {
        if (s != AnalyticsDependencyCheck::DependencyStatus::Available)
            LogLine() << "MenuController analytics dependencies error " << AnalyticsDependencyCheck::StatusName(s);
    });
    status = Status::MAIN;
    if (AdController* ads = AdController::instance.get()) ads->HideBanner();
    // The mode buttons start modes and show the locked panel through the home.
    HomeEntry::startSingleMode = [](SingleMode mode) { StartSingleMode(static_cast<int>(mode)); };
    HomeEntry::startMiniGame = [](MiniGameMode mode) {
        if (mode == MiniGameMode::ROULETTE) {
            if (MenuController* m = instance.get()) m->touchLuckyshot();
            return;
        }
        StartMiniGame(static_cast<int>(mode));
    };
    HomeEntry::showLockedPanel = [](int level) {
        if (MenuController* m = instance.get()) m->ShowLockedLevel(level);
    };
    HomeEntry::showImagePointer = [] {
        if (MenuController* m = instance.get()) m->ShowImagePointer();
    };
    // The mini-game buttons' check is the availability rule of the home too.
    if (!couldStatus)
        couldStatus = [](int mode) {
            int64_t recId = 0;
            return static_cast<int>(ButtonMiniGame::checkCouldStatus(static_cast<MiniGameMode>(mode), recId));
        };
}

void MenuController::OnDestroy() {
    HomeEntry::Unbind();
    if (instance.get() == this) instance = {};
}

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

Routine MenuController::HomeStart() {
    LogLine() << "MenuController.Start";
    if (CheckPopLuckyShot()) co_return;
    if (ProfileController* p = ProfileController::instance.get()) p->DoSnapshotIfNeed();
    if (GameNotificationsManager* n = GameNotificationsManager::instance.get()) n->TrySendLuckyNotification();
    if (SoundController* s = SoundController::instance.get()) s->PlayHomeBgMusic();
    const int avatar = DataPlayer::getInstance().Avatar();
    if (BSKGameConfig::GetAvatarCfg(avatar) && imageProfile) CommonUtil::ChangeAvatarSprite(imageProfile.get(), avatar);
    if (starNum)
        starNum->text = std::to_string(DataLevels::getInstance().getTotalStarNum()) + "/" +
                        std::to_string(3 * BSKGameConfig::NumLevels());
    co_return;
}

void MenuController::Update() {
    freeGems_.Update();
    // Whole milliseconds come off the counter; the part below one waits for
    // the next frame instead of being lost (60 fps would lose 40 ms a second).
    const double exact = static_cast<double>(Time::deltaTime()) * 1000.0 + cdRemainderMs_;
    const double whole = std::floor(exact);
    cdRemainderMs_ = exact - whole;
    checkPopMiniGameCd -= static_cast<int32_t>(whole);
    if (checkPopMiniGameCd <= 0) {
        checkPopMiniGameCd = 5000;
        CheckPopLuckyShot();
    }
    if (Input::GetBackKeyDown()) HandleBackKey();
}

// ---- panels ----

bool MenuController::CheckLocked(int mode) {
    if (!isModeLocked(mode)) return false;
    ShowLockedLevel(BSKGameConfig::getStageLimit(mode));
    return true;
}

void MenuController::ShowLockedLevel(int level) {
    Show(panelLocked, true);
    levelLocked = level;
    if (auto* p = panelLocked ? panelLocked->GetComponent<PanelLocked>() : nullptr) p->SetLevel(level);
    if (lockedHint) {
        std::string t = "Pass Level $1$ to Unlock";
        t.replace(t.find("$1$"), 3, std::to_string(levelLocked));
        lockedHint->text = t;
    }
    ShowImagePointer();
}

void MenuController::CloseLocked() { Show(panelLocked, false); }

void MenuController::ShowImagePointer() {
    Image* p = imagePointer.get();
    if (!p) return;
    // A hint still running ends where it rests, so the bob starts from there.
    Tweens::Kill(p->gameObject(), true);
    Color c = p->color;
    c.a = 1;
    p->color = c;
    Transform& t = p->transform();
    t.localScale = {1, t.localScale.y, t.localScale.z};
    auto& sx = Tweens::CreateSequence();
    for (float to : {0.9f, 1.0f, 0.9f, 1.0f}) sx.Append(Tweens::ScaleX(t, to, 0.5f));
    sx.SetTarget(p->gameObject());
    RectTransform* rt = p->rectTransform();
    const float base = rt->anchoredPosition().y;
    auto& my = Tweens::CreateSequence();
    for (float to : {10.0f, 0.0f, 10.0f, 0.0f}) my.Append(Tweens::AnchorPosY(*rt, base + to, 0.5f));
    my.SetTarget(p->gameObject());
    auto& fade = Tweens::CreateSequence();
    fade.AppendInterval(2.0f);
    fade.Append(Tweens::Fade(*p, 0, 0.5f));
    fade.SetTarget(p->gameObject());
}

bool MenuController::isShowingPanelMatch() const { return panelMatch && panelMatch->activeInHierarchy(); }

void MenuController::ShowComingSoon(const std::string& what) {
    if (comingSoonTitle) comingSoonTitle->text = what;
    Show(panelComingSoon, true);
    LogLine() << "MenuController.ShowComingSoon " << what;
}

void MenuController::CloseComingSoon() { Show(panelComingSoon, false); }

void MenuController::hideAll() { views_.hideAll(); }

// ---- view switches ----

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

void MenuController::touchLuckyshot() { LoadOrComingSoon("gameLuckyshot", "Lucky Shot"); }

void MenuController::touchTestBtn() {
    LoadOrComingSoon("gameLuckyShot", "Lucky Shot");
    if (SoundController* s = SoundController::instance.get()) s->playButton();
}

bool MenuController::HandleBackKey() {
    for (const Ref<GameObject>* p : {&panelComingSoon, &panelLocked, &panelUpdate, &panelChallenge}) {
        if (!*p || !(*p)->activeInHierarchy()) continue;
        if (p == &panelUpdate) {
            if (auto* u = panelUpdate->GetComponent<PanelUpdate>()) {
                // A forced update stays until the player updates.
                if (!u->isForced()) u->Close();
                return true;
            }
        }
        Show(*p, false);
        return true;
    }
    return LeaveView();
}

// ---- free gems ----

void MenuController::touchWatchAd() { freeGems_.touchWatchAd(); }
void MenuController::watchAd() { freeGems_.watchAd(); }

// ---- other buttons ----

void MenuController::ClickRate() {
    CommonUtil::ShowRatePopup([](int act, int star) { EventController::RateUsCb(static_cast<RatePopup::Answer>(act), star); });
}

void MenuController::ClickMoreGames() {
    Browser::OpenURL(Browser::publisherPageUrl);
    EventController::openMoreGames();
}

void MenuController::NotifyAvatarUse(const GenericDictionary* param) {
    if (!param || !param->ContainKeys("id")) return;
    const int id = param->GetValueInt("id");
    if (BSKGameConfig::GetAvatarCfg(id) && imageProfile) CommonUtil::ChangeAvatarSprite(imageProfile.get(), id);
}

void MenuController::NotifyConnLost(const GenericDictionary*) {}

bool MenuController::CheckPopLuckyShot() {
    DataPlayer& p = DataPlayer::getInstance();
    if (!p.isPushLuckyShot) return false;
    if (status == Status::MULTI || status == Status::UPDATE || isShowingPanelMatch()) return false;
    const int drop = static_cast<int>(MiniGameMode::DROP);
    if ((couldStatus ? couldStatus(drop) : DefaultCouldStatus(drop)) != COULD_OK) return false;
    TimeManager* tm = TimeManager::instance.get();
    const DateTime now = tm && tm->isDateTimeInited() ? tm->getDateTime() : TimeManager::DateTimeLocal();
    if ((now - p.CreateTime()).TotalSeconds() < 600) return false;
    AdController* ads = AdController::instance.get();
    const bool adReady = ads && ads->isShopRewardedAdLoaded();
    const bool evening = tm && tm->isDateTimeInited() && tm->getDateTime().Hour() >= 20;
    if (!adReady && !evening) return false;
    if (!SceneManager::Exists("gameLuckyshot")) return false;
    EventController::popLuckShot();
    SceneManager::Load("gameLuckyshot");
    return true;
}

}  // namespace swish
