/*
 * Logs player 77 in against a scripted server, creates a RankController and records the rank
 * events it posts. A test sets a reply with Answer, its body built by Row and Ranks, makes a
 * request through rc() and runs frames until the reply has filled the board and reached the
 * listener. The login must be done before the controller is created, and the listener must leave
 * the bus before the fixture goes away.
 */
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/GenericDictionary.h"
#include "foundation/NotificationCenter.h"
#include "online/OnlineFixture.h"
#include "online/ProfileController.h"
#include "platform/engine/GameObject.h"
#include "ranks/RankController.h"

namespace swish {

// The game logged in as player 77 against a scripted server, with the rank
// controller, and a record of the rank events posted.
class RankFixture : public OnlineFixture {
protected:
    struct Received {
        int level;
        std::optional<int> days;
    };
    struct Listener {
        std::vector<Received> got;
        int stage = 0;
        // days stays empty when the event has no such key, so a board without a period differs
        // from one with 0 days.
        void OnRank(const GenericDictionary* p) {
            got.push_back({p->GetValueInt("level"),
                           p->ContainKeys("days") ? std::optional<int>(p->GetValueInt("days")) : std::nullopt});
        }
        void OnStage(const GenericDictionary* p) {
            EXPECT_TRUE(p && p->Count() == 0);
            ++stage;
        }
    };

    static constexpr int kMe = 77;

    void SetUp() override {
        OnlineFixture::SetUp();
        AnswerLogin(kMe, 5);
        StartGame();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the
        // login.
        ASSERT_TRUE(RunUntil([] { return ProfileController::instance->isLoggedIn(); }));
        GameObject::Create("RankController")->AddComponent<RankController>();
        auto& bus = NotificationCenter::getInstance();
        bus.Register(NotificationCenter::RANK_RECEIVE, DelegateNoti(&listener, &Listener::OnRank));
        bus.Register(NotificationCenter::RANK_STAGE_RECEIVE, DelegateNoti(&listener, &Listener::OnStage));
    }
    void TearDown() override {
        auto& bus = NotificationCenter::getInstance();
        bus.UnRegister(NotificationCenter::RANK_RECEIVE, DelegateNoti(&listener, &Listener::OnRank));
        bus.UnRegister(NotificationCenter::RANK_STAGE_RECEIVE, DelegateNoti(&listener, &Listener::OnStage));
        OnlineFixture::TearDown();
    }

    RankController& rc() { return *RankController::instance; }
    // The path answers body every time.
    void Answer(const std::string& path, const std::string& body) {
        // The lambda keeps its own copy of body, and a later Answer for the same path replaces
        // this one.
        server->routes[path] = [body](const ScriptedRequest&) { return ScriptedTransport::Json(body); };
    }
    // One row of a board answer.
    static std::string Row(int64_t uid, int score, const std::string& name = "", int avatar = 3,
                           const std::string& time = "2026-02-28 10:00:00") {
        // Nothing is escaped, so name and time must not hold quotes or backslashes.
        return "{\"uid\":" + std::to_string(uid) + ",\"uname\":\"" + name + "\",\"avatar\":" + std::to_string(avatar) +
               ",\"score\":" + std::to_string(score) + ",\"time\":\"" + time + "\"}";
    }
    // extra lands after the array but inside the object, so it must start with a comma.
    static std::string Ranks(const std::vector<std::string>& rows, const std::string& extra = "") {
        std::string s = "{\"ret\":0,\"ranks\":[";
        for (size_t i = 0; i < rows.size(); ++i) s += (i ? "," : "") + rows[i];
        return s + "]" + extra + "}";
    }

    Listener listener;
};

}  // namespace swish
