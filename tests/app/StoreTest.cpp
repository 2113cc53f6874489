// The store as the player meets it: buying a ball books its coins once,
// the ball chosen is the one the score modes lay out after a restart, and
// the store's buttons lie on screen and press.
#include <gtest/gtest.h>

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "app/LayerWiring.h"
#include "config/BSKGameConfig.h"
#include "content/ArcadeScenes.h"
#include "content/StoreLayerManagerView.h"
#include "content/UITemplates.h"
#include "data/DBController.h"
#include "data/DataDress.h"
#include "data/DataDressUse.h"
#include "data/DataPlayer.h"
#include "data/DataStartup.h"
#include "foundation/DelegateNoti.h"
#include "foundation/NotificationCenter.h"
#include "menus/AvatarGridItem.h"
#include "menus/BallGridItem.h"
#include "menus/MessageDialog.h"
#include "menus/PanelConfirm.h"
#include "menus/ShopTab.h"
#include "menus/StoreLayerManager.h"
#include "menus/StorePageManager.h"
#include "menus/UIController.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UITest.h"
#include "platform/services/AdNetwork.h"
#include "scenes/GameController.h"
#include "support/EngineFixture.h"
#include "support/ShippedGame.h"

namespace swish {
namespace {

// Counts the purse's change events.
class CoinEvents : public Object {
public:
    int count = 0;
    CoinEvents() {
        NotificationCenter::getInstance().Register(NotificationCenter::COIN_CHANGE, DelegateNoti(this, &CoinEvents::On));
    }
    // The center holds a pointer to this object, so it has to be unregistered before the object
    // goes.
    ~CoinEvents() override {
        NotificationCenter::getInstance().UnRegister(NotificationCenter::COIN_CHANGE,
                                                     DelegateNoti(this, &CoinEvents::On));
    }
    void On(const GenericDictionary*) { ++count; }
};

// Counts the avatar choices posted.
class AvatarEvents : public Object {
public:
    // Kept in the order of posting, so that one comparison checks the number of posts as well as
    // the ids.
    std::vector<int> ids;
    AvatarEvents() {
        NotificationCenter::getInstance().Register(NotificationCenter::AVATAR_USE, DelegateNoti(this, &AvatarEvents::On));
    }
    ~AvatarEvents() override {
        NotificationCenter::getInstance().UnRegister(NotificationCenter::AVATAR_USE,
                                                     DelegateNoti(this, &AvatarEvents::On));
    }
    // Relies on each avatar post carrying a dictionary with the chosen "id".
    void On(const GenericDictionary* d) { ids.push_back(d->GetValueInt("id")); }
};

// Runs the store on the shipped data with the layers wired and the dialogs available. Tests set
// the purse first, then open the store and act on it through `view`, partly by calling handlers
// and partly by simulated touches.
class Store : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Boot();
    }
    // Kept apart from SetUp because a test that restarts the game needs the same steps again. The
    // templates and the UIController come last, once the data is known to have loaded.
    void Boot() {
        LayerWiring::Install();
        LoadShippedGame(dataDir());
        if (HasFatalFailure()) return;
        UITemplates::RegisterAll();
        GameObject::Create("UIController")->AddComponent<UIController>();
    }
    void OpenStore() {
        auto* rt = RectTransform::Create("CanvasHome", nullptr);
        rt->gameObject()->AddComponent<Canvas>();
        // Closing is only counted: the handler leaves the store standing, so a test can go on
        // using it after pressing the close button.
        view = StoreLayerManagerView::Build(rt->gameObject(), {.onClose = [this] { ++closed; }});
        RunFrame();  // the page fills on its first frame
    }
    void SetCoins(int64_t n) {
        DataPlayer& p = DataPlayer::getInstance();
        // Books the difference to the present purse, which may be negative. Tests that count
        // ledger rows take their starting count after this call.
        ASSERT_TRUE(p.AddCoin(n - p.NumCoin(), BookingEventType::SHOP_REWARDED_AD));
    }
    static int64_t Rows(const std::string& sql) {
        // Remains -1 if the query gives no row, which no expected count equals.
        int64_t n = -1;
        DBController::Query(sql, {}, [&](const DbRow& r) { n = r.Int(0).value_or(-1); });
        return n;
    }
    // The message dialogs open over the store.
    std::vector<MessageDialog*> Messages() const { return view.root->GetComponentsInChildren<MessageDialog>(); }
    // Looks at the whole chain of parents, so an active image under a hidden page is not shown.
    // Null counts as not shown as well.
    static bool Shown(Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    StoreLayerManagerView::View view;
    int closed = 0;
};

TEST_F(Store, OpensOnTheBallTabWithTwentyBallsAndTheBallInUseMarked) {
    OpenStore();
    StoreLayerManager& layer = *view.layer;
    ASSERT_EQ(layer.tabs.size(), 2u);
    EXPECT_EQ(layer.tabs[DressType::BALL]->typeName->text, "BALL");
    EXPECT_EQ(layer.tabs[DressType::MACHINE]->typeName->text, "MACHINE");
    EXPECT_EQ(layer.tabs[DressType::MACHINE]->transform().localPosition.x, 240);
    EXPECT_EQ(layer.currentType, DressType::BALL);
    // The open tab is drawn at full brightness and the other at half.
    EXPECT_EQ(layer.tabs[DressType::BALL]->image->color.r, 1);
    EXPECT_EQ(layer.tabs[DressType::MACHINE]->image->color.r, 0.5f);
    ASSERT_EQ(view.page->ballList.size(), 20u);
    // With six balls to a page, 20 fill three pages and leave two for a fourth.
    EXPECT_EQ(view.page->PageCount(), 4);
    BallGridItem* first = view.page->Item(1);
    EXPECT_TRUE(first->isInUsing);
    EXPECT_TRUE(Shown(first->inuseImage.get()));
    EXPECT_TRUE(Shown(first->selectImage.get()));
    BallGridItem* second = view.page->Item(2);
    EXPECT_EQ(second->coinText->text, "200");
    EXPECT_TRUE(Shown(second->coinImage.get()));
    // A ball not yet owned offers its price, not the use button.
    EXPECT_FALSE(Shown(second->useImage.get()));

    // A touch on the machine tab opens its panel.
    layer.tabs[DressType::MACHINE]->button->Click();
    EXPECT_EQ(layer.currentType, DressType::MACHINE);
    EXPECT_TRUE(view.panels[DressType::MACHINE]->activeInHierarchy());
    EXPECT_FALSE(view.panels[DressType::BALL]->activeInHierarchy());
}

TEST_F(Store, BuyingWithEnoughCoinsBooksOnceEvenWhenConfirmedTwice) {
    // The purse could pay a second time, so it is the check on ownership, not a lack of coins,
    // that has to stop the repeats below.
    SetCoins(400);  // enough for two
    OpenStore();
    const int64_t booked = Rows("SELECT COUNT(*) FROM t_booking");
    BallGridItem* item = view.page->Item(2);
    CoinEvents events;
    PanelConfirm* dialog = item->PressBuyBall();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->content->text, "Spend 200 coins to buy?");
    // While it is open the grid lies under its shade, to the screen's corners.
    RunFrame();
    // A click lands on whatever lies topmost at that point, so false means that the shade caught
    // it.
    for (int id : {1, 3, 4, 6}) EXPECT_FALSE(UITest::Click(view.page->Item(id)->coinImage->gameObject())) << id;
    EXPECT_FALSE(UITest::Click(view.adButton->gameObject()));
    dialog->PressConfirm();
    dialog->PressConfirm();  // the dialog's button is still reachable
    // A third attempt that goes round the dialog altogether. After all three the purse is still
    // 400 - 200 = 200.
    item->BuyBall();
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), 200);
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(view.coins->text, "200");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM t_booking"), booked + 1);
    // The row holds the change and the balance it led to: 200 coins out, 200 left.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM t_booking WHERE event=41 AND delta=-200 AND result=200 AND note=''"), 1);
    EXPECT_TRUE(DataDress::getInstance().HasBall(2));
    // Owned, not in use: the use button.
    EXPECT_TRUE(Shown(item->useImage.get()));
    EXPECT_FALSE(Shown(item->inuseImage.get()));
    EXPECT_FALSE(Shown(item->coinImage.get()));
    // Buying does not put the ball into use; ball 1 stays the one in play.
    EXPECT_EQ(view.page->currentInuseBall, 1);
    // The repeated confirms are ignored silently, with no complaint shown over the store.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Store, TooFewCoinsChangeNothingAndSaySo) {
    // One coin short of ball 3's price of 300, the closest refusal there is.
    SetCoins(299);
    OpenStore();
    const int64_t booked = Rows("SELECT COUNT(*) FROM t_booking");
    BallGridItem* item = view.page->Item(3);
    CoinEvents events;
    // Null means that no confirm dialog was opened; the refusal comes as a message instead.
    EXPECT_EQ(item->PressBuyBall(), nullptr);
    auto shown = Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->message->text, "Coins NOT Enough");
    // The purse shrank between the press and the confirm: refused as well.
    item->BuyBall();
    // The first message was never closed, so the second refusal brings the count to 2.
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), 299);
    EXPECT_EQ(events.count, 0);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM t_booking"), booked);
    EXPECT_FALSE(DataDress::getInstance().HasBall(3));
    EXPECT_TRUE(Shown(item->coinImage.get()));
}

TEST_F(Store, TheBallChosenSurvivesARestartAndIsTheScoreModesBall) {
    // The other side of the limit tested with 299: a purse equal to the price is enough and ends
    // at 0.
    SetCoins(300);  // exactly its price
    OpenStore();
    BallGridItem* item = view.page->Item(3);
    item->PressBuyBall()->PressConfirm();
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), 0);
    item->UseBall();
    EXPECT_EQ(PlayerPrefs::GetInt("Ball_Using"), 3);
    EXPECT_TRUE(Shown(item->inuseImage.get()));
    EXPECT_TRUE(Shown(item->selectImage.get()));
    // The mark has to leave ball 1 as well as reach ball 3, since one ball is in use at a time.
    // Ball 1 is still owned and gets its use button back.
    EXPECT_FALSE(Shown(view.page->Item(1)->inuseImage.get()));
    EXPECT_TRUE(Shown(view.page->Item(1)->useImage.get()));
    EXPECT_EQ(view.preview->sprite, "Sprites/ball/3");
    item->UseBall();  // already in use: nothing
    EXPECT_EQ(view.page->currentInuseBall, 3);

    // The widgets that `view` points to belong to the game that ended, so it is not used again
    // until OpenStore has built a new one.
    Restart();
    Boot();
    EXPECT_EQ(BSKGameConfig::BallDressInUse(), 3);
    OpenStore();
    EXPECT_TRUE(view.page->Item(3)->isInUsing);
    EXPECT_EQ(view.page->currentPage, 0);

    ArcadeScenes::Register();
    ASSERT_TRUE(SceneManager::LoadNow(ArcadeScenes::kArcade));
    // The balls are laid out some time after the scene loads, so the wait is for a filled list and
    // not just for the controller.
    ASSERT_TRUE(RunUntil([] { return GameController::instance && !GameController::instance->balls.empty(); }, 600));
    for (auto& ball : GameController::instance->balls) {
        ASSERT_TRUE(ball);
        // A ball's object name contains that of the template it was made from, which tells which
        // ball was laid out.
        EXPECT_NE(ball->name.find(BSKGameConfig::GetBallTemplateById(3)), std::string::npos) << ball->name;
    }
}

TEST_F(Store, ARewardedAdWatchedToTheEndPays180CoinsOnce) {
    AdNetworkSettings net;
    net.loadLatency = 0.2;
    // Longer than the half second the test lets an ad run, so FinishShowing decides how each one
    // ends and not the clock.
    net.showDuration = 2;
    AdNetwork::Get().Configure(net);
    OpenStore();
    const int64_t start = DataPlayer::getInstance().NumCoin();
    view.layer->PressAdButton();  // nothing loaded yet
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0]->message->text, "ad not available");
    // Closed so that the messages of the rounds below can be told from this one.
    Messages()[0]->Close();

    GameObject* go = GameObject::Create("Ads");
    go->AddComponent<EventController>();
    AdController* ads = go->AddComponent<AdController>();
    ASSERT_TRUE(RunUntil([ads] { return ads->isShopRewardedAdLoaded(); }, 300));
    struct Case {
        bool watched;
        int64_t paid;
    };
    // A running total: it goes up by 180 in the first round and has to stay there after the ad
    // that was broken off.
    int64_t expected = start;
    for (Case c : {Case{true, 180}, Case{false, 0}}) {
        SCOPED_TRACE(c.watched);
        // Showing an ad uses it up, so the second round has to wait for another to load.
        ASSERT_TRUE(RunUntil([ads] { return ads->isShopRewardedAdLoaded(); }, 300));
        RunSeconds(0.2);
        // Clears the last round's messages. Otherwise the "Received 180 Coins" of the watched ad
        // would still be found in the round that pays nothing.
        for (MessageDialog* d : Messages()) d->Close();
        RunFrame();
        view.layer->PressAdButton();
        view.layer->PressAdButton();  // pressed twice: still one grant
        RunSeconds(0.5);
        AdNetwork::Get().FinishShowing(c.watched);
        // Time for the result to travel from the ad network to the purse and the message.
        RunSeconds(0.5);
        expected += c.paid;
        EXPECT_EQ(DataPlayer::getInstance().NumCoin(), expected);
        bool said = false;
        for (MessageDialog* d : Messages()) said |= d->message->text == "Received 180 Coins";
        EXPECT_EQ(said, c.watched);
        // The flag must be down again after either ending, or it could carry a grant over to the
        // next ad.
        EXPECT_FALSE(view.layer->isRewardedAdFinished);
    }
    // Taken over both rounds and four presses, one grant was booked.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM t_booking WHERE event=33 AND delta=180 AND note=''"), 1);
}

TEST_F(Store, ChoosingAnAvatarPostsOnceAndMovesEveryFrame) {
    ASSERT_TRUE(DataPlayer::getInstance().Avatar(2));
    std::vector<AvatarGridItem*> items;
    for (int id = 1; id <= 3; ++id) {
        auto* rt = RectTransform::Create("avatar" + std::to_string(id), nullptr);
        auto* item = rt->gameObject()->AddComponent<AvatarGridItem>();
        // The mark sits on an object of its own, so it can be switched off without hiding the
        // frame and its icon.
        item->selectImage = RectTransform::Create("select", rt->gameObject())->gameObject()->AddComponent<Image>();
        item->imageIcon = rt->gameObject()->AddComponent<Image>();
        // The images have to be in place first, as the frame fills them in from here on.
        item->initGrid(id);
        items.push_back(item);
    }
    RunFrame();
    EXPECT_EQ(items[0]->imageIcon->sprite, "Sprites/avatars/1");
    AvatarEvents events;
    // Choosing the avatar already in use must post nothing, or listeners would redo their work for
    // no change.
    items[1]->Use();  // already the player's
    EXPECT_TRUE(events.ids.empty());
    items[2]->Use();
    // Holds the whole history, so it also shows that the earlier press added nothing.
    EXPECT_EQ(events.ids, std::vector<int>{3});
    EXPECT_EQ(DataPlayer::getInstance().Avatar(), 3);
    for (int i = 0; i < 3; ++i) {
        // Index 2 is avatar 3. The frames that were not pressed have to update too, and avatar 2
        // must lose its mark.
        EXPECT_EQ(items[i]->isInUsing, i == 2) << i;
        EXPECT_EQ(items[i]->selectImage->gameObject()->activeSelf(), i == 2) << i;
    }
}

TEST_F(Store, LiesOnScreenAndItsButtonsPress) {
    SetCoins(500);
    // Two shapes of portrait screen, 16:9 and the taller 20:9, since a layout that fits one can
    // run off the other.
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1600}}) {
        SCOPED_TRACE(w);
        // Set before the store is built, so that the layout is made for this size.
        Device::SetScreenSize(w, h);
        OpenStore();
        std::vector<Button*> buttons{view.adButton, view.closeButton, view.prevPage, view.nextPage};
        for (auto& [t, tab] : view.layer->tabs) buttons.push_back(tab->button.get());
        // The six slots of the first page, which is the one open at this moment.
        for (int slot = 0; slot < 6; ++slot) buttons.push_back(view.page->ballList[slot]->btn.get());
        for (Button* b : buttons) {
            ASSERT_TRUE(b);
            Rect r = b->gameObject()->GetComponent<RectTransform>()->screenRect();
            // Half a pixel of slack on each side absorbs rounding in the scaled layout.
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f)
                << b->gameObject()->name << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        }
        // Presses where a finger would land reach their handlers.
        const int before = closed;
        // `closed` adds up over both sizes, so the press is judged against the count just before
        // it.
        EXPECT_TRUE(UITest::Click(view.closeButton->gameObject()));
        EXPECT_EQ(closed, before + 1);
        EXPECT_TRUE(UITest::Click(view.nextPage->gameObject()));
        EXPECT_EQ(view.page->currentPage, 1);
        // Ball 2 belongs to the first page and has to be hidden, or it could be pressed through
        // the second.
        EXPECT_FALSE(view.page->Item(2)->gameObject()->activeInHierarchy());
        EXPECT_TRUE(UITest::Click(view.prevPage->gameObject()));
        EXPECT_EQ(view.page->currentPage, 0);
        // The 500 coins cover its price of 200, so the press opens the confirm dialog and not a
        // refusal.
        EXPECT_TRUE(UITest::Click(view.page->Item(2)->coinImage->gameObject()));
        EXPECT_EQ(view.root->GetComponentsInChildren<PanelConfirm>().size(), 1u);
        // Removes the canvas with the store and the open dialog, which would otherwise lie over
        // the store built for the next size. The frame that follows lets the removal take effect.
        Destroy(view.root->parent());
        RunFrame();
    }
}

}  // namespace
}  // namespace swish
