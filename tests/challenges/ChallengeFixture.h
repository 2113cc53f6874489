/*
 * Gives the challenge tests a loaded game and a clock they control. SetUp loads the game data,
 * then routes the device clock to the fixture's now, so SetClock or a plain assignment moves the
 * day for the code under test. Tests then create the controller, change progress through the data
 * singletons and read the set back through Items, while EventCount watches the bus.
 */
#pragma once
#include <string>
#include <vector>

#include "challenges/ChallengeController.h"
#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/DataChallenge.h"
#include "data/DataClock.h"
#include "data/DataLevels.h"
#include "data/DataStartup.h"
#include "foundation/DateTime.h"
#include "foundation/GenericDictionary.h"
#include "foundation/NotificationCenter.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"
#include "support/ShippedGame.h"

namespace swish {

// Counts posts of one event on the bus while it lives.
struct EventCount {
    std::string name;
    int n = 0;
    // The delegate points at this object, so a counter has to stay where it was built; the
    // destructor unregisters with an equal delegate.
    explicit EventCount(std::string event) : name(std::move(event)) {
        NotificationCenter::getInstance().Register(name, DelegateNoti(this, &EventCount::On));
    }
    ~EventCount() { NotificationCenter::getInstance().UnRegister(name, DelegateNoti(this, &EventCount::On)); }
    void On(const GenericDictionary*) { ++n; }
};

// The game's catalogue (60 levels, arcade open at 3 passed levels and time
// attack at 6), the save loaded, and a device clock the test sets.
class ChallengeFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadShippedGame(dataDir());
        // A fatal assertion inside the loader returns only from the loader, so SetUp has to stop
        // here itself.
        if (HasFatalFailure()) return;
        SetClock("2026-03-01 12:00:00");
        DataClock::SetLocalClock([this] { return now; });
    }
    void TearDown() override {
        // The clock callback captures this, so it is dropped before the fixture goes away.
        DataClock::SetLocalClock(nullptr);
        EngineFixture::TearDown();
    }

    void SetClock(const std::string& text) { now = *DateTime::Parse(text); }

    ChallengeController* MakeController() {
        GameObject* o = GameObject::Create("ChallengeController");
        DontDestroyOnLoad(o);
        return o->AddComponent<ChallengeController>();
    }
    static void PassLevels(int n) {
        for (int l = 1; l <= n; ++l) DataLevels::getInstance().Pass(l, 10, 3);
    }
    static std::vector<DataChallengeItem>& Items() { return DataChallenge::getInstance().items; }
    // Marks the first n challenges finished.
    static void Finish(int n) {
        // Stops at the end of the list, so an empty set or a large n is harmless. Posting a row's
        // own target is what finishes it.
        for (int i = 0; i < n && i < static_cast<int>(Items().size()); ++i) {
            const DataChallengeItem& it = Items()[static_cast<size_t>(i)];
            DataChallenge::getInstance().Post(it.type, it.cfgId, it.target);
        }
    }

    DateTime now;
};

}  // namespace swish
