/*
 * Pins down when the engine calls a component's hooks, when destroyed things really go, and how
 * objects are found and posed. Most tests attach Probe components, which add entries such as
 * "a.Awake" to one shared event list, then run frames and compare the whole list, so an extra,
 * missing or misplaced call fails. Destroy takes effect in two stages: lookups and updates pass
 * over the target at once, while its last hooks and the emptying of its references wait for the
 * end of the frame. Tests of destruction therefore check both before and after RunFrame.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InterfaceRef.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

using test::Events;
using test::Probe;
using V = std::vector<std::string>;

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The event list outlives a test, so it is emptied here, after the base set-up and
        // anything that may have logged.
        Events().clear();
    }
};

TEST_F(LifecycleTest, ObjectCreatedActiveWakesAtOnceAndStartsBeforeFirstUpdate) {
    auto* g = GameObject::Create("a");
    auto* p = g->AddComponent<Probe>("a");
    // Without this flag a Probe counts its updates but does not log them.
    p->recordFrameHooks = true;
    EXPECT_EQ(Events(), (V{"a.Awake", "a.OnEnable"}));
    RunFrame();
    // Start comes before the first fixed step as well as the first Update.
    EXPECT_EQ(Events(), (V{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}))
        << "60 fps gives no fixed step in the first frame";
    // Three frames at 60 fps make 50 ms, long enough for at least one fixed step. Start must still
    // have run just once.
    RunFrames(2);
    EXPECT_EQ(p->updates, 3);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "a.Start"), 1);
    EXPECT_GE(p->fixedUpdates, 1);
}

TEST_F(LifecycleTest, DisabledComponentWakesButEnablesOnlyWhenEnabled) {
    auto* g = GameObject::Create("a");
    g->SetActive(false);
    auto* p = g->AddComponent<Probe>("a");
    p->SetEnabled(false);
    EXPECT_TRUE(Events().empty()) << "nothing runs on an inactive object";
    g->SetActive(true);
    // Awake asks only for an active object, while OnEnable also needs the component enabled.
    EXPECT_EQ(Events(), (V{"a.Awake"}));
    RunFrame();
    EXPECT_EQ(p->updates, 0);
    p->SetEnabled(true);
    RunFrame();
    // Start waits too: it runs in the first frame after enabling, not together with Awake.
    EXPECT_EQ(Events(), (V{"a.Awake", "a.OnEnable", "a.Start"}));
    EXPECT_EQ(p->updates, 1);
}

TEST_F(LifecycleTest, NestedActivationPairsOnEnableWithOnDisable) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root);
    auto* leaf = GameObject::Create("leaf", mid);
    auto* off = GameObject::Create("off", mid);
    off->SetActive(false);
    // The probes are added under an inactive root, so their Awake is held back until the root is
    // turned on.
    root->SetActive(false);
    mid->AddComponent<Probe>("mid");
    leaf->AddComponent<Probe>("leaf");
    off->AddComponent<Probe>("off");
    EXPECT_TRUE(Events().empty());

    root->SetActive(true);
    // "off" is inactive in its own right, so turning on the root does not wake it.
    EXPECT_EQ(Events(), (V{"mid.Awake", "mid.OnEnable", "leaf.Awake", "leaf.OnEnable"}));
    Events().clear();

    leaf->SetActive(false);
    mid->SetActive(false);  // leaf is already off: only mid hears it
    EXPECT_EQ(Events(), (V{"leaf.OnDisable", "mid.OnDisable"}));
    Events().clear();

    leaf->SetActive(true);  // still under an inactive parent
    EXPECT_TRUE(Events().empty());
    mid->SetActive(true);
    off->SetActive(true);
    // Turning on mid brings leaf along, because leaf's own flag was set while its parent was off.
    // Neither wakes a second time; off was never awake, so its Awake comes first.
    EXPECT_EQ(Events(), (V{"mid.OnEnable", "leaf.OnEnable", "off.Awake", "off.OnEnable"}));
    Events().clear();

    // Moving under an inactive parent deactivates in the hierarchy.
    auto* shelf = GameObject::Create("shelf");
    shelf->SetActive(false);
    leaf->SetParent(shelf);
    EXPECT_EQ(Events(), (V{"leaf.OnDisable"}));
    EXPECT_FALSE(leaf->activeInHierarchy());
    // Only the state in the hierarchy changed. The object's own flag is kept, and so it can come
    // back when its parents are active.
    EXPECT_TRUE(leaf->activeSelf());
}

TEST_F(LifecycleTest, BuiltTreeExistsWholeBeforeAnyHook) {
    std::vector<bool> sawSibling;
    // The builder refers to this test's locals, so it may be loaded only while the test is
    // running.
    SceneManager::Register("lifecycle.build", [&] {
        auto* a = GameObject::Create("a");
        auto* pa = a->AddComponent<Probe>("a");
        // Looks for an object that is created later than this one, which succeeds only if Awake
        // waits for the whole tree.
        pa->onAwake = [&] { sawSibling.push_back(GameObject::Find("b/child") != nullptr); };
        auto* b = GameObject::Create("b");
        b->AddComponent<Probe>("b");
        GameObject::Create("child", b)->AddComponent<Probe>("child");
        EXPECT_TRUE(Events().empty()) << "no hook while the scene is being built";
    });
    ASSERT_TRUE(SceneManager::LoadNow("lifecycle.build"));
    RunFrame();
    EXPECT_EQ(sawSibling, std::vector<bool>{true});
    // Awake and OnEnable run as a pair for each object in the order of creation, and every Start
    // comes after the last of these pairs.
    EXPECT_EQ(Events(), (V{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "child.Awake", "child.OnEnable",
                           "a.Start", "b.Start", "child.Start"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToFrameEnd) {
    auto* killer = GameObject::Create("killer")->AddComponent<Probe>("killer");
    auto* victim = GameObject::Create("victim");
    auto* vp = victim->AddComponent<Probe>("victim");
    GameObject::Create("kid", victim)->AddComponent<Probe>("kid");
    Ref<GameObject> ref(victim);
    Ref<Probe> probeRef(vp);
    RunFrame();
    Events().clear();
    // From here the victim logs its frame hooks, so an Update or LateUpdate that still ran after
    // Destroy would show in the list.
    vp->recordFrameHooks = true;

    bool aliveInFrame = false;
    // The killer was created before the victim and updates first, so the victim's own Update is
    // still to come when Destroy is called.
    killer->onUpdate = [&] {
        Destroy(ref.get());
        aliveInFrame = static_cast<bool>(ref);
        killer->onUpdate = nullptr;
    };
    RunFrame();
    std::erase(Events(), "victim.FixedUpdate");  // the frame's fixed step ran before Update
    EXPECT_TRUE(aliveInFrame) << "the object lives until the end of the frame";
    // Its own Update and LateUpdate of that frame are skipped; OnDisable
    // then OnDestroy, children included, at the end of the frame.
    EXPECT_EQ(Events(), (V{"victim.OnDisable", "kid.OnDisable", "victim.OnDestroy", "kid.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

// The pattern of the game's long-lived controllers: the first copy publishes
// itself, a later copy removes its own object while it wakes.
struct Single : Component {
    // Shared by all copies and kept between tests, hence the resets around its use. As a Ref it
    // empties when its object is destroyed, so a copy made later can take the place.
    static inline Ref<Single> instance;
    void Awake() override {
        if (instance && instance.get() != this) {
            Events().push_back(gameObject()->name + ".duplicate");
            Destroy(gameObject());
            // Leaves before the assignment below, or the dying copy would replace the one that
            // stays.
            return;
        }
        instance = this;
    }
};

TEST_F(LifecycleTest, SecondCopyDestroyingItselfInAwakeWakesNothingElse) {
    Single::instance.reset();
    SceneManager::Register("lifecycle.single", [] {
        auto* g = GameObject::Create("copy");
        // Single goes on ahead of the helper, so its Awake can destroy the object before the
        // helper has its turn.
        g->AddComponent<Single>();
        g->AddComponent<Probe>("copy.helper");
    });
    ASSERT_TRUE(SceneManager::LoadNow("lifecycle.single"));
    RunFrame();
    Ref<Single> first = Single::instance;
    Events().clear();
    GameObject* keep = first->gameObject();
    // Keeps the first copy through the second load, so that two copies meet.
    DontDestroyOnLoad(keep);
    // With the first copy renamed, "copy" in the events and in the Find below can mean only the
    // second one.
    keep->name = "kept";
    SceneManager::Load("lifecycle.single");
    RunFrames(2);
    // The helper's OnDestroy is absent as well: a component that never woke gets no closing hooks.
    EXPECT_EQ(Events(), (V{"copy.duplicate"})) << "the copy's other components never woke";
    EXPECT_EQ(Single::instance, first);
    EXPECT_EQ(GameObject::Find("copy"), nullptr);
    Single::instance.reset();
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    auto* g = GameObject::Create("g");
    auto* a = g->AddComponent<Probe>("a");
    g->AddComponent<Probe>("b");
    RunFrame();
    Events().clear();
    Destroy(a);
    // name() gives the object's name and not the probe's label. The call shows that a Probe is
    // still found right after the other one was destroyed.
    EXPECT_EQ(g->GetComponent<Probe>()->name(), "g");
    RunFrame();
    EXPECT_EQ(Events(), (V{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(g->components().size(), 1u);
    EXPECT_TRUE(Ref<GameObject>(g));
}

// GetComponent keeps its last answers per object: they follow every add and
// destroy at once, for more types than it keeps.
TEST_F(LifecycleTest, GetComponentFollowsAddsAndDestroysAtOnce) {
    struct A : Component {};
    struct B : Component {};
    struct C : Component {};
    struct D : Component {};
    auto* g = GameObject::Create("g");
    // The answer "none" can be remembered too, so the Add that follows has to replace it.
    EXPECT_EQ(g->GetComponent<Probe>(), nullptr);  // asked while there is none
    auto* first = g->AddComponent<Probe>("first");
    auto* second = g->AddComponent<Probe>("second");
    EXPECT_EQ(g->GetComponent<Probe>(), first);
    // Asking for the base type gives the earliest component still alive.
    EXPECT_EQ(g->GetComponent<Component>(), first);
    // Asking after more types than are kept still answers right.
    auto* a = g->AddComponent<A>();
    // The second round asks again after the other types may have pushed an answer out, so both
    // remembered and fresh answers are checked.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(g->GetComponent<A>(), a);
        EXPECT_EQ(g->GetComponent<B>(), nullptr);
        EXPECT_EQ(g->GetComponent<C>(), nullptr);
        EXPECT_EQ(g->GetComponent<D>(), nullptr);
        EXPECT_EQ(g->GetComponent<Probe>(), first);
    }
    auto* d = g->AddComponent<D>();
    // D was answered with null in the loop above, and that answer must not outlive the Add.
    EXPECT_EQ(g->GetComponent<D>(), d);
    Destroy(first);
    EXPECT_EQ(g->GetComponent<Probe>(), second);  // before the frame ends
    EXPECT_EQ(g->GetComponent<Component>(), second);
    RunFrame();
    EXPECT_EQ(g->GetComponent<Probe>(), second);
    Destroy(second);
    Destroy(a);
    EXPECT_EQ(g->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(g->GetComponent<A>(), nullptr);
    // Two components are destroyed but still waiting for the frame's end, so the lookup has to
    // pass over both to reach d.
    EXPECT_EQ(g->GetComponent<Component>(), d);
    RunFrame();
    EXPECT_EQ(g->GetComponent<Component>(), d);
    EXPECT_EQ(g->components().size(), 1u);
}

TEST_F(LifecycleTest, ObjectAddedDuringUpdateJoinsTheNextFrame) {
    auto* spawner = GameObject::Create("spawner")->AddComponent<Probe>("spawner");
    Probe* spawned = nullptr;
    spawner->onUpdate = [&] {
        spawner->onUpdate = nullptr;
        spawned = GameObject::Create("new")->AddComponent<Probe>("new");
    };
    RunFrame();
    ASSERT_NE(spawned, nullptr);
    // Created in the middle of the frame's updates, the object is not added to the pass already
    // under way.
    EXPECT_EQ(spawned->updates, 0);
    RunFrame();
    EXPECT_EQ(spawned->updates, 1);
    // The new object wakes as soon as it is created, but its Start belongs to the following frame,
    // just before its first Update.
    EXPECT_EQ(Events(), (V{"spawner.Awake", "spawner.OnEnable", "spawner.Start", "new.Awake", "new.OnEnable", "new.Start"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    Ref<GameObject> g(GameObject::Create("g"));
    Destroy(g.get(), 0.5f);
    // Checks at 0.45 and then at 0.55 seconds, which leaves about three frames at 60 fps on either
    // side of the 0.5 second delay.
    RunSeconds(0.45);
    EXPECT_TRUE(g);
    RunSeconds(0.1);
    EXPECT_FALSE(g);
}

TEST_F(LifecycleTest, RefOfSlotReusedByANewObjectStaysEmpty) {
    Ref<GameObject> old(GameObject::Create("old"));
    Destroy(old.get());
    // The slot is given back when the frame ends, so a frame must run before the next Create can
    // take it.
    RunFrame();
    // The freed slot is taken again: the generation tells them apart.
    auto* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(old);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

// An interface a component implements beside Component, so that its
// subobject sits at another address than the Object part.
class Sized {
public:
    virtual ~Sized() = default;
    virtual int Size() const = 0;
};

class SizedProbe : public Component, public Sized {
public:
    int size = 0;
    int Size() const override { return size; }
};

TEST_F(LifecycleTest, InterfaceRefReachesItsImplementerUntilItIsDestroyed) {
    auto* g = GameObject::Create("g");
    auto* c = g->AddComponent<SizedProbe>();
    c->size = 7;
    // Made from the concrete type, so the reference can hold the address of the Sized part. The
    // call to Size below would not reach the right function through the Component address.
    InterfaceRef<Sized> ref(c);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->Size(), 7);
    EXPECT_FALSE(InterfaceRef<Sized>(nullptr));
    Destroy(c);
    EXPECT_TRUE(ref) << "alive until the frame ends";
    RunFrame();
    EXPECT_FALSE(ref);
    // The freed slot is taken again: the generation tells them apart.
    g->AddComponent<SizedProbe>();
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, LookupsByNamePathAndTag) {
    auto* root = GameObject::Create("machine");
    // The inner Create runs first, which gives the path machine/basket/ring.
    auto* ring = GameObject::Create("ring", GameObject::Create("basket", root));
    ring->tag = "basket";
    auto* hidden = GameObject::Create("hidden", root);
    // Carries the same tag as ring, so the tag lookup below also shows that inactive objects are
    // left out.
    hidden->tag = "basket";
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("ring"), ring);
    EXPECT_EQ(GameObject::Find("machine/basket/ring"), ring);
    EXPECT_EQ(root->FindChild("basket/ring"), ring);
    EXPECT_EQ(root->FindChild("ring"), nullptr) << "FindChild looks at direct children";
    EXPECT_EQ(root->FindInDescendants("ring"), ring);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(root->FindInDescendants("hidden"), hidden);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("basket"), std::vector<GameObject*>{ring});
}

TEST_F(LifecycleTest, SendMessageReachesHandlersOfOneObject) {
    struct Mode : Component {
        int started = 0;
        // Counts only the message it knows. The raised counter is not zero, so the result is true
        // and the message is taken; any other message gives false and leaves the counter alone.
        bool OnMessage(const std::string& m) override { return m == "DoStartGame" && ++started; }
    };
    auto* g = GameObject::Create("controller");
    auto* mode = g->AddComponent<Mode>();
    auto* other = GameObject::Create("other")->AddComponent<Mode>();
    g->SendMessage("DoStartGame");
    EXPECT_EQ(mode->started, 1);
    EXPECT_EQ(other->started, 0);
    g->SendMessage("Nobody");
    EXPECT_TRUE(LogContains("GameObject.SendMessage Nobody has no receiver on controller"));
}

TEST_F(LifecycleTest, WorldPoseFollowsParentAndSurvivesReparenting) {
    auto* parent = GameObject::Create("p");
    parent->transform.localPosition = {1, 2, 3};
    parent->transform.localRotation = Quaternion::Euler(0, 90, 0);
    parent->transform.localScale = {2, 2, 2};
    auto* child = GameObject::Create("c", parent);
    child->transform.localPosition = {0, 0, 1};
    // Scale comes first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), the quarter
    // turn makes it (2, 0, 0), and adding (1, 2, 3) gives (3, 2, 3).
    Vector3 w = child->transform.position();
    EXPECT_NEAR(w.x, 3, 1e-5);  // 2 units along the parent's forward, which is +x
    EXPECT_NEAR(w.y, 2, 1e-5);
    EXPECT_NEAR(w.z, 3, 1e-5);
    uint64_t before = child->transform.version();
    // Leaving the parent keeps the place in the world, so the local values are rewritten: the
    // child takes over the parent's scale of 2 as its own.
    child->SetParent(nullptr);
    Vector3 kept = child->transform.position();
    EXPECT_NEAR(kept.x, 3, 1e-5);
    EXPECT_NEAR(kept.z, 3, 1e-5);
    EXPECT_NEAR(child->transform.localScale.x, 2, 1e-5);
    parent->transform.localPosition.x = 5;
    GameObject::Create("c2", parent);
    // The version taken before the move must be out of date, since anything that relies on it
    // would otherwise keep the old pose.
    EXPECT_NE(before, child->transform.version());
    // There and back through all three parts of the pose: (1, -2, 0.5) goes to (6, -2, 1) with the
    // parent now at x 5, and the inverse must return the start.
    Vector3 back = parent->transform.InverseTransformPoint(parent->transform.TransformPoint({1, -2, 0.5f}));
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, -2, 1e-5);
    EXPECT_NEAR(back.z, 0.5f, 1e-5);
}

}  // namespace
}  // namespace swish
