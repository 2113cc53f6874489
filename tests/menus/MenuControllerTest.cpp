// The home screen in the level scene, pressed through its buttons: the view
// switches with their tints and "last_ui", the star count, the mode locks,
// the free-gems ad paying once, the counters' remainder and the back key.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "ads/AdController.h"
#include "config/BSKGameConfig.h"
#include "content/ArcadeScenes.h"
#include "content/LevelScene.h"
#include "data/DBController.h"
#include "data/DataLevels.h"
#include "data/DataPlayer.h"
#include "data/DbRow.h"
#include "foundation/Const.h"
#include "foundation/NotificationCenter.h"
#include "level/LevelController.h"
#include "menus/GameNotificationsManager.h"
#include "menus/MenuController.h"
#include "menus/MessageDialog.h"
#include "menus/MiniGameAvailability.h"
#include "menus/PanelConfirm.h"
#include "menus/PanelSettings.h"
#include "menus/PanelUpdate.h"
#include "menus/ShopTab.h"
#include "menus/StoreLayerManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UITest.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/Browser.h"
#include "platform/services/LocalNotifications.h"
#include "online/TimeManager.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

using S = MenuController::Status;

// Each test starts on a freshly loaded level scene whose home has woken, with the ad timings fixed
// beforehand. The tests then work the home by button name or by calling its controller directly.
// The fixture keeps no copy of the results: the helpers read the controller singleton, the loaded
// scenes and the analytics file again at each call, so they stay right after a test opens the home
// a second time.
class MenuControllerTest : public EngineFixture {
protected:
    // The order counts: the ad settings and the scene registrations must be in place before
    // OpenHome loads the scene by its name, so that whatever the home does with ads already runs
    // under these settings.
    void SetUp() override {
        EngineFixture::SetUp();
        AdNetworkSettings s;
        s.loadLatency = 0.2;
        // Long enough that an ad is still running two frames after watchAd, so the tests decide
        // how it ends through FinishShowing.
        s.showDuration = 5.0;
        AdNetwork::Get().Configure(s);
        LevelScene::Register();
        ArcadeScenes::Register();
        OpenHome();
    }
    // Tests call this again to get a home built from the data saved so far. Pointers into the
    // earlier home should not be kept across the call. It returns void because the ASSERT macros
    // leave a function by a plain return.
    void OpenHome() {
        ASSERT_TRUE(SceneManager::LoadNow(LevelScene::kName));
        // Both controllers and the level configuration have to be there, since the tests
        // dereference the instances without a check.
        ASSERT_TRUE(RunUntil([] {
            return MenuController::instance && LevelController::instance && LevelController::instance->LevelCfg();
        }));
        RunFrames(2);
    }
    // Reads the singleton at each call instead of keeping it, so after another OpenHome the same
    // expression reaches the current controller.
    static MenuController& m() { return *MenuController::instance; }
    static GameObject* Home() { return m().gameObject(); }
    // An empty reference counts as hidden, and so does a panel that is switched on itself but sits
    // under an inactive parent.
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
    // Presses the control by name wherever the home shows it: on the home or
    // on the screens opened over it.
    static bool Press(const std::string& name) {
        // A hidden match does not end the search: it moves on to the store and then to the
        // settings. Only one match per root is looked at, so a name has to be unique within its
        // screen. The result is false when no active control bears the name, which lets a test
        // assert on the press itself.
        for (GameObject* root : {Home(), m().panelShop.get(), m().panelSettings.get()}) {
            GameObject* b = root ? root->FindInDescendants(name) : nullptr;
            if (b && b->activeInHierarchy()) return UITest::Click(b);
        }
        return false;
    }
    // Reads the analytics file from the start, one JSON object per line, and keeps the entries
    // whose name matches exactly. The result covers all that the file holds, not just what came
    // since the last call.
    static std::vector<nlohmann::json> Reports(const std::string& name) {
        std::vector<nlohmann::json> out;
        std::ifstream in(AnalyticsSink::getInstance().filePath());
        for (std::string line; std::getline(in, line);) {
            // An empty line would make the JSON parser throw.
            if (line.empty()) continue;
            auto j = nlohmann::json::parse(line);
            if (j.value("name", "") == name) out.push_back(j);
        }
        return out;
    }
    static Color TintOf(const Ref<GameObject>& b, bool inside) {
        if (inside)
            for (Image* img : b->GetComponentsInChildren<Image>(true))
                if (img->gameObject() != b.get()) return img->color;
        return b->GetComponent<Image>()->color;
    }
    // Matches by prefix where Reports matches the whole name, so every view's own "open_ui" entry
    // is counted.
    static std::vector<std::string> OpenUIReports() {
        std::vector<std::string> out;
        std::ifstream in(AnalyticsSink::getInstance().filePath());
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            auto j = nlohmann::json::parse(line);
            // rfind with position 0 can match only at the very start, which makes it a prefix
            // test.
            if (j.value("name", "").rfind("open_ui", 0) == 0) out.push_back(j.dump());
        }
        return out;
    }
    // Collects the texts across all loaded scenes, not just the active one. Comparing the result
    // with a one-element vector therefore also proves that no second message is up.
    static std::vector<std::string> Dialogs() {
        std::vector<std::string> out;
        for (Scene* s : SceneManager::loadedScenes())
            for (const auto& r : s->roots())
                for (MessageDialog* d : r->GetComponentsInChildren<MessageDialog>(false))
                    if (d->message) out.push_back(d->message->text);
        return out;
    }
    // Starts at level 1 at each call, so a later call with a larger n passes the earlier levels
    // again: PassLevels(2, 1) followed by PassLevels(3, 1) ends with three levels passed.
    static void PassLevels(int n, int stars) {
        for (int l = 1; l <= n; ++l) DataLevels::getInstance().Pass(l, 10, stars);
    }
};

TEST_F(MenuControllerTest, TabsSwitchViewsAndKeepLastUi) {
    EXPECT_EQ(m().status, S::MAIN);
    EXPECT_TRUE(Shown(m().panelLevels)) << "a fresh player opens on the level view";
    // The button to press, the status it must lead to, and the one panel that must then show. The
    // panel is a pointer to member so that it is applied to the live controller at the time of the
    // check.
    struct Case {
        const char* button;
        S status;
        Ref<GameObject> MenuController::*panel;
    };
    // The store and the settings cover the bar: their own way back returns
    // to the view they were opened over.
    const Case cases[] = {
        {"tabMini", S::MINI_GAMES, &MenuController::panelMini},
        {"tabShop", S::SHOP, &MenuController::panelShop},
        {"back", S::MINI_GAMES, &MenuController::panelMini},
        {"tabAchieve", S::ACHIEVE, &MenuController::panelAchieve},
        {"btnConfig", S::CONFIG, &MenuController::panelSettings},
        {"close", S::ACHIEVE, &MenuController::panelAchieve},
        {"tabLevels", S::LEVELS, &MenuController::panelLevels},
        {"tabRankStage", S::RANK_STAGE, &MenuController::panelRankStage},
        {"toRankSingle", S::RANK_SINGLE, &MenuController::panelRankSingle},
    };
    // All seven view panels, so each step can check that the six others are closed as well as that
    // the right one is open.
    const Ref<GameObject> MenuController::*views[] = {
        &MenuController::panelMini,      &MenuController::panelShop,      &MenuController::panelAchieve,
        &MenuController::panelSettings,  &MenuController::panelLevels,    &MenuController::panelRankStage,
        &MenuController::panelRankSingle};
    // The rows depend on their order, since each press starts from the view the row before it
    // left. "back" leads to the mini games only because the store was opened from there, and
    // "close" leads to the achievements for the same reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Press(c.button));
        RunFrame();
        EXPECT_EQ(m().status, c.status);
        // Compares pointers to members, so exactly one panel in the list is expected to be
        // visible.
        for (auto v : views) EXPECT_EQ(Shown(m().*v), v == c.panel) << (m().*v)->name;
        // The stored value is checked after the two list views only: 13 for the mini games here
        // and 10 for the levels below. Its effect is seen at the end of the test, when a new home
        // opens.
        if (c.status == S::MINI_GAMES) {
            EXPECT_EQ(PlayerPrefs::GetInt(Const::PREF_LAST_UI), 13);
        }
        if (c.status == S::LEVELS) {
            EXPECT_EQ(PlayerPrefs::GetInt(Const::PREF_LAST_UI), 10);
        }
    }
    // The level board's tab pressed twice goes back to the level view.
    m().touchRankStage();
    EXPECT_EQ(m().status, S::RANK_STAGE);
    m().touchRankStage();
    EXPECT_EQ(m().status, S::LEVELS);
    EXPECT_TRUE(Shown(m().panelLevels));

    // A view pressed again reports once; "levels" reports every time.
    const size_t before = OpenUIReports().size();
    m().touchAchieve();
    m().touchAchieve();
    m().touchLevels();
    m().touchLevels();
    EXPECT_EQ(OpenUIReports().size(), before + 3);

    // The next home opens on the list it was left on.
    m().openMiniGames();
    OpenHome();
    EXPECT_TRUE(Shown(m().panelMini));
    EXPECT_FALSE(Shown(m().panelLevels));
}

TEST_F(MenuControllerTest, StarCountAndLevelText) {
    // The expected texts rest on this count: 60 levels with three stars each make the 180.
    ASSERT_EQ(BSKGameConfig::NumLevels(), 60);
    EXPECT_EQ(m().starNum->text, "0/180");
    EXPECT_EQ(LevelController::instance->levelText->text, "Stage 1-1");
    PassLevels(5, 3);
    DataLevels::getInstance().Pass(6, 10, 2);  // 17 stars
    // The count is read from a new home, so it has to come from the stored levels: 5 x 3 + 2 = 17.
    OpenHome();
    EXPECT_EQ(m().starNum->text, "17/180");
}

// Tests both sides of the limit: with two levels passed the arcade mode must refuse, with three it
// must open. The notification count and the active scene together show whether a mode was really
// entered.
TEST_F(MenuControllerTest, LockedModesLoadNothingAndUnlockAtTheirLimit) {
    ASSERT_EQ(BSKGameConfig::getStageLimit(9901), 3);
    int entered = 0;
    // Counts the notifications it receives. The delegate refers to this local object, so the
    // registration must end before the test function does.
    struct Counter {
        int* n = nullptr;
        void On(const GenericDictionary*) { ++*n; }
    } counter;
    counter.n = &entered;
    NotificationCenter::getInstance().Register(NotificationCenter::HOME_ENTER_SINGLE,
                                               DelegateNoti(&counter, &Counter::On));
    PassLevels(2, 1);
    EXPECT_TRUE(MenuController::isModeLocked(9901));
    ASSERT_TRUE(Press("btnArcade"));
    // Gives a scene change time to happen, so that the unchanged scene below means the press was
    // refused and not merely that the load was still pending.
    RunFrames(2);
    EXPECT_TRUE(Shown(m().panelLocked));
    EXPECT_EQ(m().lockedHint->text, "Pass Level 3 to Unlock");
    EXPECT_EQ(m().imagePointer->color.a, 1) << "the pointing hand shows";
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(SceneManager::activeSceneName(), LevelScene::kName);

    // A locked mini game from anywhere shows the panel too.
    m().CloseLocked();
    MenuController::StartMiniGame(9805);
    EXPECT_TRUE(Shown(m().panelLocked));
    EXPECT_EQ(m().lockedHint->text, "Pass Level 9 to Unlock");
    m().CloseLocked();

    // At the limit exactly, arcade opens.
    PassLevels(3, 1);
    RunFrame();  // the button drops its lock overlay
    EXPECT_FALSE(MenuController::isModeLocked(9901));
    // The limits are separate for each mode: three levels open 9901 but not yet 9902.
    EXPECT_TRUE(MenuController::isModeLocked(9902));
    ASSERT_TRUE(Press("btnArcade"));
    // Checked before any frame runs, so the notification has to go out within the click itself.
    // The scene is looked at only after two more frames.
    EXPECT_EQ(entered, 1);
    RunFrames(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "gameArcade");
    // An equal delegate, with the same object and the same method, takes the registration back
    // while the counter is still alive. The notification center is a singleton and outlives it.
    NotificationCenter::getInstance().UnRegister(NotificationCenter::HOME_ENTER_SINGLE,
                                                 DelegateNoti(&counter, &Counter::On));
}

// An availability check that gives one answer for every mini game.
struct FixedAnswer : MiniGameAvailability {
    explicit FixedAnswer(int answer) : answer(answer) {}
    int CouldStatus(int) const override { return answer; }
    int answer;
};

TEST_F(MenuControllerTest, MiniGameStatusReactions) {
    // Enough levels that the lock does not step in before the status is asked; 9805, for one,
    // needs level 9.
    PassLevels(20, 1);
    RunFrame();
    // One start of a mini game under a forced status, with the exact message expected and whether
    // the coming-soon panel must show.
    struct Case {
        int mode, status;
        const char* dialog;  // "" : none
        bool comingSoon;
    };
    // NET and QUERY give the player the same message. OK and AD both get past the check and end at
    // the coming-soon panel for 9805 and 9806, while 9811 shows neither a message nor a panel. No
    // row may leave the level scene.
    const Case cases[] = {
        {9805, MenuController::COULD_NET, "Server unreachable, please check your network", false},
        {9806, MenuController::COULD_QUERY, "Server unreachable, please check your network", false},
        {9904, MenuController::COULD_NOT_OPEN, "Not open yet", false},
        {9805, MenuController::COULD_OK, "", true},  // its scene is still to come
        {9806, MenuController::COULD_AD, "", true},
        {9811, MenuController::COULD_OK, "", false},  // the lucky shot has its own button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + MenuController::CouldStatusName(c.status));
        MenuController::SetCouldStatus(std::make_shared<FixedAnswer>(c.status));
        // Clears the messages left by the row before, which would otherwise be counted for this
        // one. They are gathered into a vector first, so nothing is destroyed while the object
        // tree is being walked.
        for (MessageDialog* d : [] {
                 std::vector<MessageDialog*> v;
                 for (Scene* s : SceneManager::loadedScenes())
                     for (const auto& r : s->roots())
                         for (auto* x : r->GetComponentsInChildren<MessageDialog>(false)) v.push_back(x);
                 return v;
             }())
            Destroy(d->gameObject());
        m().CloseComingSoon();
        // A frame between clearing and starting, so the row begins without the old boxes.
        RunFrame();
        MenuController::StartMiniGame(c.mode);
        RunFrame();
        std::vector<std::string> d = Dialogs();
        // Looks at the first character: an empty text means that no message at all may be up.
        if (*c.dialog) {
            EXPECT_EQ(d, std::vector<std::string>{c.dialog});
        } else {
            EXPECT_TRUE(d.empty());
        }
        EXPECT_EQ(Shown(m().panelComingSoon), c.comingSoon);
        EXPECT_EQ(SceneManager::activeSceneName(), LevelScene::kName);
    }
    // Without the server, the drop-ball game needs the network.
    MenuController::SetCouldStatus(nullptr);
    // The buttons' own rule is asked directly here, with no home or handed-in check in between.
    // Three modes give three different answers in the same offline state.
    EXPECT_EQ(MenuController::DefaultCouldStatus(9805), MenuController::COULD_NET);
    EXPECT_EQ(MenuController::DefaultCouldStatus(9811), MenuController::COULD_OK);
    EXPECT_EQ(MenuController::DefaultCouldStatus(9812), MenuController::COULD_NOT_OPEN);
}

// A check handed in before the home wakes is the one the home asks; the
// home brings the buttons' own check only when none was.
TEST_F(MenuControllerTest, AHandedInAvailabilityCheckOutlivesTheNextHome) {
    PassLevels(20, 1);
    // NOT_OPEN is picked because it differs from what the buttons' own check says offline, so the
    // message shows which of the two was asked. It has to be handed in before OpenHome, since the
    // new home's waking is what could replace it.
    MenuController::SetCouldStatus(std::make_shared<FixedAnswer>(MenuController::COULD_NOT_OPEN));
    OpenHome();
    MenuController::StartMiniGame(9805);
    RunFrame();
    EXPECT_EQ(Dialogs(), std::vector<std::string>{"Not open yet"}) << "offline, the buttons' check would say NET";
}

TEST_F(MenuControllerTest, FreeGemsAdPaysTwelveOnceWithItsReason) {
    // Loading takes some time, so the test waits for the ad before it looks at the button.
    ASSERT_TRUE(RunUntil([] { return AdController::instance->isShopRewardedAdLoaded(); }, 600));
    RunFrame();
    EXPECT_TRUE(Shown(m().nodeFreeGem)) << "shown while the store ad is ready";
    // Later checks use the difference from this balance, so they do not depend on what a new
    // player starts with.
    const int64_t gems = DataPlayer::getInstance().NumGem();
    m().watchAd();
    RunFrames(2);
    EXPECT_FALSE(Shown(m().nodeFreeGem)) << "the ad is in use";
    // True ends the ad as watched to the end. The last part of the test passes false for one that
    // was closed early.
    AdNetwork::instance->FinishShowing(true);
    RunSeconds(0.5);
    EXPECT_EQ(DataPlayer::getInstance().NumGem(), gems + 12);
    EXPECT_EQ(Dialogs(), std::vector<std::string>{"Received 12 Gems"});
    // The finished mark must be down again once the reward is paid. The two-second wait further on
    // checks that no later frame pays a second time.
    EXPECT_FALSE(m().isRewardedAdFinished);
    // ... and twelve gems fly from the button to the gem counter.
    ASSERT_TRUE(m().panelOverlay);
    // The flying icons are children of the overlay, so they are counted by name there, half a
    // second after the ad ended and while they are still on it.
    int flying = 0;
    for (auto& c : m().panelOverlay->children()) flying += c->name == "gem_icon";
    EXPECT_EQ(flying, 12);
    int rows = 0;
    // Filtering by event keeps other gem bookings out of the count. The row must hold the amount
    // 12 and an empty note.
    DBController::Query("SELECT delta, note FROM t_booking WHERE event = ?", {DbValue(int64_t{33})},
                        [&](const DbRow& r) {
                            ++rows;
                            EXPECT_EQ(r.Text(0), "12");
                            EXPECT_EQ(r.Text(1), "");
                        });
    EXPECT_EQ(rows, 1) << "one ledger row with the store-ad reason";

    // Closing the message and waiting pays nothing more.
    RunSeconds(2);
    EXPECT_EQ(DataPlayer::getInstance().NumGem(), gems + 12);

    // An ad closed early pays nothing and says nothing.
    ASSERT_TRUE(RunUntil([] { return AdController::instance->isShopRewardedAdLoaded(); }, 3600));
    // Removes the "Received 12 Gems" message, so the empty list at the end speaks for the second
    // ad alone.
    for (MessageDialog* d : [] {
             std::vector<MessageDialog*> v;
             for (Scene* s : SceneManager::loadedScenes())
                 for (const auto& r : s->roots())
                     for (auto* x : r->GetComponentsInChildren<MessageDialog>(false)) v.push_back(x);
             return v;
         }())
        Destroy(d->gameObject());
    m().watchAd();
    RunFrames(2);
    AdNetwork::instance->FinishShowing(false);
    RunSeconds(0.5);
    EXPECT_EQ(DataPlayer::getInstance().NumGem(), gems + 12);
    EXPECT_TRUE(Dialogs().empty());
}

// The plus beside the gems asks first, in an opaque box that says what
// the video pays.
TEST_F(MenuControllerTest, FreeGemsOfferSaysItsAmountInASolidBox) {
    // This call only brings up the offer, whereas watchAd, used by the other ad tests, goes
    // straight to the video.
    m().touchWatchAd();
    RunFrame();
    PanelConfirm* offer = nullptr;
    for (Scene* s : SceneManager::loadedScenes())
        for (const auto& r : s->roots())
            for (PanelConfirm* p : r->GetComponentsInChildren<PanelConfirm>(false)) offer = p;
    ASSERT_TRUE(offer);
    ASSERT_TRUE(offer->content);
    // Searches for the amount within the text, so the wording around it may change without
    // breaking the test.
    EXPECT_NE(offer->content->text.find("12 free gems"), std::string::npos) << offer->content->text;
    GameObject* box = offer->gameObject()->FindInDescendants("box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetComponent<Image>()->drawColor().a, 1) << "nothing under the offer reads through it";
}

TEST_F(MenuControllerTest, NoAdReadySaysSoAndPaysNothing) {
    AdNetworkSettings s;
    // With a fill rate of zero no request brings an ad. The settings replace those made in SetUp,
    // and the home is opened again under them.
    s.fillRate = 0;
    AdNetwork::Get().Configure(s);
    OpenHome();
    const int64_t gems = DataPlayer::getInstance().NumGem();
    // SetUp has already run a home under settings that do fill requests. If an ad arrived in that
    // time, the situation this test needs does not exist, so it is skipped.
    if (AdController::instance->isShopRewardedAdLoaded()) GTEST_SKIP() << "an ad was loaded before";
    m().watchAd();
    RunFrame();
    EXPECT_EQ(Dialogs(), std::vector<std::string>{"Trying to find Ad"});
    EXPECT_EQ(DataPlayer::getInstance().NumGem(), gems);
}

TEST_F(MenuControllerTest, LuckyShotCounterKeepsTheSubMillisecondRemainder) {
    // 60 frames of 1/60 s take exactly one second off; truncating each
    // frame to 16 ms would take 960.
    Time::SetTimeScale(1);
    // Runs one frame at the new scale before the frame time is read below.
    RunFrame();
    const float dt = Time::deltaTime();
    m().checkPopMiniGameCd = 4000;
    // The part of a millisecond left over from earlier frames. It is still owed to the counter
    // when the test sets it to 4000, so the comparison has to add it back.
    const double carried = m().cdRemainderMs();  // taken off before the next whole millisecond
    const int frames = 60;
    RunFrames(frames);
    // With frames of 1/60 s this is 4000 - 60 x 16.667 = 3000.
    const double expected = 4000.0 - frames * static_cast<double>(dt) * 1000.0;
    // The counter holds whole milliseconds, so the fraction not yet taken off is subtracted to get
    // the exact time left. The fraction carried in from before the test is added, since it did not
    // pass during these 60 frames.
    EXPECT_NEAR(m().checkPopMiniGameCd - m().cdRemainderMs() + carried, expected, 0.01);
    // Allows for one millisecond still held in the remainder. A counter that dropped the fractions
    // would stand at 4000 - 960 = 3040 and fail.
    EXPECT_LE(m().checkPopMiniGameCd, 3001);
    // Guards the test itself: if a frame lasted a whole number of milliseconds, truncating would
    // lose nothing and the checks above would prove nothing.
    EXPECT_GT(dt * 1000 - static_cast<int>(dt * 1000), 0.1f) << "the frame time has a fraction to lose";
    // Through the reset at zero: back to 5000 and on.
    m().checkPopMiniGameCd = 10;
    RunFrame();
    EXPECT_GT(m().checkPopMiniGameCd, 4900);
}

TEST_F(MenuControllerTest, BackKeyClosesTheTopPanelThenLeavesAViewThenDoesNothing) {
    // Builds three layers to peel off: the achievements view, the locked panel over it and the
    // coming-soon panel opened last. Each press of the back key may remove just one of them.
    m().touchAchieve();
    // The mode has to be locked, or the next call would start it instead of raising the locked
    // panel.
    ASSERT_TRUE(MenuController::isModeLocked(9902));
    MenuController::StartSingleMode(9902);
    m().ShowComingSoon("Pinball");
    RunFrame();
    BackKey();
    RunFrames(2);
    EXPECT_FALSE(Shown(m().panelComingSoon));
    EXPECT_TRUE(Shown(m().panelLocked)) << "one panel per press";
    BackKey();
    RunFrames(2);
    EXPECT_FALSE(Shown(m().panelLocked));
    EXPECT_EQ(m().status, S::ACHIEVE);
    BackKey();
    RunFrames(2);
    EXPECT_EQ(m().status, S::LEVELS) << "back to the list it came from";
    EXPECT_TRUE(Shown(m().panelLevels));
    // At the level list nothing is left to close, so this press must change neither the view nor
    // the scene.
    BackKey();
    RunFrames(2);
    EXPECT_EQ(m().status, S::LEVELS);
    EXPECT_TRUE(Shown(m().panelLevels));
    EXPECT_EQ(SceneManager::activeSceneName(), LevelScene::kName) << "the home stays";
}

TEST_F(MenuControllerTest, LuckyRemindersArePlannedOncePerSixServerDays) {
    GameNotificationsManager& g = *GameNotificationsManager::instance;
    LocalNotifications& n = LocalNotifications::getInstance();
    // Starts from an empty list, since the checks below compare total counts.
    n.CancelAll();
    // The first check needs an unset server clock. If one has already arrived, the case cannot be
    // shown.
    if (TimeManager::instance->isDateTimeInited()) GTEST_SKIP() << "a server answered";
    g.TrySendLuckyNotification();
    EXPECT_TRUE(n.scheduled().empty()) << "nothing without the server clock";

    TimeManager::instance->SetServerTime(*DateTime::Parse("2026-03-10 15:00:00"));
    g.TrySendLuckyNotification();
    // One call plans a batch of six reminders, one for each day.
    ASSERT_EQ(n.scheduled().size(), 6u);
    EXPECT_EQ(n.scheduled()[0].title, "Lucky Shot Time");
    EXPECT_EQ(n.scheduled()[3].title, "Lucky Shot Time");
    EXPECT_EQ(n.scheduled()[1].text, "Come to try your luck");
    EXPECT_EQ(n.scheduled()[0].channel, "channel_id");
    // The fire times are whole days after the server's midnight on the device clock.
    const DateTime first = *DateTime::Parse(n.scheduled()[0].fireTime);
    const DateTime last = *DateTime::Parse(n.scheduled()[5].fireTime);
    // From the first to the sixth reminder there are five steps of one day, hence 5 x 86400
    // seconds.
    EXPECT_EQ((last - first).TotalSeconds(), 5 * 86400);

    // The 15th is five days after the 10th and adds nothing. The 16th is the sixth day and adds a
    // new batch; the earlier entries stay in the list, so the total becomes twelve.
    TimeManager::instance->SetServerTime(*DateTime::Parse("2026-03-15 15:00:00"));
    g.TrySendLuckyNotification();
    EXPECT_EQ(n.scheduled().size(), 6u) << "five days later: nothing new";
    TimeManager::instance->SetServerTime(*DateTime::Parse("2026-03-16 15:00:00"));
    g.TrySendLuckyNotification();
    EXPECT_EQ(n.scheduled().size(), 12u) << "six days later: the next six";
}

TEST_F(MenuControllerTest, MoreGamesFromTheSettingsCardOpensThePublisherPage) {
    m().touchConfig();
    RunFrame();
    ASSERT_TRUE(Press("btnMoreGames"));
    EXPECT_EQ(Browser::lastOpened(), Browser::publisherPageUrl);
    std::ifstream in(AnalyticsSink::getInstance().filePath());
    // Reads the whole file into one string. The extra parentheses around the first iterator keep
    // the line from being parsed as a function declaration.
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("more_games"), std::string::npos);
}

TEST_F(MenuControllerTest, PointerHintBobsAndFadesFromWhereItRests) {
    Image& p = *m().imagePointer;
    // The resting height is taken before the first hint, as everything at the end is measured
    // against it.
    const float base = p.rectTransform()->anchoredPosition().y;
    m().ShowImagePointer();
    RunSeconds(0.3);
    EXPECT_GT(p.rectTransform()->anchoredPosition().y, base + 1) << "it bobs up";
    // Starts the hint again while the hand is off its resting place. If the second run took the
    // current height as its base, the hand would end too high.
    m().ShowImagePointer();  // pressed again half-way up
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(p.color.a, 1) << "opaque for two seconds";
    // Three seconds after the second press in all: by now the hand must be back at its height,
    // fully faded and at its normal scale.
    RunSeconds(2.0);
    EXPECT_NEAR(p.rectTransform()->anchoredPosition().y, base, 0.01f) << "no drift from the second press";
    EXPECT_NEAR(p.color.a, 0, 0.01f);
    EXPECT_NEAR(p.transform().localScale.x, 1, 0.001f);
}

TEST_F(MenuControllerTest, AvatarFollowsTheAvatarEvent) {
    GenericDictionary bag;
    // The event carries the avatar's number under the key "id", and the sprite path is expected to
    // contain that number.
    bag.Add("id", 5);
    NotificationCenter::getInstance().Notify(NotificationCenter::AVATAR_USE, bag);
    EXPECT_NE(m().imageProfile->sprite.find("avatars/5"), std::string::npos) << m().imageProfile->sprite;
    GenericDictionary unknown;
    unknown.Add("id", 999);
    NotificationCenter::getInstance().Notify(NotificationCenter::AVATAR_USE, unknown);
    EXPECT_NE(m().imageProfile->sprite.find("avatars/5"), std::string::npos) << "no such avatar: kept";
}

// The store tab opens the store itself, on its first tab every time; the
// settings open the profile itself.
TEST_F(MenuControllerTest, StoreAndSettingsOpenTheirScreensTheStoreOnItsFirstTab) {
    ASSERT_TRUE(Press("tabShop"));
    RunFrame();
    ASSERT_TRUE(Shown(m().panelShop));
    // Looking for the component tells the store itself from any other panel that might sit in this
    // slot.
    StoreLayerManager* store = m().panelShop->GetComponent<StoreLayerManager>();
    ASSERT_TRUE(store) << "the tab opened " << m().panelShop->name << ", not the store";
    EXPECT_EQ(store->currentType, DressType::BALL);
    EXPECT_TRUE(Shown(store->nodeShopBall));
    // The count comes first because the index operator of a map would insert an empty entry for a
    // missing tab.
    GameObject* machine = store->tabs.count(DressType::MACHINE) ? store->tabs[DressType::MACHINE]->gameObject() : nullptr;
    ASSERT_TRUE(machine);
    // Leaves the first tab on purpose, so that finding BALL after reopening proves a reset and not
    // merely the starting value.
    ASSERT_TRUE(UITest::Click(machine));
    RunFrame();
    EXPECT_EQ(store->currentType, DressType::MACHINE);
    ASSERT_TRUE(Press("back"));
    RunFrame();
    EXPECT_FALSE(Shown(m().panelShop));
    ASSERT_TRUE(Press("tabShop"));
    RunFrame();
    // Looked up anew after reopening instead of relying on the earlier pointer.
    store = m().panelShop->GetComponent<StoreLayerManager>();
    EXPECT_EQ(store->currentType, DressType::BALL) << "reopened on its first tab";
    EXPECT_TRUE(Shown(store->nodeShopBall));
    EXPECT_FALSE(Shown(store->nodeShopPole));
    ASSERT_TRUE(Press("back"));
    RunFrame();

    ASSERT_TRUE(Press("btnConfig"));
    RunFrame();
    ASSERT_TRUE(Shown(m().panelSettings));
    EXPECT_TRUE(m().panelSettings->GetComponent<PanelSettings>()) << "the profile itself, not a card leading to it";
    EXPECT_TRUE(Press("btnRate")) << "rating the game stays with the settings";
}

// A forced update panel stays until the player updates; a closable one
// leaves on back and reports its close.
TEST_F(MenuControllerTest, BackKeyLeavesAForcedUpdatePanelAndClosesAClosableOneWithItsReport) {
    PanelUpdate* p = m().panelUpdate->GetComponent<PanelUpdate>();
    ASSERT_TRUE(p);
    // The panel is opened first and then put into its forced form, after which the back key must
    // leave it alone.
    m().touchUpdate();
    p->SetForced();
    RunFrame();
    BackKey();
    RunFrames(2);
    EXPECT_TRUE(Shown(m().panelUpdate)) << "a forced update is not skipped";
    EXPECT_TRUE(Reports("update").empty());

    // Nothing but the close button changes between the two presses, so its presence is what
    // decides whether the back key may close the panel.
    p->buttonClose->SetActive(true);  // the next one may be closed
    BackKey();
    RunFrames(2);
    EXPECT_FALSE(Shown(m().panelUpdate));
    const auto r = Reports("update");
    // Exactly one entry: the refused press before must not have left a report, and the accepted
    // one must leave just one.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["values"]["name"], "close");
}

// The locked panel's hand points down at its own way to the level, not at
// a control behind the panel.
TEST_F(MenuControllerTest, LockedPanelHandPointsAtItsGoToLevelButton) {
    // One single mode and one mini game, as the two reach the locked panel through different
    // calls.
    for (int mode : {9902, 9806}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(MenuController::isModeLocked(mode));
        if (mode == 9902) MenuController::StartSingleMode(mode);
        else MenuController::StartMiniGame(mode);
        RunFrame();
        ASSERT_TRUE(Shown(m().panelLocked));
        Image& hand = *m().imagePointer;
        GameObject* go = m().panelLocked->FindInDescendants("buttonGoto");
        ASSERT_TRUE(go);
        EXPECT_TRUE(hand.gameObject()->activeInHierarchy());
        EXPECT_FLOAT_EQ(hand.color.a, 1);
        const Rect h = hand.rectTransform()->screenRect();
        const Rect b = go->GetComponent<RectTransform>()->screenRect();
        // Screen y grows upwards: the tip is the hand's lower edge.
        const float tipX = h.x + h.width / 2, tipY = h.y;
        EXPECT_GT(tipX, b.x);
        EXPECT_LT(tipX, b.x + b.width);
        // The tip has to lie in the upper half of the button. For a button from y = 100 with
        // height 40 that means above 120 and at most 140, while the hand's upper edge has to be
        // higher than 140.
        EXPECT_LE(tipY, b.y + b.height) << "the tip reaches the button";
        EXPECT_GT(tipY, b.y + b.height / 2) << "and stops on its upper half";
        EXPECT_GT(h.y + h.height, b.y + b.height) << "the hand stands above the button";
        // Closed so that the second mode has to bring up the panel and place the hand by itself.
        m().CloseLocked();
        RunFrame();
    }
}

}  // namespace
}  // namespace swish
