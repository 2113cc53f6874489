/*
 * Checks how the engine turns frame time into fixed steps of 0.02 s and how pointer input reaches
 * them. Game time grows by frame time multiplied by the time scale, and the steps it covers run
 * before that frame's Update. Input comes from timed calls or from script text, and PointerLog
 * notes which edges a FixedUpdate or an Update could see. A press or release has to reach a fixed
 * step even when several frames pass without one, so the tests pick frame lengths that give
 * several steps per frame or none.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

class LoopTest : public EngineFixture {};

struct StepCase {
    float timeScale;
    double frameTime;
    int frames;
    long long steps;  // fixed steps of 0.02 s of game time
    int fewest, most;  // steps in one frame
};

TEST_F(LoopTest, FixedStepsFollowGameTime) {
    // Steps are game time divided by 0.02. At scale 1.32, 120 frames of 1/60 s give 2.64 s and so
    // 132 steps, or 1.1 per frame, hence one or two. In the last case 2 s would need 100 steps,
    // but four frames of at most 8 give 32.
    std::vector<StepCase> cases = {
        {0.0f, 1.0 / 60, 120, 0, 0, 0},     // paused: no fixed step at all
        {1.0f, 1.0 / 60, 120, 100, 0, 1},   // 2 s of game time
        {1.32f, 1.0 / 60, 120, 132, 1, 2},  // the play time scale: 2.64 s
        {1.0f, 1.0 / 30, 60, 100, 1, 2},    // slower frames: more steps per frame
        {1.0f, 0.5, 4, 32, 8, 8},           // a long frame is capped at 8 steps
    };
    for (auto& c : cases) {
        // The totals below count from zero, so each case needs a new engine, and frame time and
        // scale are set only after it exists.
        Restart();
        engine().SetFrameTime(c.frameTime);
        Time::SetTimeScale(c.timeScale);
        auto* p = GameObject::Create("p")->AddComponent<test::Probe>("p");
        // Both start values lie outside the possible range, so the first frame replaces them.
        int fewest = 1000, most = -1;
        for (int f = 0; f < c.frames; ++f) {
            RunFrame();
            fewest = std::min(fewest, engine().fixedStepsLastFrame());
            most = std::max(most, engine().fixedStepsLastFrame());
        }
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " frame " << c.frameTime);
        EXPECT_EQ(fewest, c.fewest);
        EXPECT_EQ(most, c.most);
        EXPECT_EQ(engine().fixedStepCount(), c.steps);
        EXPECT_EQ(p->fixedUpdates, c.steps);
        // The cap drops steps, not time: in the last case the clock still reaches 2 s after only
        // 32 steps.
        EXPECT_NEAR(Time::time(), c.frames * c.frameTime * c.timeScale, 1e-6);
        EXPECT_NEAR(Time::unscaledTime(), c.frames * c.frameTime, 1e-9);
    }
}

TEST_F(LoopTest, DeltaTimeIsScaledAndFixedInsideFixedStep) {
    Time::SetTimeScale(1.32f);
    float inFixed = -1, inUpdate = -1, unscaled = -1;
    std::vector<double> stepTimes;
    auto* p = GameObject::Create("p")->AddComponent<test::Probe>("p");
    p->onFixed = [&] {
        inFixed = Time::deltaTime();
        stepTimes.push_back(Time::time());
    };
    p->onUpdate = [&] {
        inUpdate = Time::deltaTime();
        unscaled = Time::unscaledDeltaTime();
    };
    RunFrames(3);
    // The time scale changes how many steps run, not how long a step is.
    EXPECT_FLOAT_EQ(inFixed, 0.02f);
    // Inside FixedUpdate the clock is the step's own: 0.02 s apart even when
    // a frame runs two steps.
    ASSERT_EQ(stepTimes.size(), 3u);  // 3 frames of 0.022 s
    // The first step reads 0.02, not 0. Frames ending at 0.022, 0.044 and 0.066 s hold one step
    // each.
    for (size_t i = 0; i < stepTimes.size(); ++i) EXPECT_NEAR(stepTimes[i], 0.02 * (i + 1), 1e-6);
    EXPECT_FLOAT_EQ(inUpdate, 1.32f / 60);
    EXPECT_FLOAT_EQ(unscaled, 1.0f / 60);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

// Records what every fixed step and Update saw of the pointer.
struct PointerLog : Component {
    std::vector<std::string> fixed, update;
    // The words come in a fixed order, each with a trailing space, which the expected strings have
    // to keep.
    static std::string Edges() {
        std::string s;
        if (Input::GetMouseButtonDown()) s += "down ";
        if (Input::GetMouseButton()) s += "held ";
        if (Input::GetMouseButtonUp()) s += "up ";
        return s;
    }
    void FixedUpdate() override { fixed.push_back(std::to_string(Time::frameCount()) + ":" + Edges()); }
    void Update() override { update.push_back(std::to_string(Time::frameCount()) + ":" + Edges()); }
};

TEST_F(LoopTest, EveryFixedStepOfAFrameSeesItsEdges) {
    engine().SetFrameTime(0.05);  // 2.5 steps per frame
    auto* log = GameObject::Create("log")->AddComponent<PointerLog>();
    RunFrame();  // Start
    log->fixed.clear();
    log->update.clear();
    PointerDown({100, 200});
    // The delay counts from now, at 0.05 s, so the release falls at 0.20 s.
    PointerUp({120, 260}, 0.15);  // frame 4
    RunFrames(3);
    // Frames 2 to 4 end at 0.10, 0.15 and 0.20 s and hold three, two and three steps. An edge is
    // repeated in each step of its frame and is gone in the next frame.
    EXPECT_EQ(log->fixed, (std::vector<std::string>{"2:down held ", "2:down held ", "2:down held ", "3:held ",
                                                    "3:held ", "4:up ", "4:up ", "4:up "}));
    EXPECT_EQ(log->update, (std::vector<std::string>{"2:down held ", "3:held ", "4:up "}));
    EXPECT_EQ(Input::mousePosition().x, 120);
}

TEST_F(LoopTest, EdgeInAFrameWithoutFixedStepWaitsForTheNextStep) {
    engine().SetFrameTime(1.0 / 240);  // a fixed step every 4.8 frames
    auto* log = GameObject::Create("log")->AddComponent<PointerLog>();
    // Five frames reach about 0.0208 s, just past the first step. The next step is due at 0.04 s,
    // in frame 10, so a tap right after this falls between the two.
    RunFrames(5);
    log->fixed.clear();
    // A tap shorter than a fixed step: down and up fall between steps.
    PointerDown({10, 10});
    PointerUp({10, 10}, 1.0 / 240);
    RunFrames(8);
    int downs = 0, ups = 0;
    for (auto& f : log->fixed) {
        downs += f.find("down") != std::string::npos;
        ups += f.find("up") != std::string::npos;
    }
    EXPECT_EQ(downs, 1) << "the press reached exactly one fixed step";
    EXPECT_EQ(ups, 1) << "the release was not lost";
    ASSERT_FALSE(log->fixed.empty());
    EXPECT_NE(log->fixed.front().find("down"), std::string::npos);
}

TEST_F(LoopTest, PausedFramesKeepTheReleaseForTheFirstStepAfter) {
    auto* log = GameObject::Create("log")->AddComponent<PointerLog>();
    RunFrames(3);
    PointerDown({1, 1});
    RunFrames(3);
    log->fixed.clear();
    Time::SetTimeScale(0);
    PointerUp({1, 1});
    // At scale 0 no game time passes, so the release has to be held over ten frames without a
    // step.
    RunFrames(10);
    EXPECT_TRUE(log->fixed.empty());
    Time::SetTimeScale(1);
    // Two frames add about 0.033 s, enough for at least one step.
    RunFrames(2);
    ASSERT_FALSE(log->fixed.empty());
    EXPECT_NE(log->fixed.front().find("up"), std::string::npos);
}

TEST_F(LoopTest, ScriptTextFeedsTimedEvents) {
    ScriptedInput script;
    std::string error;
    // The first line is valid, yet the error on the second rejects the whole text.
    EXPECT_FALSE(script.AddText("0.1 down 10 20\n0.2 jump 1 1\n", error));
    EXPECT_EQ(error, "line 2: unknown event 'jump'");
    EXPECT_TRUE(script.empty()) << "nothing of a bad script is taken";
    EXPECT_FALSE(script.AddText("0.1 up 10\n", error));
    EXPECT_FALSE(script.AddText("down 1 2\n", error));

    auto* log = GameObject::Create("log")->AddComponent<PointerLog>();
    ASSERT_TRUE(engine().script().AddText("# a flick\n0.10 down 540 300\n0.15 move 545 700\n\n0.20 up 550 1200 # release\n",
                                          error))
        << error;
    // At 60 fps the three events fall on frames 6, 9 and 12. The edges of the last frame can still
    // be read after it ends.
    RunSeconds(0.1);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    RunSeconds(0.05);
    EXPECT_EQ(Input::mousePosition().y, 700);
    RunSeconds(0.05);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_EQ(log->update.back(), "12:up ");
}

TEST_F(LoopTest, BackKeyAndFingerFromTheScript) {
    bool back = false;
    auto* p = GameObject::Create("p")->AddComponent<test::Probe>("p");
    // The key press is an edge that passes, so the result is latched. 0.05 s is three frames:
    // nothing after two, seen by the fourth.
    p->onUpdate = [&] { back = back || Input::GetBackKeyDown(); };
    BackKey(0.05);
    RunFrames(2);
    EXPECT_FALSE(back);
    RunFrames(2);
    EXPECT_TRUE(back);
    Input::PointerDown({5, 5}, 0);
    RunFrame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::fingerId(), 0);
}

}  // namespace
}  // namespace swish
