/*
 * Checks how scenes and templates are built, switched and torn down. A registered builder creates
 * objects while their hooks are held back; once it returns, the tree wakes as a whole. Load asks
 * for a switch at the end of the frame, LoadAsync reports completion through an op, and LoadNow
 * switches at once unless a hook calls it. A switch destroys the old scene's objects before the
 * new ones wake, and spares those marked with DontDestroyOnLoad. The tests start with scene.one
 * loaded and already past Start.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Probe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

using test::Events;
using test::Probe;
using V = std::vector<std::string>;

class SceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Events().clear();
        SceneManager::Register("scene.one", [] { GameObject::Create("one")->AddComponent<Probe>("one"); });
        SceneManager::Register("scene.two", [] { GameObject::Create("two")->AddComponent<Probe>("two"); });
        // A second name for the same builder. The active scene reports the name it was asked for,
        // so a load through the alias shows "SceneTwo".
        SceneManager::Alias("SceneTwo", "scene.two");
        ASSERT_TRUE(SceneManager::LoadNow("scene.one"));
        // Runs Start for one now, so that clearing the list afterwards leaves no setup hook to
        // turn up in a test.
        RunFrame();
        Events().clear();
    }
};

TEST_F(SceneTest, LoadSwitchesAtFrameEndAndUnloadsWithHooks) {
    auto* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Probe>("keeper");
    DontDestroyOnLoad(keeper);
    RunFrame();
    Events().clear();

    SceneManager::Load("SceneTwo");
    EXPECT_EQ(SceneManager::activeSceneName(), "scene.one") << "nothing changes before the frame ends";
    EXPECT_NE(GameObject::Find("one"), nullptr);
    RunFrame();
    EXPECT_EQ(SceneManager::activeSceneName(), "SceneTwo");
    EXPECT_EQ(GameObject::Find("one"), nullptr);
    EXPECT_NE(GameObject::Find("two"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    auto scenes = SceneManager::loadedScenes();
    // Kept objects sit in a scene of their own, listed after the active one.
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]->roots().front().get(), keeper);
    // The old scene is torn down before the new one wakes, and keeper adds nothing. two.Start is
    // absent because the switch comes at the end of the frame; it follows in the next one.
    EXPECT_EQ(Events(), (V{"one.OnDisable", "one.OnDestroy", "two.Awake", "two.OnEnable"}));
    RunFrame();
    EXPECT_EQ(Events().back(), "two.Start");

    // Reload by the active name builds a fresh copy.
    Ref<GameObject> before(GameObject::Find("two"));
    SceneManager::Load(SceneManager::activeSceneName());
    RunFrame();
    // The old copy is destroyed although the new one has the same name, so the Ref does not move
    // over to it.
    EXPECT_FALSE(before);
    EXPECT_NE(GameObject::Find("two"), nullptr);
}

TEST_F(SceneTest, AsyncLoadCompletesInALaterFrame) {
    auto* keeper = GameObject::Create("keeper")->AddComponent<Probe>("keeper");
    DontDestroyOnLoad(keeper->gameObject());
    RunFrame();
    auto op = SceneManager::LoadAsync("scene.two");
    EXPECT_FALSE(op->isDone);
    RunFrame();  // the frame that asked, seen from the test: completes here
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::activeSceneName(), "scene.two");
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "keeper.OnDisable"), 0);
    // One Update came before the request and one in the frame that performed the load.
    EXPECT_EQ(keeper->updates, 2) << "a kept object runs on through the load";

    // Asked inside a frame: not done at the end of that frame.
    std::shared_ptr<SceneManager::AsyncOp> inner;
    auto* p = GameObject::Create("asker")->AddComponent<Probe>("asker");
    RunFrame();
    p->onUpdate = [&] {
        // The hook runs again in the next frame; without this check it would ask for a second load
        // and replace the op under test.
        if (!inner) inner = SceneManager::LoadAsync("scene.one");
    };
    RunFrame();
    ASSERT_TRUE(inner);
    EXPECT_FALSE(inner->isDone);
    EXPECT_EQ(SceneManager::activeSceneName(), "scene.two");
    RunFrame();
    EXPECT_TRUE(inner->isDone);
    EXPECT_EQ(SceneManager::activeSceneName(), "scene.one");
}

TEST_F(SceneTest, LoadNowFromAHookWaitsForTheFrameEnd) {
    // The hook's own object would be freed under it by an immediate switch.
    auto* p = GameObject::Create("host")->AddComponent<Probe>("host");
    // SetActive(false) below runs this hook outside a frame, yet LoadNow still puts the switch
    // off.
    p->onDisable = [] { SceneManager::LoadNow("scene.two"); };
    p->gameObject()->SetActive(false);
    EXPECT_EQ(SceneManager::activeSceneName(), "scene.one");
    RunFrame();
    EXPECT_EQ(SceneManager::activeSceneName(), "scene.two");
}

TEST_F(SceneTest, UnknownSceneIsReportedAndIgnored) {
    SceneManager::Load("nowhere");
    auto op = SceneManager::LoadAsync("nowhere");
    RunFrame();
    // The op for an unknown scene also becomes done, so code that waits on it does not hang.
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::activeSceneName(), "scene.one");
    EXPECT_TRUE(LogContains("SceneManager.Load unknown scene nowhere"));
}

TEST_F(SceneTest, TemplateCopyIsNamedAndWakesWhole) {
    bool partsThereOnAwake = false;
    Templates::Register("ball", [&](GameObject* parent) {
        auto* g = GameObject::Create("built", parent);
        auto* p = g->AddComponent<Probe>("ball");
        // Hooks wait until the factory returns. By then the name "built" has been replaced by the
        // template's name, and shadow, created after this line, is in place.
        p->onAwake = [g, &partsThereOnAwake] {
            partsThereOnAwake = g->name == "ball" && g->FindChild("shadow") != nullptr;
        };
        GameObject::Create("shadow", g)->AddComponent<Probe>("shadow");
        return g;
    });
    auto* tray = GameObject::Create("tray");
    GameObject* a = Templates::Instantiate("ball", tray);
    GameObject* b = Templates::Instantiate("ball", tray);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name, "ball");
    EXPECT_EQ(a->parent(), tray);
    EXPECT_EQ(tray->childCount(), 2);
    EXPECT_TRUE(partsThereOnAwake);
    // Each Instantiate wakes its copy completely, parent first, before it returns, so both
    // sequences are here without a frame.
    EXPECT_EQ(Events(), (V{"ball.Awake", "ball.OnEnable", "shadow.Awake", "shadow.OnEnable", "ball.Awake",
                           "ball.OnEnable", "shadow.Awake", "shadow.OnEnable"}));
    EXPECT_EQ(Templates::Instantiate("nothing"), nullptr);
    EXPECT_TRUE(LogContains("Templates.Instantiate unknown template nothing"));
}

// An error thrown while a scene or a template copy wakes reaches the caller
// (the command line reports it) and leaves the engine able to build again.
TEST_F(SceneTest, ErrorInAwakeOrBuilderReachesTheCaller) {
    SceneManager::Register("scene.badAwake", [] {
        GameObject::Create("fine")->AddComponent<Probe>("fine");
        auto* p = GameObject::Create("bad")->AddComponent<Probe>("bad");
        // The callback can still be set after AddComponent because Awake is held back until the
        // builder returns.
        p->onAwake = [] { throw std::runtime_error("bad data"); };
    });
    SceneManager::Register("scene.badBuilder", [] {
        GameObject::Create("half")->AddComponent<Probe>("half");
        throw std::runtime_error("no layout");
    });
    Templates::Register("badCopy", [](GameObject* parent) {
        auto* g = GameObject::Create("copy", parent);
        g->AddComponent<Probe>("copy")->onAwake = [] { throw std::runtime_error("copy"); };
        return g;
    });
    Templates::Register("badFactory", [](GameObject* parent) -> GameObject* {
        GameObject::Create("part", parent)->AddComponent<Probe>("part");
        throw std::runtime_error("factory");
    });

    EXPECT_THROW(SceneManager::LoadNow("scene.badAwake"), std::runtime_error);
    // The old scene is already gone when the error appears. fine was built earlier and wakes
    // normally; bad has logged its Awake but gets no OnEnable.
    EXPECT_EQ(Events(), (V{"one.OnDisable", "one.OnDestroy", "fine.Awake", "fine.OnEnable", "bad.Awake"}));
    Events().clear();
    EXPECT_THROW(SceneManager::LoadNow("scene.badBuilder"), std::runtime_error);
    // bad was never enabled, so it gets OnDestroy without OnDisable. half never woke and leaves no
    // entry.
    EXPECT_EQ(Events(), (V{"fine.OnDisable", "fine.OnDestroy", "bad.OnDestroy"})) << "the half-built scene never wakes";
    Events().clear();
    SceneManager::Load("scene.badAwake");
    // Load only makes the request, so the error comes out of the frame that performs the switch.
    EXPECT_THROW(RunFrame(), std::runtime_error);
    EXPECT_THROW(Templates::Instantiate("badCopy"), std::runtime_error);
    EXPECT_THROW(Templates::Instantiate("badFactory"), std::runtime_error);
    Events().clear();

    // Nothing is left waiting for the end of a build.
    ASSERT_TRUE(SceneManager::LoadNow("scene.two"));
    EXPECT_EQ(Events().back(), "two.OnEnable");
    // Outside a build an object wakes inside AddComponent. If the failed builds had left hooks
    // held back, the entry checked next would be missing.
    GameObject::Create("later")->AddComponent<Probe>("later");
    EXPECT_EQ(Events().back(), "later.OnEnable");
    RunFrame();
    EXPECT_EQ(Events().back(), "later.Start");
}

}  // namespace
}  // namespace swish
