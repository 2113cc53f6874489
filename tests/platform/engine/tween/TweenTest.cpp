/*
 * Checks easing curves, tweens, sequences and the animator by running frames of 1/60 s and reading
 * the transforms they drive. A tween is built by chained calls, starts advancing with the next
 * frame and leaves the active count when it finishes or is killed. Linear easing is set wherever a
 * value is read midway, so that elapsed time maps directly to progress. Sequences place tweens on
 * one timeline, and animator states either build a tween or sample a function.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/Animator.h"
#include "platform/engine/tween/Easing.h"
#include "platform/engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(Easing, KnownPoints) {
    // The values follow from the usual formulas, for example InOutQuad at 0.25 is 2 * 0.0625 =
    // 0.125 and OutSine at 1/3 is sin 30 degrees = 0.5. The Back and Elastic curves overshoot, so
    // results below 0 or above 1 are right for them.
    const std::vector<EaseCase> cases = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 1.0f / 3, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutBack, 0.75f, 1.0996818f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-4);
    }
    // Every curve starts at 0 and ends at 1, also for t outside [0, 1].
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        // The loop walks the enum by number and stops at InOutBounce, so an ease added after that
        // value would not be covered.
        SCOPED_TRACE(Easing::Name(static_cast<Ease>(e)));
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0), 0, 1e-5);
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1), 1, 1e-5);
        // Outside the range the end values are compared exactly, unlike the tolerance used at 0
        // and 1.
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), -0.5f), 0);
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 1.5f), 1);
    }
}

class TweenTest : public EngineFixture {};

// A tween made between frames advances from the next frame on.
TEST_F(TweenTest, MoveReachesTargetOnTimeAndCompletesOnce) {
    GameObject* go = GameObject::Create("box");
    go->transform.SetPosition({0, 0, 0});
    int completes = 0;
    Tweens::Move(go->transform, {6, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    RunFrames(15);  // 0.25 s
    // 15 of the 30 frames have passed, so x is half of 6.
    EXPECT_NEAR(go->transform.position().x, 3, 1e-3);
    RunFrames(15);
    EXPECT_NEAR(go->transform.position().x, 6, 1e-4);
    EXPECT_EQ(completes, 1);
    // Extra frames after the end show that completion is not reported again.
    RunFrames(10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsTakenAfterTheDelay) {
    GameObject* go = GameObject::Create("box");
    Tweens::LocalMoveY(go->transform, 10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    RunFrames(10);
    go->transform.localPosition.y = 4;  // moved by someone else during the delay
    // The first 10 frames and these 20 make up the 0.5 s delay; the other 15 are half of the move.
    RunFrames(20 + 15);                 // delay over, then half way
    // Half way from 4 to 10 is 7. A start value taken at creation would have been 0 and given 5.
    EXPECT_NEAR(go->transform.localPosition.y, 7, 0.05);
}

TEST_F(TweenTest, SequenceRunsIntervalsCallbacksAndJoins) {
    GameObject* go = GameObject::Create("panel");
    std::vector<std::string> events;
    double callbackAt = -1;
    // The timeline is: scale x and move y from 0 to 0.5 s, a pause until 1.0 s, the callback
    // there, then scale x back until 1.5 s. The inserted z move overlaps these from 0.25 to 0.75
    // s.
    Sequence& s = Tweens::CreateSequence();
    s.Append(Tweens::ScaleX(go->transform, 0.5f, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::LocalMoveY(go->transform, 10, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] {
            events.push_back("callback");
            callbackAt = Time::unscaledTime();
        })
        .Append(Tweens::ScaleX(go->transform, 1, 0.5f).SetEase(Ease::Linear))
        .Insert(0.25f, Tweens::LocalMoveZ(go->transform, 4, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { events.push_back("complete"); });
    // Join and Insert add no length here, as their parts end before the appended ones do.
    EXPECT_FLOAT_EQ(s.duration(), 1.5f);
    double start = Time::unscaledTime();
    RunFrames(15);
    EXPECT_NEAR(go->transform.localScale.x, 0.75f, 1e-3);
    EXPECT_NEAR(go->transform.localPosition.y, 5, 1e-3);
    EXPECT_NEAR(go->transform.localPosition.z, 0, 1e-4);  // inserted at 0.25 s
    RunFrames(15);
    // At 0.5 s the inserted move has run 0.25 s of its 0.5 s, half of 4.
    EXPECT_NEAR(go->transform.localPosition.z, 2, 1e-3);
    RunFrames(15);  // 0.75 s: in the interval, the joined and inserted parts done
    EXPECT_NEAR(go->transform.localPosition.z, 4, 1e-4);
    EXPECT_NEAR(go->transform.localScale.x, 0.5f, 1e-4);
    EXPECT_NEAR(go->transform.localPosition.y, 10, 1e-4);
    EXPECT_TRUE(events.empty());
    RunFrames(15);
    ASSERT_EQ(events.size(), 1u);
    // A callback can only fire on a frame, so it may be up to one frame off its place at 1.0 s.
    EXPECT_NEAR(callbackAt - start, 1.0, 1.0 / 60 + 1e-6);
    RunFrames(30);
    EXPECT_NEAR(go->transform.localScale.x, 1, 1e-4);
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "complete"}));
}

TEST_F(TweenTest, SequenceOfOneValueLoopsWithoutPartsFighting) {
    // Scale 0.9, 1, 0.9, 1 on one axis, as the mode buttons pulse.
    GameObject* go = GameObject::Create("button");
    Sequence& s = Tweens::CreateSequence();
    for (float to : {0.9f, 1.0f})
        s.Append(Tweens::ScaleX(go->transform, to, 0.5f).SetEase(Ease::Linear));
    // The second part ends at scale 1, where the first began, so the loop restarts without a jump.
    s.SetLoops(2);
    RunFrames(15);
    EXPECT_NEAR(go->transform.localScale.x, 0.95f, 1e-3);
    RunFrames(45);  // 1.0 s: second loop starts, back on the first part
    RunFrames(15);
    // A quarter second into the second loop the first part must be in charge again: half way from
    // 1 to 0.9. The finished second part must not write its own value to the same axis.
    EXPECT_NEAR(go->transform.localScale.x, 0.95f, 1e-3);
    // 135 frames in total, 2.25 s, which is past the end of both one-second loops.
    RunFrames(60);
    EXPECT_NEAR(go->transform.localScale.x, 1, 1e-4);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, RealTimeTweenRunsWhilePausedAndScaledOneWaits) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    bool aDone = false;
    // SetUpdate(true) puts this tween on unscaled time, so it finishes while the time scale is 0.
    Tweens::LocalMoveX(a->transform, 1, 0.5f).SetUpdate(true).OnComplete([&] { aDone = true; });
    Tweens::LocalMoveX(b->transform, 1, 0.5f);
    Time::SetTimeScale(0);
    RunFrames(40);
    EXPECT_TRUE(aDone);
    EXPECT_FLOAT_EQ(a->transform.localPosition.x, 1);
    EXPECT_FLOAT_EQ(b->transform.localPosition.x, 0);
    Time::SetTimeScale(2);
    // At scale 2 the 0.5 s move needs 0.25 s of real time, 15 frames; one more is spare.
    RunFrames(16);
    EXPECT_FLOAT_EQ(b->transform.localPosition.x, 1);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensSilently) {
    GameObject* go = GameObject::Create("dialog");
    GameObject* keep = GameObject::Create("other");
    int completes = 0, killed = 0;
    Tweens::Scale(go->transform, 2, 0.5f).OnComplete([&] { ++completes; }).OnKill([&] { ++killed; });
    Sequence& s = Tweens::CreateSequence();
    // The first part moves an object that survives and the second one the object that is
    // destroyed, so this shows what losing one target does to the whole sequence.
    s.Append(Tweens::LocalMoveX(keep->transform, 1, 0.2f))
        .Append(Tweens::LocalMoveX(go->transform, 1, 0.2f))
        .AppendCallback([&] { ++completes; });
    RunFrames(5);
    EXPECT_TRUE(Tweens::IsTweening(go));
    Destroy(go);
    // Left alone, the sequence would have ended after 0.4 s, 24 frames, and run its callback well
    // within this time.
    RunFrames(40);
    EXPECT_EQ(completes, 0);
    // Only the scale tween has a kill callback; it runs once, and no completion is reported for
    // either.
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, YoyoLoopsAndKillByTarget) {
    GameObject* go = GameObject::Create("arrow");
    Tweens::LocalMoveY(go->transform, 2, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    GameObject* spin = GameObject::Create("spin");
    // A loop count of -1 repeats without end, so this one has to be killed by hand.
    Tweens::LocalMoveX(spin->transform, 1, 0.5f).SetLoops(-1, LoopType::Yoyo);
    RunFrames(30);
    EXPECT_NEAR(go->transform.localPosition.y, 2, 1e-4);
    RunFrames(15);
    // The second yoyo pass runs backwards: half way through it y is 1 again, and it ends at 0, not
    // at 2.
    EXPECT_NEAR(go->transform.localPosition.y, 1, 1e-3);
    RunFrames(15);
    EXPECT_NEAR(go->transform.localPosition.y, 0, 1e-4);
    RunFrames(300);
    EXPECT_TRUE(Tweens::IsTweening(spin));
    // Kill returns how many tweens it ended for that target.
    EXPECT_EQ(Tweens::Kill(spin), 1);
    EXPECT_FALSE(Tweens::IsTweening(spin));
}

TEST_F(TweenTest, AnimatorStatesTriggersAndBools) {
    GameObject* go = GameObject::Create("startPanel");
    auto* anim = go->AddComponent<Animator>();
    std::vector<std::string> entered;
    AnimatorMotion idle;
    idle.onEnter = [&](GameObject&) { entered.push_back("idle"); };
    anim->AddState("idle", idle);
    AnimatorMotion popup;
    // The state lasts as long as the tween built here, 0.5 s, and then goes on to the state named
    // in next.
    popup.build = [](GameObject& g) -> Tween& { return Tweens::Scale(g.transform, 2, 0.5f).SetEase(Ease::Linear); };
    popup.onEnter = [&](GameObject&) { entered.push_back("popup"); };
    popup.next = "idle";
    anim->AddState("popup", popup);
    AnimatorMotion move;
    move.duration = 1;
    move.loop = true;
    // The argument is progress through the motion, which equals seconds here because the duration
    // is 1.
    move.sample = [](GameObject& g, float t) { g.transform.localPosition.x = t; };
    anim->AddState("move", move);
    anim->AddTriggerTransition("popup", "popup");
    anim->AddBoolTransition("move", true, "move");
    // The last argument limits this transition to leaving move. The bool is false from the start,
    // so without that limit popup would be sent to idle as well.
    anim->AddBoolTransition("move", false, "idle", "move");

    RunFrame();
    // Nothing was played yet: idle, the first state added, is entered by itself.
    EXPECT_EQ(anim->currentStateName(), "idle");
    anim->SetTrigger("popup");
    RunFrames(2);
    EXPECT_EQ(anim->currentStateName(), "popup");
    // Taking the transition uses the trigger up, so popup does not start again.
    EXPECT_FALSE(anim->IsTriggerSet("popup"));
    RunFrames(40);
    EXPECT_NEAR(go->transform.localScale.x, 2, 1e-4);
    EXPECT_EQ(anim->currentStateName(), "idle");
    EXPECT_EQ(entered, (std::vector<std::string>{"idle", "popup", "idle"}));

    // The speed runs the motion in real seconds whatever the time scale.
    Time::SetTimeScale(2);
    anim->speed = 0.5f;
    anim->SetBool("move", true);
    RunFrames(16);
    EXPECT_TRUE(anim->IsInState("Base Layer.move"));
    // Time scale 2 times speed 0.5 is a net rate of 1, so about 15 frames of motion put x at 0.25.
    EXPECT_NEAR(go->transform.localPosition.x, 0.25f, 0.02f);
    anim->SetBool("move", false);
    RunFrames(2);
    EXPECT_EQ(anim->currentStateName(), "idle");

    anim->Play("Base Layer.popup");
    // Play switches state inside the call, with no frame in between.
    EXPECT_EQ(anim->currentStateName(), "popup");
    anim->Play("missing");
    EXPECT_TRUE(LogContains("Animator.Play unknown state missing"));
    // An unknown name is logged and leaves the current state alone.
    EXPECT_EQ(anim->currentStateName(), "popup");

    // Hidden, it plays nothing; shown again, it starts from its default state.
    go->SetActive(false);
    anim->Play("move");
    EXPECT_TRUE(LogContains("Animator.Play inactive startPanel move"));
    go->SetActive(true);
    RunFrame();
    // Neither popup, which was current before hiding, nor the refused move is resumed.
    EXPECT_EQ(anim->currentStateName(), "idle");
}

}  // namespace
}  // namespace swish
