// The shared panels as built: inside the screen on a 16:9 and a tall
// phone; the profile panel's avatar grid choosing an avatar and its close
// sending the profile once after a change; a gift made by the factory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/BSKGameConfig.h"
#include "content/PanelGiftView.h"
#include "content/PanelSettingsView.h"
#include "content/SharedPanels.h"
#include "data/DBController.h"
#include "data/DataPlayer.h"
#include "data/DataStartup.h"
#include "foundation/GenericDictionary.h"
#include "foundation/NotificationCenter.h"
#include "menus/CoinNode.h"
#include "menus/PanelGift.h"
#include "menus/PanelSettings.h"
#include "menus/RewardShow.h"
#include "menus/UIController.h"
#include "online/ProfileController.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/ShippedGame.h"

namespace swish {
namespace {

// Builds the shared panels from code on a fresh canvas, with the shipped game data loaded, and
// checks them as laid out and as pressed. Layout tests set the screen size first, build, run
// frames until animations settle, then compare each graphic's screen rectangle with the screen.
// Behaviour tests click the panels' own buttons and read the outcome from the player data, the
// log, a notification counter or the object tree. Destroyed objects are given a frame to go before
// the next step relies on their absence.
class SharedPanelsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadShippedGame(dataDir());
        // A failed ASSERT inside the loader only leaves the loader, so set-up has to stop here
        // itself.
        if (HasFatalFailure()) return;
        PanelGiftView::RegisterTemplates();
    }
    // Allows half a pixel of rounding at each edge. The returned count includes the skipped shade,
    // and lets a caller make sure that there was something to check.
    static int ExpectInside(GameObject* canvas, int w, int h, const std::string& what) {
        std::vector<Graphic*> all;
        canvas->GetComponent<Canvas>()->CollectGraphics(all);
        for (Graphic* g : all) {
            Rect r = g->rectTransform()->screenRect();
            if (g->gameObject()->name == "shade") continue;  // full screen by design
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f)
                << w << "x" << h << " " << what << "/" << g->gameObject()->name << " at " << r.x << "," << r.y << " "
                << r.width << "x" << r.height;
        }
        return static_cast<int>(all.size());
    }
};

TEST_F(SharedPanelsTest, PanelsAndPurseLieInsideTheScreen) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1600}}) {
        // Set before the canvas is made, so that the panels are laid out for this size.
        Device::SetScreenSize(w, h);
        GameObject* canvas = SharedPanels::MakeCanvas();
        SharedPanels::Purse purse = SharedPanels::MakePurse(canvas);
        PanelSettingsView::Made s = PanelSettingsView::Build(canvas);
        PanelGiftView::Made g = PanelGiftView::Build(canvas);
        RewardConfig r;
        r.Add(RewardItemConfig::createMoney(MoneyType::COIN, 50));
        r.Add(RewardItemConfig::createMoney(MoneyType::GEM, 3));
        g.panel->Init(r);
        s.root->SetActive(true);
        RunFrames(40);  // pop-ins done, the grid and the gift items made
        ASSERT_EQ(s.avatarsScrollView->childCount(), static_cast<int>(BSKGameConfig::AvatarsCfg().size()));
        ASSERT_EQ(g.panel->items.size(), 2u);
        // Guards against an empty pass: with no graphics collected, the inside check would have
        // nothing to fail on.
        EXPECT_GT(ExpectInside(canvas, w, h, "all"), 40);
        // The editor too, in place of the grid.
        s.panel->TouchChangeNickname();
        RunFrame();
        ExpectInside(canvas, w, h, "editing");
        // The canvas must be gone before the next size is tried, or two sets of panels would stand
        // at once.
        Destroy(canvas);
        RunFrame();
        (void)purse;
    }
}

TEST_F(SharedPanelsTest, PressingAnAvatarUsesItAndTheCloseSendsTheProfileOnce) {
    // Its snapshot log line is how this test sees that a profile was sent, so one has to exist
    // before the panel closes.
    ProfileController* pc = GameObject::Create("profile")->AddComponent<ProfileController>();
    GameObject* canvas = SharedPanels::MakeCanvas();
    PanelSettingsView::Made s = PanelSettingsView::Build(canvas);
    s.root->SetActive(true);
    RunFrame();
    EXPECT_FALSE(s.editNicknameNode->activeSelf());
    // Counted after the panel is built and shown, so lines logged earlier do not matter; only the
    // differences from here on are compared.
    const int before = LogCount("ProfileController.Snapshot : ");

    // Closing without a change sends nothing.
    s.panel->Close();
    RunFrames(3);
    EXPECT_EQ(LogCount("ProfileController.Snapshot : "), before);

    s.root->SetActive(true);
    GameObject* seven = s.avatarsScrollView->FindChild("avatar_7");
    ASSERT_TRUE(seven);
    ASSERT_TRUE(seven->GetComponent<Button>()->Click());
    EXPECT_EQ(DataPlayer::getInstance().Avatar(), 7);
    EXPECT_EQ(s.imageProfile->sprite, "Sprites/avatars/7");
    EXPECT_TRUE(s.panel->changedProfile);
    s.panel->Close();
    RunFrames(3);
    // Exactly one more line: the earlier unchanged close added none, and this one must not send
    // twice.
    EXPECT_EQ(LogCount("ProfileController.Snapshot : "), before + 1);
    (void)pc;
}

// The avatar in use wears the frame; touching it again posts nothing,
// touching another posts once and the frame follows.
TEST_F(SharedPanelsTest, TheAvatarInUseIsFramedAndTouchingItAgainPostsNothing) {
    struct Counter {
        int posts = 0;
        void On(const GenericDictionary*) { ++posts; }
    } counter;
    auto& nc = NotificationCenter::getInstance();
    // The counter lives on the stack, so it has to be unregistered with the same target and method
    // before the test ends.
    nc.Register(NotificationCenter::AVATAR_USE, DelegateNoti(&counter, &Counter::On));
    // The counter is already listening here, so the zero checked after the first click covers this
    // direct change as well: setting the avatar through the player data must not post.
    ASSERT_TRUE(DataPlayer::getInstance().Avatar(3));
    PanelSettingsView::Made s = PanelSettingsView::Build(SharedPanels::MakeCanvas());
    s.root->SetActive(true);
    RunFrame();
    // Lists every avatar whose frame is showing. Comparing the whole list catches a missing frame
    // as well as a second one left on the old avatar.
    auto framed = [&] {
        std::vector<std::string> out;
        for (const auto& c : s.avatarsScrollView->children()) {
            GameObject* frame = c->FindInDescendants("selectImage");
            EXPECT_TRUE(frame) << c->name << " has no in-use frame";
            if (frame && frame->activeInHierarchy()) out.push_back(c->name);
        }
        return out;
    };
    EXPECT_EQ(framed(), std::vector<std::string>{"avatar_3"});
    GameObject* three = s.avatarsScrollView->FindChild("avatar_3");
    ASSERT_TRUE(three && three->GetComponent<Button>());
    three->GetComponent<Button>()->Click();
    EXPECT_EQ(counter.posts, 0) << "the avatar in use is not chosen again";
    EXPECT_FALSE(s.panel->changedProfile);

    s.avatarsScrollView->FindChild("avatar_7")->GetComponent<Button>()->Click();
    EXPECT_EQ(counter.posts, 1);
    EXPECT_EQ(DataPlayer::getInstance().Avatar(), 7);
    // No frame is run after the click, so the post, the stored avatar and the moved frame must all
    // be done within the click itself.
    EXPECT_EQ(framed(), std::vector<std::string>{"avatar_7"});
    nc.UnRegister(NotificationCenter::AVATAR_USE, DelegateNoti(&counter, &Counter::On));
}

TEST_F(SharedPanelsTest, TheFactoryGiftCarriesItsRewardsAndTakesItsCanvasAlong) {
    UIController* ui = GameObject::Create("UIController")->AddComponent<UIController>();
    RewardConfig r;
    r.Add(RewardItemConfig::createItem(2, 4));
    GameObject* o = ui->CreateGiftPanel(r);
    ASSERT_TRUE(o);
    auto* p = o->GetComponentInChildren<PanelGift>(true);
    ASSERT_TRUE(p);
    RunFrame();
    ASSERT_EQ(p->items.size(), 1u);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show. It holds
    // the object the factory returned, so the last check proves that closing the panel removed
    // that whole tree and not just the panel.
    Ref<GameObject> root = o;
    p->Close();
    RunFrame();
    EXPECT_FALSE(root);
}

// A gift opens over a result panel: a see-through box shows the texts
// under it as ghosts.
TEST_F(SharedPanelsTest, PanelBoxesAreOpaque) {
    GameObject* canvas = SharedPanels::MakeCanvas();
    PanelGiftView::Made g = PanelGiftView::Build(canvas);
    PanelSettingsView::Made s = PanelSettingsView::Build(canvas);
    for (GameObject* root : {g.root, s.root}) {
        GameObject* box = root->FindInDescendants("bg");
        ASSERT_TRUE(box) << root->name;
        // Full alpha is required, as anything less would let the texts underneath show through.
        EXPECT_FLOAT_EQ(box->GetComponent<Image>()->color.a, 1.0f) << root->name;
    }
}

TEST_F(SharedPanelsTest, AGiftOnItsOwnScreenHasItsPurseBelowTheTopBanner) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1600}}) {
        Device::SetScreenSize(w, h);
        // With no parent given, the gift stands on a canvas of its own, which is the case where it
        // brings a purse.
        GameObject* canvas = Templates::Instantiate("ui_gift_panel", nullptr);
        RunFrames(40);
        GameObject* purse = canvas->FindInDescendants("purse");
        ASSERT_TRUE(purse);
        Rect r = purse->GetComponent<RectTransform>()->screenRect();
        // Screen y grows upwards, so the sum is the purse's top edge. The banner's share scales
        // with the height: the limit is 1751 on a 1920-high screen and about 1459 on a 1600-high
        // one.
        EXPECT_LE(r.y + r.height, h * (1 - 169.0f / 1920.0f)) << w << "x" << h;
        ExpectInside(canvas, w, h, "gift");
        Destroy(canvas);
        RunFrame();
    }
}

TEST_F(SharedPanelsTest, TheRewardHookShowsAGiftAndFliesToThePurseOnlyWhenThereIsOne) {
    // An empty reward opens nothing and gives null, so a caller has to be ready for no panel.
    EXPECT_EQ(RewardShow::ShowGift(RewardConfig{}), nullptr);
    RewardConfig r;
    r.Add(RewardItemConfig::createMoney(MoneyType::COIN, 30));
    PanelGift* p = RewardShow::ShowGift(r);
    ASSERT_TRUE(p);
    RunFrame();
    ASSERT_EQ(p->items.size(), 1u);
    EXPECT_EQ(p->rewards.rewardItems[0].num, 30);
    // On a screen of its own it brings the purse its coins fly to.
    ASSERT_TRUE(p->destroyRoot);
    EXPECT_TRUE(p->destroyRoot->FindInDescendants("purse"));
    ASSERT_TRUE(CoinNode::instance);
    // Takes the gift's purse away with it. Otherwise the first flight below could still find a
    // purse and would not be refused.
    Destroy(p->destroyRoot.get());
    RunFrame();

    GameObject* layer = SharedPanels::MakeCanvas();
    GameObject* from = GameObject::Create("from", layer);
    EXPECT_FALSE(RewardShow::FlyMoney(MoneyType::COIN, 5, from, nullptr, layer, 1));  // no purse
    // Only the "from" object is there: a refused flight must leave no coins behind.
    EXPECT_EQ(layer->childCount(), 1);
    SharedPanels::MakePurse(layer);
    RunFrame();
    EXPECT_TRUE(RewardShow::FlyMoney(MoneyType::COIN, 5, from, nullptr, layer, 1));
    // The "from" object and the purse make two, and the five coins in flight are added straight to
    // the layer, seven children in all.
    EXPECT_EQ(layer->childCount(), 2 + 5);
}

}  // namespace
}  // namespace swish
