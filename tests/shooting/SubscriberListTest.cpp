// Handlers that change the list while it is being invoked: only those
// registered when the call starts run, and none that left meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "shooting/SubscriberList.h"

namespace swish {
namespace {

struct Probe : Component {
    int calls = 0;
    std::function<void()> onFirstCall;
    void Call() {
        if (++calls == 1 && onFirstCall) onFirstCall();
    }
};

TEST(SubscriberList, HandlersRemovedDuringTheCallAreSkippedAndTheRestStillRun) {
    struct Case {
        const char* name;
        int by;                   // the probe whose first call removes
        std::vector<int> removes;
        std::vector<int> first;   // calls after one Invoke
        std::vector<int> second;  // and after another
    };
    const Case cases[] = {
        {"itself", 0, {0}, {1, 1, 1}, {1, 2, 2}},
        {"the next one", 0, {1}, {1, 0, 1}, {2, 0, 2}},
        {"one already called", 1, {0}, {1, 1, 1}, {1, 2, 2}},
        {"itself and the last", 1, {1, 2}, {1, 1, 0}, {2, 1, 0}},
        {"everyone", 0, {0, 1, 2}, {1, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SubscriberList<> list;
        Probe p[3];
        for (Probe& x : p) list.Add(&x, &Probe::Call);
        p[c.by].onFirstCall = [&] {
            for (int i : c.removes) list.Remove(&p[i], &Probe::Call);
        };
        list.Invoke();
        EXPECT_EQ((std::vector<int>{p[0].calls, p[1].calls, p[2].calls}), c.first) << c.name;
        list.Invoke();
        EXPECT_EQ((std::vector<int>{p[0].calls, p[1].calls, p[2].calls}), c.second) << c.name;
        EXPECT_EQ(list.size(), 3 - c.removes.size()) << c.name;
    }
}

TEST(SubscriberList, AHandlerAddedTwiceAndRemovedOnceDuringTheCallRunsOnce) {
    // The removal takes out the second registration, which has not run yet.
    SubscriberList<> list;
    Probe p;
    list.Add(&p, &Probe::Call);
    list.Add(&p, &Probe::Call);
    p.onFirstCall = [&] { list.Remove(&p, &Probe::Call); };
    list.Invoke();
    EXPECT_EQ(p.calls, 1);
    list.Invoke();
    EXPECT_EQ(p.calls, 2);
}

TEST(SubscriberList, HandlersAddedDuringTheCallRunFromTheNextCall) {
    // Enough new ones that the list's storage moves while it is walked.
    SubscriberList<> list;
    Probe first, last;
    std::vector<std::unique_ptr<Probe>> added;
    list.Add(&first, &Probe::Call);
    list.Add(&last, &Probe::Call);
    first.onFirstCall = [&] {
        for (int i = 0; i < 64; ++i) {
            added.push_back(std::make_unique<Probe>());
            list.Add(added.back().get(), &Probe::Call);
        }
    };
    list.Invoke();
    EXPECT_EQ(last.calls, 1);
    for (auto& a : added) EXPECT_EQ(a->calls, 0);
    list.Invoke();
    EXPECT_EQ(first.calls, 2);
    for (auto& a : added) EXPECT_EQ(a->calls, 1);
}

TEST(SubscriberList, AnObjectDeletedDuringTheCallIsNotCalled) {
    struct Victim : Component {
        int* hits = nullptr;
        void Call() { ++*hits; }
    };
    int hits = 0;
    SubscriberList<> list;
    Probe killer;
    auto* victim = new Victim;
    victim->hits = &hits;
    list.Add(&killer, &Probe::Call);
    list.Add(victim, &Victim::Call);
    killer.onFirstCall = [&] { delete victim; };
    list.Invoke();
    list.Invoke();
    EXPECT_EQ(killer.calls, 2);
    EXPECT_EQ(hits, 0);
}

}  // namespace
}  // namespace swish
