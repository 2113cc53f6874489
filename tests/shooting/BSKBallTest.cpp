// The ball's judgement with real physics in the test shooting scene: balls
// dropped through a basket, bounced on the floor, stalled in the play zone.
#include <gtest/gtest.h>

#include <cmath>

#include "config/BSKGameConfig.h"
#include "content/BallTemplates.h"
#include "content/MachineTemplates.h"
#include "content/StrayBallNudge.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/audio/AudioBackend.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/RigidBody.h"
#include "shooting/BSKBall.h"
#include "menus/BSKSoundController.h"
#include "shooting/BasketMachine.h"
#include "shooting/ShootingSceneFixture.h"

namespace swish {
namespace {

class BallJudge : public ShootingSceneFixture {
protected:
    void SetUp() override {
        ShootingSceneFixture::SetUp();
        // Leaves a single ball in the scene, so the events and sounds the tests count come from
        // that one.
        gc().ClearBalls();
        RunFrame();
        ball = gc().CreateBall(1, 1);
        judge = ball->GetComponent<BSKBall>();
        body = ball->GetComponent<RigidBody>();
        ring = gc().Machine()->Baskets().front().get();
        // Drops whatever was announced during the setup, so each test counts from zero.
        watch->Clear();
        AudioBackend::SetRecording(true);  // the tests count the sounds played
        // The ball is judged where it is put: the tray's nudge would send one
        // lying still out in the machine back home after a second.
        GameObject::Find("Tray")->GetComponent<StrayBallNudge>()->SetEnabled(false);
    }
    // Puts the ball at rest at p, as a thrown ball.
    void Place(Vector3 p, Vector3 v = {}) {
        ball->transform.SetPosition(p);
        body->SetVelocity(v);
        body->SetAngularVelocity({});
        // Marks a new throw but is no full reset: tests that judge the same ball again after a
        // result call ResetBall first where old flags would matter.
        judge->SetThrown();
    }
    Vector3 RingPos() const { return ring->transform.position(); }
    static int Plays(const std::string& clip) {
        int n = 0;
        // Counts exact clip names since the last ClearRecorded, so a numbered variant such as
        // "impact_floor_1" must be asked for by its full name.
        for (auto& r : AudioBackend::Recorded())
            if (r.clip == clip) ++n;
        return n;
    }
    GameObject* ball = nullptr;
    BSKBall* judge = nullptr;
    RigidBody* body = nullptr;
    GameObject* ring = nullptr;
};

TEST_F(BallJudge, DropThroughTheRingIsOneCleanGoalAndBouncingAfterwardsAddsNothing) {
    AudioBackend::ClearRecorded();
    Place(RingPos() + Vector3{0, 1.0f, 0});
    ASSERT_TRUE(RunUntil([&] { return watch->goals > 0; }, 300));
    EXPECT_EQ(Plays("impact_net"), 1);  // the swish as it drops into the net
    EXPECT_EQ(watch->lastGoal.ring.get(), ring);
    EXPECT_TRUE(watch->lastGoal.clear);
    EXPECT_EQ(watch->lastGoal.ball.get(), ball);
    // Time for a second goal or a late miss to show up; the counts below must not have moved.
    RunSeconds(3);  // floor bounces, rolling back
    EXPECT_EQ(watch->goals, 1);
    EXPECT_EQ(watch->misses, 0);
}

TEST_F(BallJudge, RimTouchGoalIsNotCleanAndTheNextCleanGoalIs) {
    // Off centre enough to clip the rim on the way in.
    float clip = MachineTemplates::kRingRadius - MachineTemplates::kRimTube - BallTemplates::kRadius * 2.5f + 0.02f;
    Place(RingPos() + Vector3{clip, 1.0f, 0});
    // Waits for either result, so a ball that misses fails at the next line instead of running out
    // the frames.
    ASSERT_TRUE(RunUntil([&] { return watch->goals + watch->misses > 0; }, 300));
    ASSERT_EQ(watch->goals, 1);
    EXPECT_FALSE(watch->lastGoal.clear);
    EXPECT_TRUE(judge->clear);  // the basket hands the ball back clean
    // Without this the next RunUntil would see the old goal and return at once, before the second
    // throw is judged.
    watch->Clear();
    Place(RingPos() + Vector3{0, 1.0f, 0});
    ASSERT_TRUE(RunUntil([&] { return watch->goals > 0; }, 300));
    EXPECT_TRUE(watch->lastGoal.clear);
}

TEST_F(BallJudge, ComingUpThroughTheLowerTriggerFirstIsNoGoal) {
    // From under the ring, straight up through it, then back down through it.
    AudioBackend::ClearRecorded();
    Place(RingPos() + Vector3{0, -0.9f, 0}, {0, 5.5f, 0});
    RunSeconds(1.5);
    // The ball meets the lower trigger before the upper one on its way up, and that order must
    // also spoil the fall back through the ring.
    EXPECT_EQ(watch->goals, 0);
    EXPECT_EQ(Plays("impact_net"), 0);
}

TEST_F(BallJudge, TwoFloorBouncesGiveExactlyOneMiss) {
    Place({0, 4.5f, 7.0f});
    ASSERT_TRUE(RunUntil([&] { return judge->bounced; }, 200));
    EXPECT_EQ(watch->misses, 0);  // the first bounce alone is no miss
    ASSERT_TRUE(RunUntil([&] { return watch->misses > 0; }, 200));
    // Further bounces and rolling follow here; a throw already judged must not be counted as a
    // second miss.
    RunSeconds(2);
    EXPECT_EQ(watch->misses, 1);
}

TEST_F(BallJudge, SlowBallInPlayZoneMissesUnlessItEnteredTheLowerTrigger) {
    // Held still in the play zone above the floor, so only the stall rule acts.
    body->SetUseGravity(false);
    Place({0, 3.6f, 8.0f});
    // Set by hand in place of a real pass through the lower trigger. The ball, its place and its
    // speed stay the same in both halves, so the flag alone decides between no miss and a miss.
    judge->passed2 = true;
    RunFrames(20);
    EXPECT_EQ(watch->misses, 0);
    judge->passed2 = false;
    ASSERT_TRUE(RunUntil([&] { return watch->misses > 0; }, 60));
    EXPECT_EQ(watch->misses, 1);
}

TEST_F(BallJudge, DeadZoneEntryIsAMissButNotAfterAGoal) {
    Place({0, 6.5f, 6.5f});
    // Moved straight into the zone without a floor bounce on the way, so the miss can only come
    // from entering it.
    ball->transform.SetPosition({0, -1.0f, 4});  // inside the lower dead zone
    RunFrames(2);
    EXPECT_EQ(watch->misses, 1);
    watch->Clear();

    // The first half left the ball judged as a miss; the reset makes it fit to score in the second
    // half.
    judge->ResetBall();
    Place(RingPos() + Vector3{0, 1.0f, 0});
    ASSERT_TRUE(RunUntil([&] { return watch->goals > 0; }, 300));
    ball->transform.SetPosition({0, -1.0f, 4});  // inside the lower dead zone
    RunFrames(5);
    EXPECT_EQ(watch->misses, 0);
    EXPECT_TRUE(judge->goaled);
    EXPECT_FALSE(judge->failed);
}

TEST_F(BallJudge, BallsLeftInTheTrayAnnounceNothing) {
    // Puts the balls back without a throw. They may settle and roll for ten seconds, but no goal,
    // miss or throw may be announced.
    gc().ResetBalls();
    watch->Clear();
    RunSeconds(10);
    EXPECT_EQ(watch->goals + watch->misses + watch->throws, 0);
}

TEST_F(BallJudge, ContactSoundsAreStartedMutedWhenAudioIsOff) {
    struct Case { int audio; float volume; };
    for (Case c : {Case{0, 0.0f}, Case{1, 1.0f}}) {
        BSKGameConfig::SaveAudioPrefs(c.audio);
        judge->ResetBall();
        Place({0, 4.5f, 7.0f});
        AudioBackend::ClearRecorded();
        ASSERT_TRUE(RunUntil([&] { return judge->bounced; }, 200));
        bool floorSound = false;
        for (auto& r : AudioBackend::Recorded())
            if (r.clip.find("impact_floor") != std::string::npos) {
                floorSound = true;
                // Pitch is 1.15 - s / 50 with the impact speed s held between 1 and 15, so it lies
                // between 0.85 and 1.13. Volume is s * 0.25, at most 3.75 before the audio setting
                // is applied.
                EXPECT_GE(r.pitch, 1.15f - 15 / 50.0f);
                EXPECT_LE(r.pitch, 1.15f - 1 / 50.0f);
                EXPECT_LE(r.volume, c.volume * 3.75f) << r.clip;
                if (c.audio == 0) EXPECT_EQ(r.volume, 0.0f);
                else EXPECT_GT(r.volume, 0.0f);
            }
        // The checks in the loop pass trivially if no floor clip was recorded. A muted sound must
        // still be started, with volume 0.
        EXPECT_TRUE(floorSound) << "audio " << c.audio;
    }
}

TEST_F(BallJudge, ThrowSoundNeedsTheSecondClipOfItsSet) {
    auto* snd = BSKSoundController::instance.get();
    ASSERT_TRUE(snd);
    // A copy, so the set can be cut down for each case and refilled from the full list.
    auto woofs = snd->ballWoofs;
    ASSERT_GE(woofs.size(), 2u);
    struct Case { size_t clips; int plays; };
    // The throw plays the clip at index 1, so a set of one clip is as silent as an empty one.
    for (Case c : {Case{1, 0}, Case{0, 0}, Case{2, 1}}) {
        snd->ballWoofs.assign(woofs.begin(), woofs.begin() + static_cast<long>(c.clips));
        AudioBackend::ClearRecorded();
        judge->shoot();
        int plays = 0;
        for (auto& r : AudioBackend::Recorded())
            if (r.clip == woofs[1].name) ++plays;
        EXPECT_EQ(plays, c.plays) << c.clips;
        // The throw itself must go through even when there is no clip to play.
        EXPECT_TRUE(judge->IsShooting());
        EXPECT_TRUE(judge->thrown);
    }
}

TEST_F(BallJudge, EveryThrowStartsCleanAfterARimTouchMiss) {
    // Onto the outer side of the rim: it glances off and misses.
    Place(RingPos() + Vector3{MachineTemplates::kRingRadius + 0.2f, 1.0f, 0});
    ASSERT_TRUE(RunUntil([&] { return watch->goals + watch->misses > 0; }, 400));
    // The rim touch shows in the announced miss and stays on the ball afterwards. The second throw
    // below is made without ResetBall, so only the start of a throw can clear it.
    ASSERT_EQ(watch->misses, 1);
    EXPECT_FALSE(watch->lastMiss.clear);
    EXPECT_FALSE(judge->clear);  // not reset: the flag waits for the next throw
    watch->Clear();
    Place(RingPos() + Vector3{0, 1.0f, 0});  // a new throw, not a reset
    ASSERT_TRUE(RunUntil([&] { return watch->goals > 0; }, 300));
    EXPECT_TRUE(watch->lastGoal.clear);
}

TEST_F(BallJudge, ABallAsleepOutsideThePlayZoneIsAMissOnlyWhenThrown) {
    // Floating still in open air above the machine floor, away from every zone.
    body->SetUseGravity(false);
    for (bool thrown : {false, true}) {
        watch->Clear();
        judge->ResetBall();
        Place({0, 6.5f, 6.5f});
        // Place has just marked the ball as thrown, so the case's value must be set after it.
        judge->thrown = thrown;
        // Long enough to fall asleep but short of the three seconds of the stay-put rule, so a
        // miss here comes from sleeping alone.
        RunSeconds(1.5);
        EXPECT_TRUE(body->IsSleeping());
        EXPECT_EQ(watch->misses, thrown ? 1 : 0) << thrown;
    }
}

// A ball lodged on a post never falls asleep: it jitters. Kept awake here
// in open air, away from every zone, whatever the machine's shape.
TEST_F(BallJudge, AThrownBallThatStaysPutForThreeSecondsIsAMiss) {
    body->SetUseGravity(false);
    struct Case { const char* what; Vector3 v; bool thrown, held, miss; };
    // Trembling and drifting differ only in whether the movement adds up: 0.02 to and fro stays
    // within a fraction of a millimetre-sized step, while 0.2 one way covers 0.6 units in three
    // seconds.
    for (Case c : {Case{"lodged", {}, true, false, true}, Case{"trembling", {0.02f, 0, 0}, true, false, true},
                   Case{"drifting", {0.2f, 0, 0}, true, false, false}, Case{"in the tray", {}, false, false, false},
                   Case{"in a hand", {}, true, true, false}}) {
        SCOPED_TRACE(c.what);
        watch->Clear();
        // The case before may have left the body kinematic; it must move freely again before Place
        // gives it a velocity.
        body->SetKinematic(false);
        judge->ResetBall();
        Place({-1, 6.5f, 6.5f});
        judge->thrown = c.thrown;
        body->SetKinematic(c.held);
        auto runFor = [&](double seconds) {
            // One frame is a sixtieth of a second: 2.8 s is 168 frames and 0.4 s is 24, so the two
            // runs end at 3.2 s, just either side of the limit.
            for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
                if (!c.held) {
                    // A tremble goes to and fro; a drift keeps going.
                    const bool tremble = c.v.x < 0.1f;
                    body->SetVelocity(tremble && i % 2 ? c.v * -1.0f : c.v);
                    // A ball allowed to sleep would be judged by the sleep rule well before three
                    // seconds, and this test would prove nothing about staying put.
                    body->WakeUp();
                }
                RunFrame();
            }
        };
        runFor(2.8);
        EXPECT_EQ(watch->misses, 0) << "not before three seconds";
        EXPECT_FALSE(body->IsSleeping());
        runFor(0.4);
        EXPECT_EQ(watch->misses, c.miss ? 1 : 0);
    }
    body->SetKinematic(false);
}

TEST_F(BallJudge, SpecialFlagMarksOnlyAHighFastStraightRiseBeforeAnyBounce) {
    body->SetUseGravity(false);
    struct Case { float y; Vector3 v; bool bounced; bool special; };
    // The first row meets every condition and the others mostly change one. Height 9.0 is too low
    // and 10.2 enough, a rise of 9 too slow and 12 enough, 19 sideways still straight and 21 not,
    // and an earlier bounce rules the flag out.
    for (Case c : {Case{10.2f, {0, 12, 0}, false, true}, Case{9.0f, {0, 12, 0}, false, false},
                   Case{10.2f, {0, 9, 0}, false, false}, Case{10.2f, {-21, 12, 0}, false, false},
                   Case{10.2f, {19, 12, 0}, false, true}, Case{10.2f, {0, 12, 0}, true, false}}) {
        judge->ResetBall();
        Place({0, c.y, 6.5f}, c.v);
        // Set after Place so that starting the throw cannot undo it.
        judge->bounced = c.bounced;
        RunFrame();
        EXPECT_EQ(judge->special, c.special) << c.y << " " << c.v.x << "," << c.v.y << " " << c.bounced;
    }
}

TEST_F(BallJudge, EachContactTagPlaysItsSetAndMarksTheBall) {
    auto* snd = BSKSoundController::instance.get();
    ASSERT_TRUE(snd);
    BSKGameConfig::SaveAudioPrefs(1);
    struct Case { const char* tag; const std::vector<AudioClip>* set; float mul; bool collision; bool clear; };
    // Only "basket" takes away the clean flag, and "net" and untagged objects do not count as a
    // collision. The pole multiplies the speed by 4 before pitch and volume are worked out.
    const Case cases[] = {
        {"basket", &snd->ballImpactRing, 1, true, false}, {"floor", &snd->ballImpactFloor, 1, true, true},
        {"board", &snd->ballImpactSheet, 1, true, true},  {"pole", &snd->ballImpactPole, 4, true, true},
        {"net", &snd->ballImpactNet, 1, false, true},     {"Untagged", nullptr, 0, false, true},
    };
    GameObject* other = GameObject::Create("contact");
    for (const Case& c : cases) {
        judge->ResetBall();
        // Cleared by hand so that a true value afterwards can only come from this contact.
        judge->collision = false;
        other->tag = c.tag;
        body->SetVelocity({0, -3, 0});
        Collision hit;
        hit.gameObject = other;
        hit.relativeVelocity = {0, 3, 0};
        hit.contacts.push_back({});
        hit.contacts[0].normal = {0, 1, 0};
        AudioBackend::ClearRecorded();
        // Called directly with a made-up contact and no physics step in between, so exactly one
        // sound is expected. Each tag occurs once, which keeps the guard against repeats out of
        // the way.
        judge->OnCollisionEnter(hit);
        EXPECT_EQ(judge->collision, c.collision) << c.tag;
        EXPECT_EQ(judge->clear, c.clear) << c.tag;
        const auto& rec = AudioBackend::Recorded();
        if (!c.set) {
            EXPECT_TRUE(rec.empty()) << c.tag;
            continue;
        }
        ASSERT_EQ(rec.size(), 1u) << c.tag;
        bool fromSet = false;
        for (auto& clip : *c.set) fromSet = fromSet || clip.name == rec[0].clip;
        EXPECT_TRUE(fromSet) << c.tag << " played " << rec[0].clip;
        // At speed 3 the pitch is 1.09 and the volume 0.75; for the pole s is 12, giving 0.91 and
        // 3.
        float s = 3 * c.mul;  // speed 3, inside the clamp
        EXPECT_NEAR(rec[0].pitch, 1.15f - s / 50, 1e-4f) << c.tag;
        EXPECT_NEAR(rec[0].volume, s * 0.25f, 1e-4f) << c.tag;
    }
}

TEST_F(BallJudge, OnlyContactsThatCloseFastEnoughSoundAndNotTwiceAtOnce) {
    GameObject* other = GameObject::Create("contact");
    auto hit = [&](const char* tag, Vector3 relative, Vector3 normal) {
        other->tag = tag;
        Collision c;
        c.gameObject = other;
        c.relativeVelocity = relative;
        c.contacts.push_back({});
        c.contacts[0].normal = normal;
        judge->OnCollisionEnter(c);
    };
    auto plays = [] { return static_cast<int>(AudioBackend::Recorded().size()); };
    body->SetVelocity({0, -3, 0});
    // Closing speed along the normal decides; speed along the surface (a
    // roll) does not count.
    struct Case { Vector3 relative; Vector3 normal; int plays; };
    // In row two the 4 along the surface is ignored and 0.6 stays silent. Row three shows that the
    // sign of the closing speed does not matter, row four that the normal need not have length 1,
    // and row five that a zero normal is coped with.
    for (Case c : {Case{{0, 0.6f, 0}, {0, 1, 0}, 0}, Case{{4, 0.6f, 0}, {0, 1, 0}, 0},
                   Case{{0, -1.2f, 0}, {0, 1, 0}, 1}, Case{{0, 0, 6}, {0, 0, -2}, 1}, Case{{0, 0.99f, 0}, {}, 0}}) {
        // Lets the repeat guard run out, or the floor contact of one case could silence the next.
        // The record is cleared after the wait, as the real ball may make sounds during it.
        RunSeconds(0.2);
        AudioBackend::ClearRecorded();
        hit("floor", c.relative, c.normal);
        EXPECT_EQ(plays(), c.plays) << c.relative.x << "," << c.relative.y << "," << c.relative.z;
    }
    // Two ring segments in one step clank once; the board right after still
    // sounds, and the ring again once the guard is over.
    RunSeconds(0.2);
    AudioBackend::ClearRecorded();
    hit("basket", {0, 3, 0}, {0, 1, 0});
    hit("basket", {0, 3, 0}, {0, 1, 0});
    hit("board", {0, 0, 3}, {0, 0, 1});
    // One clank for the two ring contacts and one for the board. The record is not cleared
    // afterwards, so the later ring contact brings the total to 3.
    EXPECT_EQ(plays(), 2);
    RunSeconds(0.1);
    hit("basket", {0, 3, 0}, {0, 1, 0});
    EXPECT_EQ(plays(), 3);
}

TEST_F(BallJudge, ABallSetDownOnTheFloorMakesNoSound) {
    BSKGameConfig::SaveAudioPrefs(1);
    float slope = (MachineTemplates::kFloorBackY - MachineTemplates::kFloorFrontY) /
                  (MachineTemplates::kFloorBackZ - MachineTemplates::kFloorFrontZ);
    float top = MachineTemplates::kFloorFrontY + slope * (7.0f - MachineTemplates::kFloorFrontZ);
    float r = ball->GetComponent<SphereCollider>()->radius * ball->transform.lossyScale().x;
    // The centre must be r from the sloped floor measured at right angles, which is r * sqrt(1 +
    // slope²) straight up: with a slope of 0.75 that is 1.25 r. With r alone the ball would start
    // inside the floor; the extra 0.005 leaves a tiny gap to fall through.
    Place({0, top + r * std::sqrt(1 + slope * slope) + 0.005f, 7.0f});
    AudioBackend::ClearRecorded();
    RunSeconds(0.5);  // lands and rolls down the floor
    EXPECT_TRUE(judge->bounced) << "it touched the floor";
    EXPECT_EQ(Plays("impact_floor_1") + Plays("impact_floor_2"), 0);
}

TEST_F(BallJudge, DistanceIsToTheMachineOnEnableAndToTheRingOnceSet) {
    Vector3 p{0.5f, 6.5f, 6.0f};
    // Switched off while it is moved, so that enabling it again makes the ball take its distance
    // from the new position.
    ball->SetActive(false);
    ball->transform.SetPosition(p);
    ball->SetActive(true);
    EXPECT_NEAR(judge->getDistance(), Vector3::Distance(p, gc().basketMachine->transform.position()), 1e-4f);
    judge->SetRing(ring);
    EXPECT_EQ(judge->Ring(), ring);
    EXPECT_NEAR(judge->getDistance(), Vector3::Distance(p, RingPos()), 1e-4f);
}

TEST_F(BallJudge, OnlyTheTrayFrontWallMakesABallReady) {
    struct Case { const char* wall; float towards; bool ready; };
    for (Case c : {Case{"wall_back", -1, false}, Case{"wall_front", 1, true}}) {
        GameObject* wall = GameObject::Find(c.wall);
        ASSERT_TRUE(wall) << c.wall;
        Vector3 w = wall->transform.position();
        judge->isReady = false;
        // Starts half a unit from the wall and heads for it at 1.5 units a second, so contact
        // comes within the one second run. The sign of towards picks both the side and the
        // direction.
        ball->transform.SetPosition({w.x, w.y + 0.1f, w.z - c.towards * 0.5f});
        body->SetVelocity({0, 0, c.towards * 1.5f});
        RunSeconds(1);
        EXPECT_EQ(judge->isReady, c.ready) << c.wall;
    }
}

TEST(BallSubscribers, RemovingTakesTheMostRecentEqualRegistration) {
    struct Counter : Component {
        int n = 0;
        void Hit() { ++n; }
        void Other() { n += 100; }
    };
    SubscriberList<> list;
    Counter c;
    list.Add(&c, &Counter::Hit);
    list.Add(&c, &Counter::Other);
    list.Add(&c, &Counter::Hit);
    // Takes out one of the two Hit entries: 1 + 100 makes 101, where removing both would give 100.
    list.Remove(&c, &Counter::Hit);
    list.Invoke();
    EXPECT_EQ(c.n, 101);
    list.Remove(&c, &Counter::Hit);
    list.Remove(&c, &Counter::Hit);  // nothing left to remove: no effect
    // Only Other is left and adds 100, making 201; the surplus removal before it must not have
    // touched that entry.
    list.Invoke();
    EXPECT_EQ(c.n, 201);
}

}  // namespace
}  // namespace swish
