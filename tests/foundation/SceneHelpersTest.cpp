/*
 * Exercises the CommonUtil scene helpers and RandomUtil's even pick inside a running engine. The
 * fixture lays out a small assets folder and restarts the engine on it, so the picture tests know
 * exactly which avatars exist. Each scene test then builds its own objects, calls a helper and,
 * where the effect is delayed, runs frames or seconds before looking again.
 */
#include <gtest/gtest.h>

#include <memory>

#include <filesystem>
#include <map>
#include <string>

#include "foundation/CommonUtil.h"
#include "foundation/RandomUtil.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

class SceneHelpersTest : public EngineFixture {
protected:
    // Restart() has to come last: assets_ is still empty during the base set-up, and only an
    // engine started afterwards can take the new folder from MakeOptions(). Avatars 1 and 3 are
    // created and no others, which the fallback test depends on.
    void SetUp() override {
        EngineFixture::SetUp();
        assets_ = DataPath("assets");
        std::filesystem::create_directories(assets_ + "/Sprites/avatars");
        for (const char* pic : {"Sprites/avatars/1.png", "Sprites/avatars/3.png"}) WriteFile(assets_ + "/" + pic, "");
        Restart();
    }
    EngineOptions MakeOptions() override {
        EngineOptions o = EngineFixture::MakeOptions();
        o.assetsDir = assets_;
        return o;
    }
    std::string assets_;
};

// Two objects share the name x so that the search order shows. A breadth-first search would return
// directX for the deep lookup as well and fail the second check.
TEST_F(SceneHelpersTest, GetChildByNameIsDepthFirstWithTheChildFirst) {
    // root
    //   a
    //     x (deep, under a)
    //   x (direct, second child)
    //   b
    //     y
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* deepX = GameObject::Create("x", a);
    GameObject* directX = GameObject::Create("x", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* y = GameObject::Create("y", b);

    EXPECT_EQ(CommonUtil::getChildByName(root, "x", false), directX);
    EXPECT_EQ(CommonUtil::getChildByName(root, "x", true), deepX);  // a's subtree comes before the next sibling
    EXPECT_EQ(CommonUtil::getChildByName(root, "y", false), nullptr);
    EXPECT_EQ(CommonUtil::getChildByName(root, "y", true), y);
    EXPECT_EQ(CommonUtil::getChildByName(root, "a", true), a);  // a match wins over its own subtree
    EXPECT_EQ(CommonUtil::getChildByName(root, "root", true), nullptr);  // the object itself is not searched
    EXPECT_EQ(CommonUtil::getChildByName(nullptr, "x", true), nullptr);
}

// Removal is deferred, so code that refills a list in the same frame still counts the old rows
// beside the new ones. A null parent is accepted and does nothing.
TEST_F(SceneHelpersTest, RemoveAllChildrenAtTheEndOfTheFrame) {
    GameObject* root = GameObject::Create("list");
    for (int i = 0; i < 3; ++i) GameObject::Create("row", root);
    CommonUtil::removeAllChildren(root);
    EXPECT_EQ(root->childCount(), 3);  // still there until the frame ends
    RunFrame();
    EXPECT_EQ(root->childCount(), 0);
    CommonUtil::removeAllChildren(nullptr);
}

TEST_F(SceneHelpersTest, PicturesFallBack) {
    Image* img = GameObject::Create("avatar")->AddComponent<Image>();
    // Avatar 3 has its own picture. Avatar 7 has none and must fall back to avatar 1.
    struct Case {
        int avatar;
        const char* shown;
    } cases[] = {{3, "Sprites/avatars/3"}, {7, "Sprites/avatars/1"}};
    for (const auto& c : cases) {
        CommonUtil::ChangeAvatarSprite(img, c.avatar);
        EXPECT_EQ(img->sprite, c.shown) << c.avatar;
    }
    CommonUtil::ChangeImageSprite(img, "Sprites/none", "");
    EXPECT_FALSE(img->hasSprite());
    CommonUtil::ChangeAvatarSprite(nullptr, 3);
}

TEST_F(SceneHelpersTest, DrawLineBuildsAFadingStrip) {
    // The last argument is the lifetime in seconds: this strip lasts 0.5 and is gone when one
    // second has run.
    GameObject* line = CommonUtil::DrawLine({{0, 0, 0}, {1, 2, 3}}, Color::white(), Color::red(), 0.2f, 0.05f, 0.5f);
    auto* r = line->GetComponent<LineRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->positionCount(), 2);
    EXPECT_EQ(r->numCapVertices, 7);  // (0.2 + 0.05) x 30, truncated
    EXPECT_FLOAT_EQ(r->startWidth, 0.2f);
    EXPECT_TRUE(r->useWorldSpace);
    ASSERT_NE(r->sharedMaterial(), nullptr);
    // The id is noted while the object lives, since the pointer must not be used after
    // destruction. Resolve() answers null for an id whose object is gone.
    const ObjectId id = line->id();
    RunSeconds(1.0);
    EXPECT_EQ(Object::Resolve(id), nullptr);  // destroyed after its duration

    // A duration of 0 means no time limit, so this line outlives the same one-second run.
    GameObject* keep = CommonUtil::DrawLine({{0, 0, 0}, {1, 0, 0}}, Color::white(), Color::white(), 0.1f, 0.1f, 0);
    const ObjectId keepId = keep->id();
    RunSeconds(1.0);
    EXPECT_NE(Object::Resolve(keepId), nullptr);
}

TEST_F(SceneHelpersTest, RatePopupOnlyWhenThePlayerIsAsked) {
    struct Host : UtilHost {
        bool asked = false;
        int shown = 0;
        bool IsPromRate() const override { return asked; }
        void ShowRatePopup(RateCallback) override { ++shown; }
    };
    // This call has to stay ahead of SetHost() to cover the case without a host.
    CommonUtil::ShowRatePopup([](int, int) {});  // nothing installed: nothing happens
    auto host = std::make_shared<Host>();
    CommonUtil::SetHost(host);
    // With a host in place, IsPromRate() still decides: the popup is not passed on while it
    // answers false.
    CommonUtil::ShowRatePopup([](int, int) {});
    EXPECT_EQ(host->shown, 0);
    host->asked = true;
    CommonUtil::ShowRatePopup([](int, int) {});
    EXPECT_EQ(host->shown, 1);
}

TEST_F(SceneHelpersTest, RandEvenlyPicksEveryElement) {
    std::map<int, int> counts;
    const std::vector<int> ids = {4, 8, 15};
    for (int i = 0; i < 3000; ++i) ++counts[RandomUtil::randEvenly(ids)];
    ASSERT_EQ(counts.size(), 3u);
    // 3000 draws over three ids give 1000 each on average, with a standard deviation near 26. The
    // margin of 150 is almost six of those, so an even pick practically never fails by chance.
    for (auto& [id, n] : counts) EXPECT_NEAR(n, 1000, 150) << id;
    EXPECT_EQ(RandomUtil::randEvenly({42}), 42);
}

}  // namespace
}  // namespace swish
