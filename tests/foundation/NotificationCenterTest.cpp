/*
 * Checks an event bus that maps names to ordered lists of handlers, each handler being an owner
 * together with one of its methods. Listeners write to a shared journal, so a single comparison
 * shows who was called, in what order and with or without a bag. The bus is shared by the whole
 * process, so the plain fixture resets process state before each test. The last test needs a
 * running engine, because it destroys the component that owns a handler and then notifies again.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessState.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

// A listener that records every call in a shared journal.
struct Listener {
    std::string tag;
    // Not owned. Listeners share one journal so that the order of calls across them can be seen.
    std::vector<std::string>* journal;
    // The suffix tells a call without a bag from one that carries a bag.
    void OnA(DelegateNoti::Param p) { journal->push_back(tag + ":A" + (p ? "" : "(null)")); }
    void OnB(DelegateNoti::Param) { journal->push_back(tag + ":B"); }
    void Throw(DelegateNoti::Param) { throw std::runtime_error("boom"); }
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // Handlers left by an earlier test would otherwise still be registered and point at listeners
    // that no longer exist.
    void SetUp() override { ProcessState::ResetAll(); }
    // Looked up on each use rather than stored, because a test may reset process state halfway
    // through.
    NotificationCenter& bus() { return NotificationCenter::getInstance(); }
    std::vector<std::string> journal;
    Listener one{"one", &journal};
    Listener two{"two", &journal};
};

TEST_F(NotificationCenterTest, CallsHandlersInRegistrationOrderAndReRegisterMovesToEnd) {
    bus().Register("e", DelegateNoti(&one, &Listener::OnA));
    bus().Register("e", DelegateNoti(&two, &Listener::OnA));
    bus().Register("e", DelegateNoti(&one, &Listener::OnB));
    bus().Notify("e");
    EXPECT_EQ(journal, (std::vector<std::string>{"one:A(null)", "two:A(null)", "one:B"}));

    journal.clear();
    // Removing and adding again gives up the old place: the handler that ran first now runs last.
    bus().UnRegister("e", DelegateNoti(&one, &Listener::OnA));
    bus().Register("e", DelegateNoti(&one, &Listener::OnA));
    bus().Notify("e");
    EXPECT_EQ(journal, (std::vector<std::string>{"two:A(null)", "one:B", "one:A(null)"}));
}

TEST_F(NotificationCenterTest, EqualityIsOwnerAndMethod) {
    // Same owner and method twice: one entry, one call, one removal empties it.
    bus().Register("e", DelegateNoti(&one, &Listener::OnA));
    // The second registration matches the entry already there and adds nothing, so one removal is
    // enough to empty the list.
    bus().Register("e", DelegateNoti(&one, &Listener::OnA));
    EXPECT_EQ(bus().HandlerCount("e"), 1);
    bus().Notify("e");
    EXPECT_EQ(journal.size(), 1u);

    // Another method of the same owner, or the same method of another owner, is a different handler.
    EXPECT_FALSE(DelegateNoti(&one, &Listener::OnA) == DelegateNoti(&one, &Listener::OnB));
    EXPECT_FALSE(DelegateNoti(&one, &Listener::OnA) == DelegateNoti(&two, &Listener::OnA));

    bus().UnRegister("e", DelegateNoti(&one, &Listener::OnA));
    EXPECT_EQ(bus().HandlerCount("e"), 0);
    journal.clear();
    bus().Notify("e");  // the list stays, empty
    EXPECT_TRUE(journal.empty());
}

TEST_F(NotificationCenterTest, UnknownNamesAndHandlersAreIgnored) {
    bus().Notify("never_registered");
    bus().UnRegister("never_registered", DelegateNoti(&one, &Listener::OnA));
    bus().Register("e", DelegateNoti(&one, &Listener::OnA));
    // The method is the same but the owner differs, so nothing matches and the entry of the first
    // listener stays.
    bus().UnRegister("e", DelegateNoti(&two, &Listener::OnA));
    EXPECT_EQ(bus().HandlerCount("e"), 1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(NotificationCenterTest, PassesTheSameBagAndStopsAtAThrowingHandler) {
    std::vector<const GenericDictionary*> seen;
    // Both readers append to the same vector, so its size is the number of calls and each element
    // is the address one of them received.
    struct Reader {
        std::vector<const GenericDictionary*>* seen;
        void On(DelegateNoti::Param p) { seen->push_back(p); }
    } r1{&seen}, r2{&seen};
    GenericDictionary bag;
    bag.Add("id", 3);
    bus().Register(NotificationCenter::ITEM_ADD, DelegateNoti(&r1, &Reader::On));
    bus().Register(NotificationCenter::ITEM_ADD, DelegateNoti(&r2, &Reader::On));
    bus().Notify(NotificationCenter::ITEM_ADD, bag);
    ASSERT_EQ(seen.size(), 2u);
    // Addresses are compared, not contents: every handler must see the caller's own bag and not a
    // copy.
    EXPECT_EQ(seen[0], &bag);
    EXPECT_EQ(seen[1], &bag);

    bus().Register("t", DelegateNoti(&one, &Listener::OnA));
    bus().Register("t", DelegateNoti(&two, &Listener::Throw));
    bus().Register("t", DelegateNoti(&one, &Listener::OnB));
    // The exception leaves Notify and reaches the caller, and the handlers after the throwing one
    // are skipped. The journal therefore holds the first call and no \"one:B\".
    EXPECT_THROW(bus().Notify("t"), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"one:A(null)"}));
}

TEST_F(NotificationCenterTest, NoHistoryAndAFreshBusPerProcessState) {
    // Sent before anyone listens. The notice is not kept, so registering afterwards delivers
    // nothing.
    bus().Notify("e");
    bus().Register("e", DelegateNoti(&one, &Listener::OnA));
    EXPECT_TRUE(journal.empty());
    ProcessState::ResetAll();
    EXPECT_EQ(bus().HandlerCount("e"), 0);
}

TEST(NotificationCenterNames, TableIsCompleteAndUnique) {
    const auto& names = NotificationCenter::AllEventNames();
    // The count is fixed on purpose: adding or removing an event name means changing it here too.
    EXPECT_EQ(names.size(), 28u);
    // A set drops duplicates, so equal sizes mean that no two events share a text.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // Names differ in letter case, so the exact characters matter to whoever uses the text instead
    // of the constant.
    EXPECT_STREQ(NotificationCenter::GEM_CHANGE, "gem_change");
    EXPECT_STREQ(NotificationCenter::RANK_PERIOD_CHOOSE, "rank_period_choose");
    EXPECT_STREQ(NotificationCenter::CONN_LOST, "CONN_LOST");
}

// A listener that forgets to remove its handler when it is destroyed.
struct ForgetfulListener : Component {
    // Points at a counter outside the component, so it can still be read after the component is
    // destroyed.
    int* calls = nullptr;
    void OnEvent(DelegateNoti::Param) { ++*calls; }
};

class NotificationCenterOwnerTest : public EngineFixture {};

TEST_F(NotificationCenterOwnerTest, AHandlerOfADestroyedComponentIsDroppedNotCalled) {
    int calls = 0;
    GameObject* obj = GameObject::Create("listener");
    auto* l = obj->AddComponent<ForgetfulListener>();
    l->calls = &calls;
    auto& bus = NotificationCenter::getInstance();
    bus.Register(NotificationCenter::COIN_CHANGE, DelegateNoti(l, &ForgetfulListener::OnEvent));
    bus.Notify(NotificationCenter::COIN_CHANGE);
    EXPECT_EQ(calls, 1);

    Destroy(obj);
    // Destruction takes effect when the frame ends, so a frame has to pass before the owner counts
    // as gone.
    RunFrame();
    // This call is what finds the dead owner: it skips the handler, removes the entry and logs the
    // event name. Running the handler would touch a destroyed object.
    bus.Notify(NotificationCenter::COIN_CHANGE);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bus.HandlerCount(NotificationCenter::COIN_CHANGE), 0);
    EXPECT_TRUE(LogContains("NotificationCenter.Notify dropped a handler of a destroyed owner for coin_change"));
}

}  // namespace
}  // namespace swish
