// The start path: the first scene asked for goes through the start scene,
// which makes the process-wide objects once and loads the scene when the
// catalogue (and with it the records) has loaded.
#include <gtest/gtest.h>

#include <cmath>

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
#include "platform/engine/Device.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "shooting/EffectController.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

// Holds what the probe scene's builder saw when it last ran. The -1 values cannot be mistaken for
// loaded records, as the first test expects 100 coins and a best of 0.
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
        // Static members outlive a test, so they are set back here. A count left by an earlier
        // test would end the next wait for builds > 0 at once.
        Probe::builds = 0;
        Probe::coins = -1;
        Probe::best = -1;
        SceneManager::Register("probe", [] {
            // On the first request BuildIfFirst returns true and this builder stops before it
            // counts or reads anything. When "probe" is loaded again it returns false, and only
            // then are the records read.
            if (StartSceneBuilder::BuildIfFirst("probe")) return;
            ++Probe::builds;
            Probe::coins = DataPlayer::getInstance().NumCoin();
            Probe::best = DataPlayer::getInstance().getBestArcade();
        });
    }
    // Looks only through objects tagged "Untagged", so an object given another tag would not be
    // counted here.
    static int Count(const char* name) {
        int n = 0;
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

// The first screen a player sees wears the home's look: an opaque backdrop
// over the whole screen in the home's colour, the logo, a status line that
// reads well on it.
TEST_F(StartPath, TheStartScreenLooksLikeTheHome) {
    Device::SetScreenSize(1080, 2340);
    ASSERT_TRUE(SceneManager::LoadNow("probe"));
    RunFrame();
    GameObject* canvas = GameObject::Find("CanvasStart");
    ASSERT_TRUE(canvas);
    GameObject* back = canvas->FindInDescendants("backdrop");
    ASSERT_TRUE(back) << "a flat clear colour is not the game's look";
    auto* img = back->GetComponent<Image>();
    const Rect r = img->rectTransform()->screenRect();
    // Half a pixel of slack on each edge absorbs rounding in the layout: on this 1080 by 2340
    // screen a width of 1079.5 still passes.
    EXPECT_LE(r.x, 0.5f);
    EXPECT_LE(r.y, 0.5f);
    EXPECT_GE(r.width, 1079.5f);
    EXPECT_GE(r.height, 2339.5f);
    EXPECT_EQ(img->drawColor().a, 1);
    EXPECT_LT(img->color.r + img->color.g + img->color.b, 0.6f) << "dark, as the home's bars";
    GameObject* logo = canvas->FindInDescendants("logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->GetComponent<Text>()->text, "SWISH");
    auto* status = GameObject::Find("CanvasStart")->GetComponent<StartScreen>()->text.get();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->text, "Loading ...");
    // Relative luminance as WCAG defines it: each channel is made linear, then weighted. Black
    // gives 0 and white gives 1.
    auto lum = [](Color c) {
        auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    // The WCAG contrast ratio, with 4.5 as its minimum for normal text. White on black would give
    // 1.05 / 0.05 = 21. The text is on top of the fraction, so dark text on a darker backdrop
    // fails too.
    EXPECT_GE((lum(status->color) + 0.05f) / (lum(img->color) + 0.05f), 4.5f);
}

TEST_F(StartPath, PollsOnRealTimeWhilePaused) {
    ASSERT_TRUE(SceneManager::LoadNow("probe"));
    // With the time scale at 0 scaled time stands still, so a wait counted in it would never end
    // and the probe would never be built.
    Time::SetTimeScale(0);
    ASSERT_TRUE(RunUntil([] { return Probe::builds > 0; }, 300));
}

TEST_F(StartPath, ProcessWideObjectsAreMadeOnce) {
    ASSERT_TRUE(SceneManager::LoadNow("probe"));
    ASSERT_TRUE(RunUntil([] { return Probe::builds > 0; }, 300));
    // Goes through the start scene a second time, now asked for by its own name. With no other
    // scene requested, the path has to end in kTestScene.
    SceneManager::Load(StartSceneBuilder::kSceneName);
    RunFrames(3);
    ASSERT_TRUE(RunUntil([] { return SceneManager::activeSceneName() == ShootingContent::kTestScene; }, 300));
    RunFrames(3);
    // A count of 2 would mean the second pass made the object again; 0 would mean it was lost in a
    // scene change.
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
