/*
 * Checks coroutine routines: on which frame each kind of wait resumes, and what ends a routine
 * early. StartRoutine runs a routine at once up to its first wait; after that the engine resumes
 * it during frames, as long as its object stays alive and active. The tests start a routine, run a
 * known number of frames and then look at flags, frame marks or log entries that its steps left
 * behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Probe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

using test::Events;
using test::Probe;
using V = std::vector<std::string>;

// A host whose routines record the frame on which each step ran.
struct Host : Component {
    std::vector<int> marks;
    void Mark() { marks.push_back(Time::frameCount()); }
};

class RoutineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Events().clear();
        // The host lives inside the engine, so it can be made only after the base SetUp, and each
        // test gets a new one.
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

// Each wait, with the frame (at 60 fps, started between frames 1 and 2) on
// which the routine goes on.
struct WaitCase {
    const char* name;
    // A factory rather than a ready awaiter, so that the wait is created inside the routine, at
    // its co_await.
    std::function<detail::WaitAwaiter()> wait;
    int resumeFrame;
};

TEST_F(RoutineTest, EachWaitResumesOnItsFrame) {
    bool flag = false;
    std::vector<WaitCase> cases = {
        {"next frame", [] { return WaitNextFrame(); }, 2},
        {"end of frame", [] { return WaitEndOfFrame(); }, 2},
        {"zero seconds", [] { return WaitSeconds(0); }, 2},
        {"0.5 s game time", [] { return WaitSeconds(0.5f); }, 31},
        {"0.5 s real time", [] { return WaitRealtime(0.5f); }, 31},
        {"until flag (set on frame 5)", [&] { return WaitUntil([&] { return flag; }); }, 5},
        {"external done", [&] { return WaitExternal([&] { return flag; }); }, 5},
    };
    // One frame runs first, so the starting mark is 1 and half a second, which is 30 frames, ends
    // on frame 31.
    RunFrame();
    for (auto& c : cases) {
        Host* h = GameObject::Create(c.name)->AddComponent<Host>();
        auto wait = c.wait;
        // The lambda captures nothing and takes its data as parameters. Those are copied into the
        // coroutine frame, while captures would belong to the temporary lambda, which is gone
        // before the routine resumes.
        h->StartRoutine([](Host* self, std::function<detail::WaitAwaiter()> w) -> Routine {
            self->Mark();
            co_await w();
            self->Mark();
        }(h, wait));
    }
    for (int f = 2; f <= 40; ++f) {
        // Set before frame 5 runs, so the two conditions see it within that frame.
        if (f == 5) flag = true;
        RunFrame();
    }
    for (auto& c : cases) {
        auto* h = GameObject::Find(c.name)->GetComponent<Host>();
        EXPECT_EQ(h->marks, (std::vector<int>{1, c.resumeFrame})) << c.name;
    }
}

TEST_F(RoutineTest, TimeScaleZeroStopsGameTimeWaitsButNotRealTime) {
    bool game = false, real = false;
    host->StartRoutine([](bool& done) -> Routine {
        co_await WaitSeconds(0.2f);
        done = true;
    }(game));
    host->StartRoutine([](bool& done) -> Routine {
        co_await WaitRealtime(0.2f);
        done = true;
    }(real));
    // Both routines are already inside their waits when the game clock stops.
    Time::SetTimeScale(0);
    RunSeconds(1.0);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
    Time::SetTimeScale(1);
    // The limit of 13 leaves one frame to spare.
    EXPECT_TRUE(RunUntil([&] { return game; }, 13));  // 0.2 s of game time is 12 frames
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate) {
    auto* p = host->gameObject()->AddComponent<Probe>("p");
    // This frame gets Start out of the way, so the cleared list holds only what the next frame
    // does.
    RunFrame();
    Events().clear();
    p->recordFrameHooks = true;
    host->StartRoutine([]() -> Routine {
        co_await WaitNextFrame();
        Events().push_back("frame");
        co_await WaitEndOfFrame();
        Events().push_back("end");
    }());
    RunFrame();
    std::erase(Events(), "p.FixedUpdate");
    // A next-frame wait resumes between Update and LateUpdate, an end-of-frame wait after both.
    EXPECT_EQ(Events(), (V{"p.Update", "frame", "p.LateUpdate", "end"}));
}

TEST_F(RoutineTest, RoutineAwaitsAnotherAndGoesOnWhenItEnds) {
    std::vector<std::string> steps;
    auto child = [](std::vector<std::string>& s) -> Routine {
        s.push_back("child start");
        co_await WaitSeconds(0.1f);
        s.push_back("child end");
    };
    host->StartRoutine([](Host* h, std::vector<std::string>& s, decltype(child) make) -> Routine {
        s.push_back("parent start");
        // The child runs up to its own first wait inside StartRoutine; co_await on the handle then
        // suspends the parent until the child is done.
        co_await h->StartRoutine(make(s));
        s.push_back("parent after child at " + std::to_string(Time::frameCount()));
        co_await h->StartRoutine([]() -> Routine { co_return; }());  // done at once: no wait
        s.push_back("parent end");
    }(host, steps, child));
    RunSeconds(0.5);
    // The child ends on frame 7 (0.1 s); the parent goes on in the same pass.
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start", "child end",
                                               "parent after child at 7", "parent end"}));
}

TEST_F(RoutineTest, DestroyDuringAWaitEndsTheRoutine) {
    struct Guard {
        bool* gone;
        ~Guard() { *gone = true; }
    };
    bool resumed = false, framesFreed = false;
    host->StartRoutine([](bool& r, bool& freed) -> Routine {
        // The guard lives in the coroutine frame. As the routine never reaches its end, the
        // destructor can run only when the engine destroys that frame.
        Guard g{&freed};
        co_await WaitSeconds(0.5f);
        r = true;
    }(resumed, framesFreed));
    RunFrames(5);
    Destroy(host->gameObject());
    // Well past the 0.5 s wait, so a routine that was still scheduled would have resumed by now.
    RunSeconds(1.0);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(framesFreed) << "the routine's locals are destroyed with it";
}

// A predicate owning shared state, waited on while its object and then the
// engine go: its state is released once (the sanitizer build catches a
// second release).
TEST_F(RoutineTest, APredicateOwningStateIsReleasedOnceWhenTornDown) {
    std::weak_ptr<int> watch;
    // The first round destroys the object while the engine runs; the second leaves the routine
    // waiting, so StopEngine has to release it.
    for (bool destroyObject : {true, false}) {
        host->StartRoutine([](std::weak_ptr<int>& w) -> Routine {
            auto state = std::make_shared<int>(1);
            // The weak pointer watches the state without keeping it alive. It expires once the
            // routine's local and the copies held by the predicate are gone.
            w = state;
            // The state stays 1, so this is never true and the routine can end only by being torn
            // down.
            std::function<bool()> never = [state] { return *state == 2; };
            co_await WaitUntil(never);
        }(watch));
        RunFrames(2);
        EXPECT_FALSE(watch.expired());
        if (destroyObject) {
            Destroy(host->gameObject());
            RunFrames(2);
            EXPECT_TRUE(watch.expired()) << "released with its object";
            host = GameObject::Create("host2")->AddComponent<Host>();
        }
    }
    StopEngine();
    EXPECT_TRUE(watch.expired()) << "released with the engine";
    StartEngine();
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndInactiveObjectsRefuseThem) {
    int ticks = 0;
    auto ticker = [](int& n) -> Routine {
        // The wait suspends on each pass, so the endless loop takes one step per frame and ends
        // only when the engine drops the routine.
        while (true) {
            co_await WaitNextFrame();
            ++n;
        }
    };
    host->StartRoutine(ticker(ticks));
    RunFrames(3);
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    RunFrames(3);
    EXPECT_EQ(ticks, 3) << "reactivation does not restart a stopped routine";

    host->gameObject()->SetActive(false);
    // A refused start gives an invalid handle instead of an error, so a caller has to check
    // valid() to notice it.
    EXPECT_FALSE(host->StartRoutine(ticker(ticks)).valid());
    EXPECT_TRUE(LogContains("Component.StartRoutine refused: host"));
}

TEST_F(RoutineTest, StopRoutineAndSelfDestroyInsideARoutine) {
    int a = 0;
    RoutineHandle h = host->StartRoutine([](int& n) -> Routine {
        while (true) {
            co_await WaitNextFrame();
            ++n;
        }
    }(a));
    RunFrames(2);
    host->StopRoutine(h);
    // Done is also true for a routine that was stopped and did not run to its end.
    EXPECT_TRUE(h.Done());
    RunFrames(2);
    EXPECT_EQ(a, 2);

    // A routine that destroys its own object runs on to its next wait, then
    // ends.
    bool after = false, next = false;
    host->StartRoutine([](Host* self, bool& a1, bool& n1) -> Routine {
        co_await WaitNextFrame();
        // Destroy waits for the end of the frame, so the routine can still carry on after the
        // call.
        Destroy(self->gameObject());
        a1 = true;
        co_await WaitNextFrame();
        n1 = true;
    }(host, after, next));
    RunFrames(3);
    EXPECT_TRUE(after);
    EXPECT_FALSE(next);
}

TEST_F(RoutineTest, ErrorInsideARoutineReachesTheFrameCaller) {
    host->StartRoutine([]() -> Routine {
        // The wait moves the throw out of StartRoutine and into the frame that resumes the
        // routine.
        co_await WaitNextFrame();
        throw std::runtime_error("broken step");
    }());
    EXPECT_THROW(RunFrame(), std::runtime_error);
}

}  // namespace
}  // namespace swish
