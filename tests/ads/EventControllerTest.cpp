/*
 * Calls the analytics functions directly and reads back what they wrote, so the event names and
 * value keys that reports depend on cannot change unnoticed. The fixture's Events() parses the
 * analytics file from the start on each call and keeps the file's order, which lets a table of
 * calls be matched to events by position. Two further tests cover the thank-you message after a
 * rating and what happens when a second controller is created.
 */
#include <gtest/gtest.h>

#include <memory>

#include <functional>

#include "ads/AdsFixture.h"
#include "ads/EventController.h"
#include "platform/engine/GameObject.h"

namespace swish {
namespace {

using nlohmann::json;
using EventControllerTest = testing::AdsFixture;

// Level ids in the 99xx range can stand in the event as a mode name: 9901 gives "arcade", 9902
// "time" and 9904 "dunk". Opening "shop" or "levels" has an event name of its own, while "config"
// and "daily_challenge" share "open_ui" and carry their name in the "ui" value, next to any
// parameters passed in. ChallengeGoto writes its type in lower case.
TEST_F(EventControllerTest, EventNamesAndValues) {
    struct Case {
        std::function<void()> call;
        const char* name;
        json values;
    } cases[] = {
        {[] { EventController::loginFail("queryuser"); }, "login_fail", {{"type", "queryuser"}}},
        {[] { EventController::levelStart(12); }, "level_start", {{"name", ""}}},
        {[] { EventController::levelStart(9902); }, "level_start", {{"name", "time"}}},
        {[] { EventController::levelEnd(9901); }, "level_end", {{"name", "arcade"}}},
        {[] { EventController::levelRevive(9904, 2); }, "level_revive", {{"name", "dunk"}, {"cnt", 2}}},
        {[] { EventController::adInterLevelEnd(9903, 3); }, "ad_inter_level_end", {{"name", ""}, {"res", 3}}},
        {[] { EventController::openLevelViaLockedPanel(9805); }, "open_level_via_locked", {{"locked_level", ""}}},
        {[] { EventController::openUI("shop"); }, "open_ui_shop", json::object()},
        {[] { EventController::openUI("levels", AnalyticsParams{{"from", "home"}}); }, "open_ui_levels",
         {{"from", "home"}}},
        {[] { EventController::openUI("config"); }, "open_ui", {{"ui", "config"}}},
        {[] { EventController::openUI("daily_challenge", AnalyticsParams{{"n", int64_t{4}}}); }, "open_ui",
         {{"ui", "daily_challenge"}, {"n", 4}}},
        {[] { EventController::openMoreGames(); }, "more_games", json::object()},
        {[] { EventController::openGetBoosterPanel(2); }, "open_get_booster", {{"id", 2}}},
        {[] { EventController::adFailToLoad("reward_shop", 1); }, "ad_fail_load", {{"name", "reward_shop"}, {"cnt", 1}}},
        {[] { EventController::rewardAdTouch("booster_1"); }, "reward_ad_touch", {{"name", "booster_1"}}},
        {[] { EventController::rewardAdCantWatch("home"); }, "reward_ad_cant_watch", {{"name", "home"}}},
        {[] { EventController::rewardAdComplete("level"); }, "reward_ad_complete", {{"name", "level"}}},
        {[] { EventController::bannerAd("err"); }, "banner_ad", {{"name", "err"}}},
        {[] { EventController::popLuckShot(); }, "pop_luckyshot", json::object()},
        {[] { EventController::luckShotCorrection(); }, "luckyshot_correction", json::object()},
        {[] { EventController::updateRemind("goto", "1.4.0"); }, "update", {{"name", "goto"}, {"version", "1.4.0"}}},
        {[] { EventController::ReturnViaNoti("Lucky Shot Time"); }, "return_via_noti", {{"title", "Lucky Shot Time"}}},
        {[] { EventController::ChallengeGoto("SINGLE_SCORE", 9901); }, "challenge_goto",
         {{"type", "single_score"}, {"cfgId", 9901}}},
        {[] { EventController::AchieveGoto(3); }, "achieve_goto", {{"type", 3}}},
        {[] { EventController::RateUsCb(RatePopup::Answer::NEVER, 0); }, "rate_us", {{"act", 2}, {"star", 0}}},
    };
    // The calls run in table order because the events are matched to the rows by index below.
    for (const Case& c : cases) c.call();

    const auto events = Events();
    // Must stop the test on a mismatch: the loop runs to events.size() and indexes the table with
    // it, so one extra event would read past the end.
    ASSERT_EQ(events.size(), std::size(cases));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(events[i]["name"], cases[i].name);
        // Compares the whole object, so an unexpected extra key fails as well as a missing one.
        EXPECT_EQ(events[i]["values"], cases[i].values);
        // Checks the length alone: 10 characters of date, a space and 8 of time make 19.
        EXPECT_EQ(events[i]["time"].get<std::string>().size(), 19u);  // yyyy-MM-dd HH:mm:ss
    }
    EXPECT_TRUE(Log::Contains("EventController.adFailToLoad reward_shop 1"));
}

// The limit lies between 3 and 4 stars, and the stars count only with the RATE answer: LATER with
// 3 and NEVER with 1 show nothing.
TEST_F(EventControllerTest, ThankYouOnlyForALowRating) {
    struct Case {
        RatePopup::Answer act;
        int star;
        bool thanked;
    } cases[] = {
        {RatePopup::Answer::RATE, 3, true},
        {RatePopup::Answer::RATE, 1, true},
        {RatePopup::Answer::RATE, 4, false},
        {RatePopup::Answer::LATER, 3, false},
        {RatePopup::Answer::NEVER, 1, false},
    };
    struct Dialog : MessageSink {
        std::vector<std::string> shown;
        bool ShowMessage(const std::string& m) override {
            shown.push_back(m);
            return true;
        }
    };
    auto dialog = std::make_shared<Dialog>();
    // A reference into the sink, valid to the end of the test because the local shared pointer
    // keeps the dialog alive.
    std::vector<std::string>& shown = dialog->shown;
    EventController::SetMessageSink(dialog);
    for (const Case& c : cases) {
        shown.clear();
        EventController::RateUsCb(c.act, c.star);
        // Comparing the full list also catches a message shown twice.
        EXPECT_EQ(shown, c.thanked ? std::vector<std::string>{"Thank you for your feedback!"}
                                   : std::vector<std::string>{})
            << static_cast<int>(c.act) << " " << c.star;
    }
    // All five answers are logged, thanked or not. This count has to come before the sixth call
    // below.
    EXPECT_EQ(Events("rate_us").size(), std::size(cases));

    EventController::SetMessageSink(nullptr);  // no dialog yet: only logged
    EventController::RateUsCb(RatePopup::Answer::RATE, 2);
    EXPECT_TRUE(Log::Contains("Thank you for your feedback!"));
}

TEST_F(EventControllerTest, SecondCopyRemovesItsOwnObject) {
    EventController* first = GameObject::Create("Events")->AddComponent<EventController>();
    GameObject* later = GameObject::Create("Events");
    // Taken before the component is added, since the raw pointer may no longer be usable
    // afterwards; the Ref turns false once the object is gone.
    Ref<GameObject> laterRef(later);
    later->AddComponent<EventController>();
    // Runs a frame before checking, so a removal put off until later in the frame counts too.
    engine().RunFrame();
    EXPECT_EQ(EventController::instance.get(), first);
    EXPECT_FALSE(laterRef);
}

}  // namespace
}  // namespace swish
