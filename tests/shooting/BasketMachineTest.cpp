// The machine's components on a real machine template, and the shared
// net-collider table.
#include <gtest/gtest.h>

#include <cmath>

#include "config/BSKGameConfig.h"
#include "content/ShootingSceneBuilder.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/physics/Cloth.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/tween/Animator.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "shooting/BasketMachine.h"
#include "shooting/BasketsSet.h"
#include "shooting/GoalEffect.h"
#include "shooting/MachineBoss.h"
#include "shooting/MachineColorsConfig.h"
#include "shooting/NetColliderTable.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

class Machine : public EngineFixture {
protected:
    // Templates are registered before any test body runs, because Make instantiates machines by
    // template name.
    void SetUp() override {
        EngineFixture::SetUp();
        ShootingSceneBuilder::RegisterTemplates();
    }
    // Builds the name from the id, so 3 asks for "machine_3", and runs one frame before handing
    // the machine over. The result is not checked, so the id must belong to a registered machine
    // that carries a BasketMachine.
    BasketMachine* Make(int id) {
        GameObject* m = Templates::Instantiate("machine_" + std::to_string(id));
        RunFrame();
        return m->GetComponent<BasketMachine>();
    }
};

TEST_F(Machine, WakesOnItsFirstSetAndUnknownSetIdsKeepIt) {
    BasketMachine* m = Make(3);
    ASSERT_EQ(m->basketsSets.size(), 3u);
    EXPECT_EQ(m->BasketsSet(), m->basketsSets[0].get());
    EXPECT_EQ(m->Baskets().size(), 1u);
    // An id that matches no set leaves the current set showing, so the machine is not left without
    // baskets.
    m->ChooseBasketsSet(99);
    EXPECT_EQ(m->BasketsSet(), m->basketsSets[0].get());
    // Ids are not indexes: set id 2 is the entry at index 1, and choosing it also deactivates the
    // set shown before.
    m->ChooseBasketsSet(2);
    EXPECT_EQ(m->Baskets().size(), 2u);
    EXPECT_FALSE(m->basketsSets[0]->activeSelf());
    EXPECT_TRUE(m->basketsSets[1]->activeSelf());
}

// The id is the number after the underscore in the object's name, so "set_12" gives 12. When no
// number follows, both components return 0 and log a parse error that names the object.
TEST_F(Machine, IdsComeFromTheNameWhenTheTemplateSetsNone) {
    struct Case { std::string name; int id; bool error; };
    for (const Case& c : {Case{"set_12", 12, false}, Case{"set_x", 0, true}, Case{"set_", 0, true}}) {
        GameObject* o = GameObject::Create(c.name);
        auto* bs = o->AddComponent<BasketsSet>();
        auto* boss = o->AddComponent<MachineBoss>();
        EXPECT_EQ(bs->GetId(), c.id) << c.name;
        EXPECT_EQ(boss->GetId(), c.id) << c.name;
        EXPECT_EQ(LogContains("BasketsSet.GetId parse err " + c.name), c.error);
        EXPECT_EQ(LogContains("MachineBoss.GetId parse err " + c.name), c.error);
    }
    GameObject* o = GameObject::Create("named_3");
    auto* set = o->AddComponent<BasketsSet>();
    // An id set on the component wins over the name: the result is 7, not the 3 in "named_3".
    set->id = 7;
    EXPECT_EQ(set->GetId(), 7);
}

TEST_F(Machine, ChooseBossShowsOnlyTheMatchingOne) {
    BasketMachine* m = Make(4);
    ASSERT_EQ(m->bosses.size(), 2u);
    EXPECT_FALSE(m->bosses[0]->activeSelf());
    m->ChooseBoss(2);
    EXPECT_FALSE(m->bosses[0]->activeSelf());
    EXPECT_TRUE(m->bosses[1]->activeSelf());
    // Unlike the basket sets, an unknown boss id hides the boss that was showing, so none is left
    // active.
    m->ChooseBoss(5);
    EXPECT_FALSE(m->bosses[1]->activeSelf());
}

TEST_F(Machine, ScoreboardShowsThreeDigits) {
    BasketMachine* m = Make(1);
    struct Case { int n; const char* text; };
    // Three digits is a minimum: 7 is padded to "007" while 1234 is shown whole. The minus sign is
    // not counted in the width, so -7 becomes "-007", where a plain %03d would print "-07".
    for (Case c : {Case{0, "000"}, Case{7, "007"}, Case{42, "042"}, Case{1234, "1234"}, Case{-7, "-007"}}) {
        m->SetScore(c.n);
        m->SetCdTime(c.n);
        EXPECT_EQ(m->scoreText->text, c.text);
        EXPECT_EQ(m->timeText->text, c.text);
    }
}

TEST_F(Machine, ColourDressingPaintsItsOwnMaterialAtTheEndOfTheFrame) {
    BasketMachine* m = Make(2);
    auto* colors = m->gameObject()->GetComponent<MachineColorsConfig>();
    auto shared = colors->colorMat;
    m->ChangeColor(3);
    // The machine has its own material as soon as ChangeColor returns, but the colour is compared
    // only after a frame has run. Using a separate material keeps one machine's colour off the
    // shared one.
    ASSERT_TRUE(m->ownColorMaterial());
    EXPECT_NE(m->ownColorMaterial(), shared.get());
    RunFrame();
    EXPECT_EQ(m->ownColorMaterial()->color, colors->getColor(3));
    // An unknown colour id falls back to the first entry of the list.
    EXPECT_EQ(colors->getColor(99), colors->colors.front().color);
    EXPECT_TRUE(LogContains("BasketballPole.ChangeColor 3"));
}

TEST_F(Machine, ComboPicturePerRunLength) {
    BSKGameConfig::comboSprites = {"c2", "c3", "c4"};
    GameObject* o = GameObject::Create("goal");
    auto* fx = o->AddComponent<GoalEffect>();
    GameObject* sp = GameObject::Create("sp", o);
    auto* img = sp->AddComponent<Image>();
    auto* anim = sp->AddComponent<Animator>();
    AnimatorMotion m;
    m.duration = 1;
    anim->AddState("Combo", m);
    fx->spCombo = sp;
    RunFrame();
    struct Case { int combo; const char* sprite; };
    // The picture index is the run length minus 2, held at the last entry: 2 gives index 0, "c2",
    // while 5 would give index 3 and so stays at "c4". A run of 1 leaves the picture untouched.
    for (Case c : {Case{1, ""}, Case{2, "c2"}, Case{3, "c3"}, Case{5, "c4"}, Case{9, "c4"}}) {
        // Reset for each case so that a picture left by the previous one cannot satisfy the check.
        img->sprite = "";
        fx->PlayCombo(c.combo);
        EXPECT_EQ(img->sprite, c.sprite) << c.combo;
    }
    // The list is static configuration shared by the whole test program, so it must not keep these
    // names for later tests.
    BSKGameConfig::comboSprites.clear();
}

TEST_F(Machine, NetTableTakesDeadSlotsAndRefusesWhenFull) {
    NetColliderTable table(3);
    std::vector<SphereCollider*> cs;
    for (int i = 0; i < 4; ++i) cs.push_back(GameObject::Create("b" + std::to_string(i))->AddComponent<SphereCollider>());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(table.Register(cs[static_cast<size_t>(i)]));
    EXPECT_FALSE(table.Register(cs[3]));  // every slot holds a live ball
    // Deactivating the object is enough to free its slot; the collider need not be destroyed. The
    // refused fourth collider then takes over slot 1 and the other slots stay where they are.
    cs[1]->gameObject()->SetActive(false);
    EXPECT_TRUE(table.Register(cs[3]));
    EXPECT_EQ(table.slot(1), cs[3]);
    Cloth* cloth = GameObject::Create("net")->AddComponent<Cloth>();
    // The cloth receives one pair per slot in table order, so the collider in slot 1 turns up as
    // the first member of pair 1.
    table.ApplyTo(cloth);
    ASSERT_EQ(cloth->sphereColliders.size(), 3u);
    EXPECT_EQ(cloth->sphereColliders[1].first.get(), cs[3]);
}

}  // namespace
}  // namespace swish

namespace swish {
namespace {

TEST_F(Machine, MovingBasketsRunAtRealSpeedAndGoBackInPlace) {
    BasketMachine* m = Make(1);
    GameObject* set = m->BasketsSet();
    auto* anim = set->GetComponent<Animator>();
    m->StartMoveBaskets();
    // The speed is the inverse of the game's time scale, so the two cancel out: a scale of 2 would
    // give a speed of 0.5.
    EXPECT_NEAR(anim->speed, 1.0f / BSKGameConfig::gameTimeScale, 1e-6f);
    RunSeconds(0.5);
    EXPECT_GT(std::fabs(set->transform.localPosition.x), 0.05f);
    m->ResetBasketsPos();
    RunFrames(2);
    EXPECT_FALSE(anim->GetBool("move"));
    // Compared exactly, because the reset has to put the set back at zero and not just near it.
    EXPECT_EQ(set->transform.localPosition.x, 0.0f);
}

}  // namespace
}  // namespace swish

#include "platform/engine/Time.h"
#include "platform/engine/render/ParticleSystem.h"
#include "shooting/EffectController.h"
#include "shooting/MachineStripeLightGroup.h"

namespace swish {
namespace {

TEST_F(Machine, SecondEffectCatalogueDestroysItsObject) {
    auto* first = GameObject::Create("fx1")->AddComponent<EffectController>();
    GameObject::Create("fx2")->AddComponent<EffectController>();
    // The duplicate is looked up only after a frame has passed. The first catalogue stays the
    // instance and the second loses its whole object, not just the component.
    RunFrame();
    EXPECT_EQ(EffectController::instance.get(), first);
    EXPECT_EQ(GameObject::Find("fx2"), nullptr);
    EXPECT_TRUE(LogContains(" component is singleton, Destroying object fx2"));
}

TEST_F(Machine, LightsChaseInTurnWhileRunning) {
    GameObject* strip = GameObject::Create("strip");
    auto* group = strip->AddComponent<MachineStripeLightGroup>();
    std::vector<ParticleSystem*> ps;
    for (int i = 0; i < 3; ++i) {
        GameObject* light = GameObject::Create("light", strip);
        auto* p = GameObject::Create("ParticleSystem", light)->AddComponent<ParticleSystem>();
        // With play on awake off, a system found playing below was started by the light group.
        p->main.playOnAwake = false;
        p->main.loop = false;
        p->emission.rateOverTime = 0;
        ps.push_back(p);
        group->lights.push_back(light);
    }
    group->colors = {Color::red(), Color::green()};
    Time::SetTimeScale(1);
    RunFrame();
    // With two colours on three lights the order is red, green, red, so the third light wraps
    // round to the first colour.
    EXPECT_EQ(ps[2]->main.startColor, Color::red());  // colours repeat round the strip
    EXPECT_EQ(ps[1]->main.startColor, Color::green());
    // 0.1 s, then one light every 0.3 s of game time.
    auto played = [&] {
        int n = 0;
        for (auto* p : ps)
            if (p->isPlaying()) ++n;
        return n;
    };
    double t0 = Time::time();
    while (Time::time() < t0 + 0.35) RunFrame();
    // The first light is due at 0.1 + 0.3 = 0.4 s, so the checks at 0.35 s and 0.45 s sit on
    // either side of it.
    EXPECT_EQ(played(), 0);
    while (Time::time() < t0 + 0.45) RunFrame();
    EXPECT_TRUE(ps[0]->isPlaying());
    // Stopped: the light already waited for may still go; none after it.
    group->runLight = false;
    // Half a second outlasts one 0.3 s step, so a light already being waited for goes on within
    // this time. The clear that follows wipes it, and the next 2 s, room for six more steps, must
    // stay dark.
    RunSeconds(0.5);
    for (auto* p : ps) p->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    RunSeconds(2);
    EXPECT_EQ(played(), 0);
}

}  // namespace
}  // namespace swish
