// The home's mode buttons and panels: the lock rule against the shipped
// stage limits, the once-per-server-day rule of the server-bound mini games
// with its count-down, the locked and update panels.
#include <gtest/gtest.h>

#include <memory>

#include <string>

#include "config/BSKGameConfig.h"
#include "content/HomeModeButtons.h"
#include "data/DBController.h"
#include "data/DataBestScore.h"
#include "data/DataLevels.h"
#include "data/DataMiniGame.h"
#include "data/DataPlayer.h"
#include "menus/ButtonHome.h"
#include "menus/ButtonMiniGame.h"
#include "menus/HomeEntry.h"
#include "menus/PanelLocked.h"
#include "menus/PanelUpdate.h"
#include "menus/UpdateNotice.h"
#include "online/OnlineFixture.h"
#include "online/ProfileController.h"
#include "online/TimeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {
namespace {

// Puts the mode buttons and panels on a bare canvas, without the home scene around them. Tests
// steer them through four inputs: the passed levels, the server clock, the user data from a
// scripted server and the local play records. What the buttons ask of the home lands in a HomeSpy,
// so a press can be checked without starting a mode.
class ModeEntry : public OnlineFixture {
protected:
    // The shipped catalogue: its stage limits are the ones players meet.
    EngineOptions MakeOptions() override { return EngineFixture::MakeOptions(); }

    void SetUp() override {
        OnlineFixture::SetUp();
        StartGame();
        // Parent for the buttons and panels built by the tests, made only after the game has
        // started.
        canvas = RectTransform::Create("Canvas", nullptr)->gameObject();
        canvas->AddComponent<Canvas>();
    }

    // Logged in with the user query answered by `user` (JSON object text).
    void Online(const std::string& user) {
        // The answers are set up before the wait below, which needs both the login and the user
        // query to go through. The server clock is not set here; tests do that with ServerTime.
        AnswerLogin(77, 5, kToken);
        const std::string body = "{\"ret\":0,\"user\":" + user + "}";
        // Captures the text by value, since the route is called after this statement and may be
        // called again once the function has returned.
        server->routes["/queryuser"] = [body](const ScriptedRequest&) { return ScriptedTransport::Json(body); };
        server->routes["/snapshot"] = [](const ScriptedRequest&) { return ScriptedTransport::Json("{\"ret\":0}"); };
        ASSERT_TRUE(RunUntil([] { return ProfileController::instance->isUserInited(); }, 1200));
    }
    // Dereferences the parsed value directly, so the text must be a valid date and time in the
    // full form.
    static void ServerTime(const std::string& t) { TimeManager::instance->SetServerTime(*DateTime::ParseExact(t)); }
    static void PassLevels(int n) {
        // Goes on from the number of levels already passed, so repeated calls only add what is
        // missing: after PassLevels(2), PassLevels(3) passes level 3 alone, and a smaller or equal
        // n does nothing. This counts on levels being passed in order without gaps.
        for (int l = static_cast<int>(DataLevels::getInstance().items.size()) + 1; l <= n; ++l)
            ASSERT_TRUE(DataLevels::getInstance().Pass(l, 100, 2));
    }
    // A local play of the mini game started at server time `start`.
    static void LocalPlay(MiniGameMode mode, const std::string& start) {
        // The record is added first and its start time then overwritten, which lets a test put the
        // play at any moment.
        int64_t id = DataMiniGame::getInstance().Add(static_cast<int>(mode), 0);
        ASSERT_GT(id, 0);
        ASSERT_TRUE(DBController::Exec("UPDATE t_mini_game SET start_time = ? WHERE id = ?", {start, id}));
    }
    // For tests that need only the status; the record number handed back is dropped.
    static MiniGameCouldStatus Status(MiniGameMode mode) {
        int64_t rec = 0;
        return ButtonMiniGame::checkCouldStatus(mode, rec);
    }
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
    static bool Shown(const Ref<Text>& t) { return t && t->gameObject()->activeInHierarchy(); }

    // What the buttons asked of the home.
    struct HomeSpy : HomeEntryHost {
        // -1 means that the locked panel was never asked for.
        int singleStarts = 0, lockedPanel = -1, pointers = 0;
        // DUNK serves as the "nothing started" mark, so a test using it has to start some other
        // mini game.
        MiniGameMode miniGame = MiniGameMode::DUNK;
        void StartSingleMode(SingleMode) override { ++singleStarts; }
        void StartMiniGame(MiniGameMode m) override { miniGame = m; }
        void ShowLockedPanel(int level) override { lockedPanel = level; }
        void ShowImagePointer() override { ++pointers; }
    };
    // The test and HomeEntry share the same spy, so the test can read what the buttons reported.
    // Each call begins with fresh counts.
    static std::shared_ptr<HomeSpy> BindHome() {
        auto spy = std::make_shared<HomeSpy>();
        HomeEntry::Bind(spy);
        return spy;
    }

    GameObject* canvas = nullptr;
};

TEST_F(ModeEntry, ArcadeUnlocksAtItsStageLimitOfThreePassedLevels) {
    ASSERT_EQ(BSKGameConfig::getStageLimit(9901), 3);
    auto b = HomeModeButtons::MakeSingleModeButton(canvas, {}, SingleMode::ARCADE);
    auto home = BindHome();
    int& started = home->singleStarts;
    int& lockedPanel = home->lockedPanel;
    RunFrame();
    EXPECT_EQ(b.button->textLock->text, "Pass Level 3");
    EXPECT_EQ(b.button->textLock->color.a, 1) << "the condition reads without a touch";
    // The steps add up, since PassLevels only fills in what is missing. The two on either side of
    // the limit matter most: locked at 2, open at 3.
    for (int passed : {0, 2, 3, 4}) {
        SCOPED_TRACE(passed);
        PassLevels(passed);
        RunFrame();
        const bool locked = passed < 3;
        EXPECT_EQ(b.button->isLocked, locked);
        EXPECT_EQ(Shown(b.button->nodeLock), locked);
        // The button, its cover and the home's own rule must agree at each step.
        EXPECT_EQ(HomeEntry::isModeLocked(9901), locked);
    }
    // The lock cover's touch shows the panel with the same number.
    b.button->ShowLockHint();
    // The hint still names level 3 although four levels are passed by now, so the number comes
    // from the mode's limit and not from the progress.
    EXPECT_EQ(lockedPanel, 3);
    b.press->Click();
    EXPECT_EQ(started, 1);
}

TEST_F(ModeEntry, SingleModeButtonShowsTheBestScoreOfItsMode) {
    // The score is stored before the button is made, under 9902, the number that goes with
    // SingleMode::TIME.
    ASSERT_TRUE(DataBestScore::getInstance().Update(9902, 4321));
    auto b = HomeModeButtons::MakeSingleModeButton(canvas, {}, SingleMode::TIME);
    RunFrame();
    EXPECT_EQ(b.button->textHighScore->text, "4321");
    EXPECT_TRUE(LogContains("ButtonHome.RefreshStars TIME"));
}

TEST_F(ModeEntry, StatusTable) {
    // Without server time or user data: NET, whatever the records say.
    EXPECT_EQ(Status(MiniGameMode::DROP), MiniGameCouldStatus::NET);
    ServerTime("2026-03-01 12:00:00");
    EXPECT_EQ(Status(MiniGameMode::PINBALL), MiniGameCouldStatus::NET) << "clock alone is not enough";

    Online("{\"mini_time_drop\":\"2026-03-01 08:00:00\",\"mini_time_pinball\":\"2026-02-28 08:00:00\"}");
    // Set again after the login, so the table is checked at a known time.
    ServerTime("2026-03-01 12:00:00");
    struct Case {
        MiniGameMode mode;
        MiniGameCouldStatus want;
    };
    // At noon on 1 March a play at 08:00 that day asks for an ad, and one on 28 February is free
    // again. ROULETTE is free even though the answer held no play time for it, unlike DROP, which
    // the next test shows as QUERY. DUNK and SCRATCH are not offered.
    const Case cases[] = {
        {MiniGameMode::DROP, MiniGameCouldStatus::AD},       // the server's play time is today
        {MiniGameMode::PINBALL, MiniGameCouldStatus::OK},    // yesterday
        {MiniGameMode::ROULETTE, MiniGameCouldStatus::OK},
        {MiniGameMode::DUNK, MiniGameCouldStatus::NOT_OPEN},
        {MiniGameMode::SCRATCH, MiniGameCouldStatus::NOT_OPEN},
    };
    for (const Case& c : cases) EXPECT_EQ(Status(c.mode), c.want) << static_cast<int>(c.mode);

    // A local record of today counts as a play, and names itself.
    LocalPlay(MiniGameMode::PINBALL, "2026-03-01 09:30:00");
    int64_t rec = -1;
    EXPECT_EQ(ButtonMiniGame::checkCouldStatus(MiniGameMode::PINBALL, rec), MiniGameCouldStatus::AD);
    EXPECT_GT(rec, 0);
    // AD does not count as "could": the short question is answered yes only when no ad is needed.
    EXPECT_FALSE(ButtonMiniGame::ifCould(MiniGameMode::PINBALL));
    EXPECT_TRUE(LogContains("ButtonMiniGame.ifCould PINBALL AD"));

    // The next server day both are free again.
    ServerTime("2026-03-02 00:00:05");
    EXPECT_EQ(ButtonMiniGame::checkCouldStatus(MiniGameMode::PINBALL, rec), MiniGameCouldStatus::OK);
    // The variable still held the record number from the earlier call, so the check itself has to
    // reset it when no play counts.
    EXPECT_EQ(rec, -1);
    EXPECT_EQ(Status(MiniGameMode::DROP), MiniGameCouldStatus::OK);
}

TEST_F(ModeEntry, APlayTimeTheServerNeverSentIsQuery) {
    Online("{}");  // no mini_time_*: the largest date-time stands
    ServerTime("2026-03-01 12:00:00");
    // Clock and user data are both there, so this is not NET; what is lacking is the play time
    // itself.
    EXPECT_EQ(Status(MiniGameMode::DROP), MiniGameCouldStatus::QUERY);
}

TEST_F(ModeEntry, SameDayNeedsTheDayOfMonthAndADayAtMost) {
    const DateTime now = *DateTime::ParseExact("2026-03-15 10:00:00");
    struct Case {
        const char* t;
        bool same;
    };
    // The second row has the right day number but lies 28 days back, and the third lies within 24
    // hours but has another day number, so neither condition is enough alone. The last row is
    // later than now and still counts as the same day.
    const Case cases[] = {
        {"2026-03-15 00:00:00", true},
        {"2026-02-15 10:00:00", false},  // a month earlier, same day of the month
        {"2026-03-14 11:00:00", false},  // 23 hours earlier, previous calendar day
        {"2026-03-15 23:59:59", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ButtonMiniGame::isSameServerDay(*DateTime::ParseExact(c.t), now), c.same) << c.t;
}

TEST_F(ModeEntry, CountDownNeedsBothTheClockAndTheUserData) {
    // Unset, the clock reads 1970: a play stamped then must not count.
    LocalPlay(MiniGameMode::DUNK, "1970-01-01 00:00:00");
    EXPECT_EQ(ButtonMiniGame::getCdTime(MiniGameMode::DUNK).TotalSeconds(), 0);
    Online("{}");
    // Makes sure the login did not set the clock, or the next check would test something else.
    ASSERT_FALSE(TimeManager::instance->isDateTimeInited());
    EXPECT_EQ(ButtonMiniGame::getCdTime(MiniGameMode::DUNK).TotalSeconds(), 0) << "user data without the clock";
}

TEST_F(ModeEntry, CountDownWithTheClockButNoUserData) {
    // With user data this play would leave ten minutes to count down until midnight, so the zero
    // below comes from the missing data alone.
    LocalPlay(MiniGameMode::DUNK, "2026-03-01 23:00:00");
    ServerTime("2026-03-01 23:50:00");
    EXPECT_EQ(ButtonMiniGame::getCdTime(MiniGameMode::DUNK).TotalSeconds(), 0);
}

TEST_F(ModeEntry, ADunkPlayedAt2350CountsDownTenMinutesOnItsButton) {
    // Passes the required levels, so the lock does not cover the count-down.
    PassLevels(BSKGameConfig::getStageLimit(9904));
    Online("{\"mini_time_dunk\":\"2026-03-01 23:50:00\"}");
    ServerTime("2026-03-01 23:50:00");
    auto b = HomeModeButtons::MakeMiniGameButton(canvas, {}, MiniGameMode::DUNK);
    RunFrame();
    // The count-down runs to the next server midnight: from 23:50:00 that is 600 seconds.
    EXPECT_EQ(ButtonMiniGame::FormatCd(ButtonMiniGame::getCdTime(MiniGameMode::DUNK)), "00:10:00");
    EXPECT_FALSE(b.button->isLocked);
    EXPECT_TRUE(Shown(b.button->nodeNext));
    EXPECT_EQ(b.button->cdText->text, "00:10:00");
    EXPECT_FALSE(Shown(b.button->textPlay));
    EXPECT_FALSE(Shown(b.button->textSoon));
    // After midnight the count-down goes; a mini game not offered says so.
    ServerTime("2026-03-02 00:00:01");
    // Slightly longer than the button's one-second refresh, so the new time has reached the
    // labels.
    RunSeconds(1.1);
    EXPECT_FALSE(Shown(b.button->nodeNext));
    EXPECT_TRUE(Shown(b.button->textSoon));
    EXPECT_FALSE(Shown(b.button->textPlay));
}

TEST_F(ModeEntry, DropButtonShowsEachState) {
    const int limit = BSKGameConfig::getStageLimit(9805);
    // One level short of the limit, to begin on the locked side of it.
    PassLevels(limit - 1);
    auto b = HomeModeButtons::MakeMiniGameButton(canvas, {}, MiniGameMode::DROP);
    auto home = BindHome();
    MiniGameMode& startedMode = home->miniGame;
    int& lockedPanel = home->lockedPanel;
    int& pointer = home->pointers;
    RunFrame();
    ButtonMiniGame* m = b.button;
    // Locked, one level short: a press hints instead of starting.
    EXPECT_TRUE(m->isLocked);
    EXPECT_TRUE(Shown(m->nodeLock));
    EXPECT_EQ(m->textLock->text, "Pass Level " + std::to_string(limit));
    m->OnClick();
    EXPECT_EQ(lockedPanel, limit);
    EXPECT_EQ(pointer, 1);
    // Still the spy's starting value, so no mini game was started by the press.
    EXPECT_EQ(startedMode, MiniGameMode::DUNK);
    RunSeconds(1.5);
    EXPECT_EQ(m->textLock->color.a, 1) << "the condition reads without a touch";
    EXPECT_TRUE(Shown(m->textLock)) << "the refresh does not cut it";

    PassLevels(limit);
    RunSeconds(1.1);  // the one-second refresh
    EXPECT_FALSE(m->isLocked);
    // Unlocked, but with neither clock nor user data: the button shows the net mark instead of
    // offering a game.
    EXPECT_TRUE(Shown(m->netIcon));
    EXPECT_FALSE(Shown(m->textPlay));

    // The last play is more than a week back, so once the clock is set the game is free.
    Online("{\"mini_time_drop\":\"2026-02-20 08:00:00\"}");
    ServerTime("2026-03-01 12:00:00");
    RunSeconds(1.1);
    EXPECT_TRUE(Shown(m->textPlay));
    EXPECT_FALSE(Shown(m->netIcon));
    EXPECT_FALSE(Shown(m->adNode));
    m->OnClick();
    EXPECT_EQ(startedMode, MiniGameMode::DROP);

    // Played today on this device: play with an ad, no count-down.
    LocalPlay(MiniGameMode::DROP, "2026-03-01 10:00:00");
    RunSeconds(1.1);
    EXPECT_TRUE(Shown(m->adNode));
    EXPECT_TRUE(Shown(m->textPlayAd));
    EXPECT_FALSE(Shown(m->textPlay));
    EXPECT_FALSE(Shown(m->nodeNext));

    // The next server day: free again.
    ServerTime("2026-03-02 00:00:01");
    RunSeconds(1.1);
    EXPECT_TRUE(Shown(m->textPlay));
    EXPECT_FALSE(Shown(m->adNode));
}

TEST_F(ModeEntry, QueryShowsTheNetMarkInGreen) {
    PassLevels(BSKGameConfig::getStageLimit(9806));
    // User data without a play time, together with a set clock, gives the QUERY state.
    Online("{}");
    ServerTime("2026-03-01 12:00:00");
    auto b = HomeModeButtons::MakeMiniGameButton(canvas, {}, MiniGameMode::PINBALL);
    RunFrame();
    ASSERT_TRUE(Shown(b.button->netIcon));
    const Color c = b.button->netIcon->GetComponent<Image>()->color;
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.g, 1);
}

TEST_F(ModeEntry, LockedPanelGoesToTheHighestOpenLevel) {
    SceneManager::Register("gameLevel", [] { GameObject::Create("levelProbe"); });
    PassLevels(2);
    auto p = HomeModeButtons::MakeLockedPanel(canvas);
    p.root->SetActive(true);
    // The number given here feeds only the hint text. The button goes to level 3, the first one
    // after the two passed, and not to level 5.
    p.panel->SetLevel(5);
    EXPECT_EQ(p.panel->textHint->text, "Pass Level 5 to Unlock");
    p.gotoButton->Click();
    RunFrame();
    EXPECT_EQ(ProfileController::lastPlayedLevel, 3);
    EXPECT_EQ(SceneManager::activeSceneName(), "gameLevel");
}

TEST_F(ModeEntry, UpdatePanelFromTheLoginAnswerAndItsForcedForm) {
    AnswerLogin(77, 5, kToken);
    // Replaces the plain login answer with one that names a version and sets the force mark.
    server->routes["/login"] = [](const ScriptedRequest&) {
        return ScriptedTransport::Json("{\"ret\":0,\"uid\":77,\"did\":5,\"lver\":\"9.2.0\",\"fu\":1}");
    };
    // The panel waits for the login answer, in the background.
    auto u = HomeModeButtons::MakeUpdatePanel(canvas);
    // The notice sits on the canvas, which stays active, while the panel it is to open is still
    // switched off.
    canvas->AddComponent<UpdateNotice>()->panel = u.root;
    RunFrame();
    EXPECT_FALSE(u.root->activeSelf());
    ASSERT_TRUE(RunUntil([] { return ProfileController::instance->isLoggedIn(); }, 1200));
    RunFrame();
    EXPECT_TRUE(u.root->activeSelf());
    // Asking again with the version already offered does not open the panel a second time.
    EXPECT_FALSE(PanelUpdate::ShowIfNeeded(u.root, "9.2.0")) << "same version: no panel";
    EXPECT_EQ(u.panel->text->text, "Version 9.2.0 is available!");
    EXPECT_TRUE(u.panel->isForced());
    EXPECT_FALSE(u.closeButton->gameObject()->activeInHierarchy());
    u.updateButton->Click();
    EXPECT_TRUE(LogContains("Browser.OpenURL"));
    EXPECT_TRUE(u.root->activeSelf()) << "left only through the store";

    // Not forced: the close button closes it.
    DataPlayer::getInstance().isForceUpdate = false;
    auto v = HomeModeButtons::MakeUpdatePanel(canvas);
    ASSERT_TRUE(PanelUpdate::ShowIfNeeded(v.root, "9.1.9"));
    EXPECT_TRUE(v.closeButton->gameObject()->activeInHierarchy());
    v.closeButton->Click();
    EXPECT_FALSE(v.root->activeSelf());
}

// Parts are compared as numbers, so 1.10 comes after 1.9 although it sorts before it as text.
// Missing parts count as zero, which makes 1.0 and 1.0.0 equal, and an equal version is not newer.
TEST(VersionOrder, ComparesDottedNumbers) {
    EXPECT_TRUE(PanelUpdate::IsNewer("1.10", "1.9"));
    EXPECT_TRUE(PanelUpdate::IsNewer("1.0.1", "1.0"));
    EXPECT_FALSE(PanelUpdate::IsNewer("1.0", "1.0.0"));
    EXPECT_FALSE(PanelUpdate::IsNewer("0.9", "1.0"));
}

}  // namespace
}  // namespace swish
