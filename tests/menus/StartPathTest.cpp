// The start path: the first scene asked for goes through the start scene,
// which makes the process-wide objects once and loads the scene when the
// catalogue (and with it the records) has loaded.
#include <gtest/gtest.h>

#include "content/ShootingContent.h"
#include "content/StartSceneBuilder.h"
#include "data/DBController.h"
#include "data/DataPlayer.h"
#include "menus/Global.h"
#include "menus/SoundController.h"
#include "menus/StartScreen.h"
#include "menus/UIController.h"
#include "online/ProfileController.h"
#include "online/TimeManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Text.h"
#include "shooting/EffectController.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

// Three tests load a registered scene called "probe", whose builder writes into Probe's static
// fields how often it really ran and what DataPlayer returned at that moment. Static fields
// outlive a single test, so SetUp puts them back before it registers the scene. Each test asks for
// the scene, runs frames until builds rises above zero, and then checks the recorded values or the
// objects left behind.
struct Probe {
    static inline int builds = 0;
    static inline int64_t coins = -1;
    static inline int best = -1;
};

class StartPath : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ShootingContent::Register();
        Probe::builds = 0;
        // -1 stands for "not recorded", so the expected best score of 0 cannot be met by a builder
        // that never ran.
        Probe::coins = -1;
        Probe::best = -1;
        SceneManager::Register("probe", [] {
            // True means the start scene was built in place of this one, so the builder leaves
            // uncounted. The later load gets false and goes on to record.
            if (StartSceneBuilder::BuildIfFirst("probe")) return;
            ++Probe::builds;
            Probe::coins = DataPlayer::getInstance().NumCoin();
            Probe::best = DataPlayer::getInstance().getBestArcade();
        });
    }
    static int Count(const char* name) {
        int n = 0;
        // The search goes by tag, so an object with another tag would count as 0 here.
        for (auto* o : GameObject::FindGameObjectsWithTag("Untagged"))
            if (o->name == name) ++n;
        return n;
    }
};

TEST_F(StartPath, RequestedSceneLoadsOnlyAfterTheRecordsAreLoaded) {
    ASSERT_TRUE(SceneManager::LoadNow("probe"));
    EXPECT_EQ(Probe::builds, 0);  // the start scene came first
    auto* screen = GameObject::Find("CanvasStart")->GetComponent<StartScreen>();
    ASSERT_TRUE(screen);
    RunFrame();
    EXPECT_EQ(screen->text->text, "Loading ...");
    ASSERT_TRUE(RunUntil([] { return Probe::builds > 0; }, 300));
    EXPECT_EQ(Probe::coins, 100);
    EXPECT_EQ(Probe::best, 0);
    EXPECT_EQ(SceneManager::activeSceneName(), "probe");
}

TEST_F(StartPath, PollsOnRealTimeWhilePaused) {
    ASSERT_TRUE(SceneManager::LoadNow("probe"));
    // Scaled time now stands still, so a wait counted in it would run into the limit of 300.
    Time::SetTimeScale(0);
    ASSERT_TRUE(RunUntil([] { return Probe::builds > 0; }, 300));
}

TEST_F(StartPath, ProcessWideObjectsAreMadeOnce) {
    ASSERT_TRUE(SceneManager::LoadNow("probe"));
    ASSERT_TRUE(RunUntil([] { return Probe::builds > 0; }, 300));
    // Goes through the start scene a second time with its objects already alive; a second copy
    // would raise Count to 2.
    SceneManager::Load(StartSceneBuilder::kSceneName);
    RunFrames(3);
    ASSERT_TRUE(RunUntil([] { return SceneManager::activeSceneName() == ShootingContent::kTestScene; }, 300));
    RunFrames(3);
    for (const char* name : {"Global", "UIController", "SoundController", "EffectController", "ProfileController",
                             "DBController", "TimeManager", "BookingController"})
        EXPECT_EQ(Count(name), 1) << name;
    EXPECT_TRUE(DBController::instance);
    EXPECT_TRUE(TimeManager::instance);
    EXPECT_TRUE(ProfileController::instance);
    EXPECT_TRUE(Global::instance);
    EXPECT_TRUE(UIController::instance);
    EXPECT_TRUE(SoundController::instance);
    EXPECT_TRUE(EffectController::instance);
}

}  // namespace
}  // namespace swish
