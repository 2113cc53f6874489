/*
 * Checks that the picture and sound names the game asks for have files behind them. The picture
 * test gathers names from fixed lists and from the avatar, ball and level data into one set, which
 * drops duplicates, and then looks each one up.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/engine/Resources.h"

namespace swish {
namespace {

// Gives a null value when the text is not found. Parsing is told not to throw, so malformed text
// comes back as a discarded value.
nlohmann::json Config(const std::string& name) {
    auto text = Resources::LoadText("Config/" + name);
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

// Every picture and sound the game loads by a fixed name, or by an id from
// its data, is one the art generator writes (run by the build).
TEST(GeneratedArtTest, PicturesTheGameLoadsByNameExist) {
    std::set<std::string> pics = {"Sprites/ui/coin_icon", "Sprites/ui/gem_icon", "Sprites/ui/item_1",
                                  "Sprites/ui/item_2",    "Sprites/ui/icon_gift", "Sprites/ui/icon_levels"};
    for (int t : {1, 2, 3, 6, 11, 12}) pics.insert("Sprites/ui/shop_tab_" + std::to_string(t));
    for (int code : {9901, 9902, 9805, 9806, 9811, 9812, 9904}) pics.insert("Sprites/ui/" + std::to_string(code));
    for (int m = 1; m <= 3; ++m) pics.insert("Sprites/medal_" + std::to_string(m));

    const nlohmann::json avatars = Config("AvatarsData"), balls = Config("BallsData"), levels = Config("LevelsData");
    for (const auto& a : avatars["AvatarsData"])
        pics.insert("Sprites/avatars/" + std::to_string(a.value("id", 0)));
    // A ball is an array with its picture path, relative to Sprites, at index 1. Entries of
    // another shape are passed over.
    for (const auto& b : balls["BallsData"])
        if (b.is_array() && b.size() > 1 && b[1].is_string()) pics.insert("Sprites/" + b[1].get<std::string>());
    // Target icons: ball codes up to 50, collectable codes above.
    auto target = [&](int code) {
        // Code 50 gives Sprites/ball/50, while 51 gives Sprites/collects/51.
        pics.insert(code <= 50 ? "Sprites/ball/" + std::to_string(code) : "Sprites/collects/" + std::to_string(code));
    };
    for (const auto& lv : levels["LevelData"]) {
        if (lv.contains("target") && lv["target"].is_array() && !lv["target"].empty()) target(lv["target"][0].get<int>());
        if (lv.contains("bonus"))
            for (const auto& b : lv["bonus"])
                if (b.is_array() && !b.empty()) target(b[0].get<int>());
        std::string file = "Config/levels/" + std::to_string(lv.value("id", 0));
        auto text = Resources::LoadText(file);
        // A level without a file of its own still adds its target and bonus pictures above.
        if (!text) continue;
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.contains("collects"))
            for (const auto& c : doc["collects"]) pics.insert("Sprites/collects/" + std::to_string(c.value("id", 0)));
    }
    // The fixed lists give only 22 names (6 + 6 + 7 + 3), so passing 60 shows that the data files
    // were read too.
    EXPECT_GT(pics.size(), 60u) << "the game's data was not found";
    for (const auto& p : pics) EXPECT_TRUE(Resources::PictureExists(p)) << p;
}

TEST(GeneratedArtTest, SoundsTheGameLoadsByNameExist) {
    for (const char* s : {"cheerup", "level/exellent", "level/great", "star1", "star2", "star3", "claim_reward"})
        EXPECT_FALSE(Resources::SoundPath(s).empty()) << s;
}

}  // namespace
}  // namespace swish
