// Every ball that comes to rest in the machine ends in the tray: none stays
// out of play on the top of a wall, a post or a ledge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/BallTemplates.h"
#include "content/ShootingTray.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "shooting/BasketMachine.h"
#include "shooting/ShootingSceneFixture.h"

namespace swish {
namespace {

class TrayReturn : public ShootingSceneFixture {};

TEST_F(TrayReturn, ABallLeftAtRestOnAnyLedgeRollsBackIntoTheTray) {
    GameObject* tray = GameObject::Find("Tray");
    GameObject* machine = gc().Machine() ? gc().Machine()->gameObject() : nullptr;
    ASSERT_TRUE(tray && machine);
    GameObject* bed = tray->FindInDescendants("tray_bed");
    ASSERT_TRUE(bed);
    struct Ledge {
        GameObject* under;
        const char* name;
    };
    // Tops a bouncing ball can land on (the glass sides, the back and the
    // poles end under the roof: no ball fits on them).
    const Ledge ledges[] = {
        {bed, "side_left"},      {bed, "side_right"},     {bed, "wall_back"},    {tray, "guide_left"},
        {tray, "guide_right"},   {tray, "return_pane"},   {machine, "top_bar"},  {machine, "post_left"},
        {machine, "post_right"}, {machine, "roof"},       {machine, "board"},
    };
    float r = BallTemplates::kRadius * 2.5f;
    for (const Ledge& l : ledges) {
        SCOPED_TRACE(l.name);
        GameObject* o = l.under->FindInDescendants(l.name);
        ASSERT_TRUE(o);
        auto* box = o->GetComponent<BoxCollider>();
        ASSERT_TRUE(box);
        gc().ClearBalls();
        RunFrame();
        GameObject* ball = gc().CreateBall(1, 0);
        ASSERT_TRUE(ball);
        // Dropped from a little above the middle of its top.
        Vector3 top = o->transform.position() + o->transform.rotation() * Vector3{0, box->size.y / 2, 0};
        ball->transform.SetPosition(top + Vector3{0, r + 0.2f, 0});
        auto* rb = ball->GetComponent<RigidBody>();
        rb->SetVelocity(Vector3::zero());
        RunSeconds(20);
        Vector3 p = ball->transform.position();
        bool inFold = std::fabs(p.z - ShootingTray::kFoldZ) < 0.5f && std::fabs(p.x) < ShootingTray::kHalfWidth &&
                      p.y < ShootingTray::kFoldY + 0.6f;
        EXPECT_TRUE(inFold && rb->velocity().magnitude() < 0.2f)
            << "rests at " << p.x << "," << p.y << "," << p.z << " moving " << rb->velocity().magnitude();
    }
}

}  // namespace
}  // namespace swish
