// Collectables: marking by thrown balls, crediting a goal once, forgetting a
// miss, the owner restriction, spin and pulse, and the completed check.
#include <gtest/gtest.h>

#include <cmath>

#include "config/BSKGameConfig.h"
#include "config/LevelDataCollect.h"
#include "content/CollectTemplates.h"
#include "level/CollectItem.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "scenes/LevelCollectables.h"
#include "shooting/BSKBall.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

using State = CollectItem::CollectItemState;

class CollectItemTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        CollectTemplates::RegisterAll();
    }

    CollectItem* MakeItem(int code = 51, Vector3 at = Vector3::zero()) {
        GameObject* o = Templates::Instantiate("collect_" + std::to_string(code), nullptr);
        o->transform.SetPosition(at);
        RunFrame();  // first frame: the item notes its scale
        return o->GetComponent<CollectItem>();
    }
    // Away from the items and drifting, so that it never settles and is
    // judged a miss on its own.
    GameObject* MakeBall(Vector3 at = {0, 0, 50}) {
        GameObject* b = GameObject::Create("ball");
        b->transform.SetPosition(at);
        auto* body = b->AddComponent<RigidBody>();
        body->SetUseGravity(false);
        body->SetVelocity({0, 0, 3});
        b->AddComponent<SphereCollider>()->radius = 0.12f;
        b->AddComponent<BSKBall>()->thrown = true;
        return b;
    }
    static void Pass(CollectItem* item, GameObject* ball) { item->OnTriggerEnter(*ball->GetComponent<Collider>()); }
    static void Miss(GameObject* ball) {
        BallResultData r;
        r.ball = ball;
        BSKBall::OnFail.Invoke(r);
    }
};

TEST_F(CollectItemTest, BallFlyingThroughMarksTheItem) {
    CollectItem* item = MakeItem(106);
    GameObject* ball = MakeBall({0, 2, 0});
    ball->GetComponent<RigidBody>()->SetVelocity({0, -6, 0});
    ASSERT_TRUE(RunUntil([&] { return ball->transform.position().y < -1; }, 120));
    EXPECT_EQ(item->getItemState(), State::HIT);
    EXPECT_TRUE(item->isInHitBalls(ball));
    EXPECT_EQ(item->hitBalls.size(), 1u);
    EXPECT_FALSE(item->isRotating);
    EXPECT_TRUE(item->isScaling);
}

TEST_F(CollectItemTest, GoalCollectsAndCreditsEachBallOnce) {
    CollectItem* item = MakeItem();
    GameObject* a = MakeBall();
    GameObject* b = MakeBall();
    Pass(item, a);
    Pass(item, a);  // through twice: listed once
    Pass(item, b);
    EXPECT_EQ(item->hitBalls.size(), 2u);

    EXPECT_TRUE(item->CollectGoal(a));
    EXPECT_TRUE(item->isCollected());
    EXPECT_FALSE(item->isInHitBalls(a));
    EXPECT_FALSE(item->CollectGoal(a));  // the same ball scoring later pays nothing
    EXPECT_TRUE(item->CollectGoal(b));   // another ball that touched it still pays
    EXPECT_FALSE(item->CollectGoal(b));
    EXPECT_FALSE(item->CollectGoal(MakeBall()));  // never touched it

    // Taken for good: its look is gone, a new ball does not mark it, a miss
    // does not bring it back.
    EXPECT_FALSE(item->gameObject()->FindChild("look")->activeSelf());
    GameObject* c = MakeBall();
    Pass(item, c);
    EXPECT_FALSE(item->isInHitBalls(c));
    Miss(c);
    EXPECT_TRUE(item->isCollected());
}

TEST_F(CollectItemTest, MissForgetsTheBallAndTheLastOneRestsTheItem) {
    CollectItem* item = MakeItem();
    Vector3 rest = item->transform().localScale;
    GameObject* a = MakeBall();
    GameObject* b = MakeBall();
    Pass(item, a);
    Pass(item, b);
    RunFrames(10);  // pulsing
    EXPECT_NE(item->transform().localScale.x, rest.x);

    Miss(a);
    EXPECT_FALSE(item->isInHitBalls(a));
    EXPECT_EQ(item->getItemState(), State::HIT);  // b is still listed
    EXPECT_TRUE(item->isScaling);
    EXPECT_FALSE(item->isRotating);
    EXPECT_FALSE(item->CollectGoal(a));

    item->CollectFail(b);  // the level controller may also report the miss
    Miss(b);
    EXPECT_EQ(item->getItemState(), State::NORMAL);
    EXPECT_TRUE(item->hitBalls.empty());
    EXPECT_TRUE(item->isRotating);
    EXPECT_FALSE(item->isScaling);
    EXPECT_FLOAT_EQ(item->transform().localScale.x, rest.x);
}

TEST_F(CollectItemTest, OnlyLiveOwnedBallsMarkIt) {
    CollectItem* item = MakeItem();
    GameObject* owner = MakeBall();
    GameObject* other = MakeBall();
    item->ownerBall = owner;
    Pass(item, other);
    EXPECT_EQ(item->getItemState(), State::NORMAL);
    GameObject* failed = owner;
    failed->GetComponent<BSKBall>()->failed = true;  // judged a miss, still rolling
    Pass(item, failed);
    EXPECT_EQ(item->getItemState(), State::NORMAL);
    failed->GetComponent<BSKBall>()->failed = false;
    Pass(item, owner);
    EXPECT_TRUE(item->isInHitBalls(owner));

    GameObject* post = GameObject::Create("post");  // not a ball
    auto* box = post->AddComponent<BoxCollider>();
    item->ownerBall = nullptr;
    item->OnTriggerEnter(*box);
    EXPECT_EQ(item->hitBalls.size(), 1u);
}

TEST_F(CollectItemTest, SpinsAtRestAndPulsesWhenTouched) {
    CollectItem* item = MakeItem(51);
    ASSERT_TRUE(item->isAnimated && item->isRotating && !item->isScaling);
    item->rotationAngle = {0, 1, 0};
    item->rotationSpeed = 90;
    float start = item->transform().localEulerAngles().y;
    RunSeconds(0.5);
    EXPECT_NEAR(item->transform().localEulerAngles().y - start, 45.0f, 1.6f);
    EXPECT_FLOAT_EQ(item->transform().localScale.x, 1.0f);  // no pulse at rest

    item->endScale = Vector3::one() * 1.5f;
    item->scaleSpeed = 10;
    item->scaleRate = 0.5f;
    Pass(item, MakeBall());
    float before = item->transform().localEulerAngles().y;
    RunSeconds(0.45);  // growing towards endScale
    float grown = item->transform().localScale.x;
    EXPECT_GT(grown, 1.4f);
    EXPECT_NEAR(item->transform().localEulerAngles().y, before, 1e-3f);  // no spin once touched
    RunSeconds(0.1);  // flipped at 0.5 s
    EXPECT_FALSE(item->scalingUp);
    RunSeconds(0.4);
    EXPECT_LT(item->transform().localScale.x, grown - 0.2f);  // shrinking back towards startScale
}

TEST_F(CollectItemTest, StillItemNeverMoves) {
    CollectItem* item = MakeItem(107);
    item->isAnimated = false;
    Quaternion pose = item->transform().localRotation;
    Pass(item, MakeBall());
    RunSeconds(1.0);
    ASSERT_EQ(item->getItemState(), State::HIT);
    EXPECT_FLOAT_EQ(item->transform().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(item->transform().localRotation.y, pose.y);
}

TEST_F(CollectItemTest, LevelSetIsCompletedWhenEveryItemIsCollected) {
    LevelCollectables set;
    set.MakeContainer();
    GameObject* runner = GameObject::Create("runner");
    auto* owner = runner->AddComponent<BSKBall>();  // any component runs the pop-in routines
    std::vector<LevelDataCollect> records{{51, {0, 4, 3}, 2}, {106, {1, 4, 3}, 3}};
    set.CreateGlobal(records, 0, *owner);
    RunSeconds(3.0);
    ASSERT_EQ(set.globalCollectObjs.size(), 2u);
    auto* first = set.globalCollectObjs[0]->GetComponent<CollectItem>();
    auto* second = set.globalCollectObjs[1]->GetComponent<CollectItem>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->collectId, 106);
    EXPECT_EQ(second->score, 3);
    EXPECT_TRUE(set.isCompleted(false));  // no per-ball items
    EXPECT_FALSE(set.isCompleted(true));

    GameObject* ball = MakeBall();
    Pass(first, ball);
    Pass(second, ball);
    EXPECT_FALSE(set.isCompleted(true));  // touched is not collected
    EXPECT_TRUE(first->CollectGoal(ball));
    EXPECT_FALSE(set.isCompleted(true));
    EXPECT_TRUE(second->CollectGoal(ball));
    EXPECT_TRUE(set.isCompleted(true));
}

}  // namespace
}  // namespace swish
