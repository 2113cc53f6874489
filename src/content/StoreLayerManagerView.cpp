/*
 * Builds the ball store's whole UI in code and registers two scenes that show it. Build lays out
 * the header, preview, tabs, ball pages, three display-only panels and footer under one root, then
 * hands the pieces to StorePageManager and StoreLayerManager, which get factory functions for the
 * pages, items and tabs they need. Clicks travel from the buttons through checked references to
 * those managers or to the ball item concerned. The coin count follows COIN_CHANGE notifications
 * and is read from DataPlayer. Inside Build order matters: children are made first, then the layer
 * is wired, and InitTypes comes after both.
 */
#include "content/StoreLayerManagerView.h"

#include <string>

#include "content/StartSceneBuilder.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "data/DataPlayer.h"
#include "foundation/DelegateNoti.h"
#include "foundation/NotificationCenter.h"
#include "menus/BallGridItem.h"
#include "menus/ShopTab.h"
#include "menus/StoreLayerManager.h"
#include "menus/StorePageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

using namespace palette;

const Color kBack{0.07f, 0.09f, 0.17f, 1};
const Color kTab{0.95f, 0.6f, 0.2f, 1};

// Shared by the ball items and the display-only pieces; SlotPos derives its row spacing from the
// height, so changing it moves the rows.
constexpr Vector2 kItemSize{300, 350};
// Upper edge of the first row, not its centre: with items 350 high the first centres lie at 70 -
// 175 = -105.
constexpr float kGridTop = 70;

// The purse in the store's header.
class StoreCoins : public Component {
public:
    // Assigned by Build only after AddComponent has returned, so Refresh has to do nothing while
    // it is unset.
    Ref<Text> label;
    void OnEnable() override {
        // Registered on enable and removed on disable, so the notification centre holds no
        // callback into a disabled or destroyed component. The refresh that follows picks up
        // changes announced while it was not listening.
        NotificationCenter::getInstance().Register(NotificationCenter::COIN_CHANGE,
                                                   DelegateNoti(this, &StoreCoins::OnCoinChange));
        Refresh();
    }
    void OnDisable() override {
        // Must name the same object and method as the registration in OnEnable, as the pair
        // identifies the callback to remove.
        NotificationCenter::getInstance().UnRegister(NotificationCenter::COIN_CHANGE,
                                                     DelegateNoti(this, &StoreCoins::OnCoinChange));
    }
    // The payload is ignored: the balance is read afresh from DataPlayer, so the label depends on
    // no sender's figures.
    void OnCoinChange(const GenericDictionary*) { Refresh(); }
    void Refresh() {
        if (label) label->SetText(std::to_string(DataPlayer::getInstance().NumCoin()));
    }
};

// Centre of a grid slot, three to a row, filled left to right and then downwards. Slot 4 gives
// column 1, row 1, hence x = 0 and y = 70 - 175 - 380 = -485. Columns are 330 apart for items 300
// wide, so the gap is 30 both ways. There is no upper limit: slot 6 would simply open a third row.
Vector2 SlotPos(int slot) {
    const int col = slot % 3, row = slot / 3;
    return {(col - 1) * 330.0f, kGridTop - kItemSize.y / 2 - row * (kItemSize.y + 30)};
}

// Given to StoreLayerManager as its tab factory. It sets neither a position nor a click action, so
// whoever calls it has to supply both.
ShopTab* MakeTab(GameObject* parent) {
    Button* b = UIKit::MakeButton(parent, {.name = "tab", .size = {224, 120}, .color = kTab});
    GameObject* o = b->gameObject();
    auto* tab = o->AddComponent<ShopTab>();
    tab->button = b;
    // The button's own background image, so ShopTab can restyle the tab without a second panel.
    tab->image = o->GetComponent<Image>();
    tab->icon = UIKit::Icon("icon", o, "Sprites/ui/shop_tab_1", 74, {0, 14});
    tab->typeName = UIKit::Label(o, {.name = "typeName",
                                     .size = {220, 44},
                                     .pos = {0, -38},
                                     .fontSize = 32,
                                     .text = "TAB",
                                     .color = Color{0.12f, 0.1f, 0.2f, 1},
                                     .bold = true});
    return tab;
}

// Given to StorePageManager as its item factory, with the slot counted within the page. The holder
// carries the BallGridItem; the frame, the card and the bottom strip are its descendants, and the
// item gets pointers to the parts it has to switch.
BallGridItem* MakeBallItem(GameObject* page, int slot) {
    Image* select = UIKit::Panel("ball" + std::to_string(slot), page, kItemSize + Vector2{16, 16}, kGold,
                                 SlotPos(slot));
    select->color = Color{0, 0, 0, 0};  // the holder; its child frame shows the selection
    GameObject* holder = select->gameObject();
    // 16 larger than the card in each dimension, which leaves a gold border of 8 units on every
    // side of it.
    Image* frame = UIKit::Panel("selectImage", holder, kItemSize + Vector2{16, 16}, kGold);
    Image* bg = UIKit::Panel("bg", holder, kItemSize, kInset);
    auto* btn = bg->gameObject()->AddComponent<Button>();
    auto* item = holder->AddComponent<BallGridItem>();
    item->selectImage = frame;
    item->btn = btn;
    item->ballImage = UIKit::Icon("ballImage", bg->gameObject(), "Sprites/ball/1", 190, {0, 58});

    // Bottom strip: price (not owned), USE (owned) or the in-use mark.
    Button* buy = UIKit::MakeButton(bg->gameObject(), {.name = "coinImage",
                                                      .pos = {0, -118},
                                                      .size = {250, 86},
                                                      .caption = "",
                                                      .color = kBlue,
                                                      .icon = "Sprites/ui/coin_icon"});
    item->coinImage = buy->gameObject()->GetComponent<Image>();
    // A child of the card and not of the coin button, so deactivating the button's object does not
    // hide the price with it.
    item->coinText = UIKit::Label(bg->gameObject(), {.name = "coinText",
                                                    .size = {170, 80},
                                                    .pos = {30, -118},
                                                    .fontSize = 44,
                                                    .text = "0",
                                                    .bold = true});
    Button* use = UIKit::MakeButton(bg->gameObject(), {.name = "useImage",
                                                      .pos = {0, -118},
                                                      .size = {250, 86},
                                                      .caption = "USE",
                                                      .color = kGreen,
                                                      .fontSize = 44});
    item->useImage = use->gameObject()->GetComponent<Image>();
    // A fully transparent panel that only groups the tick and its caption, so that switching this
    // one object shows or hides both.
    Image* inuse = UIKit::Panel("inuseImage", bg->gameObject(), {250, 86}, Color{0, 0, 0, 0}, {0, -118});
    UIKit::Icon("check", inuse->gameObject(), "Sprites/ui/icon_check", 56, {-80, 0});
    UIKit::Label(inuse->gameObject(), {.name = "caption",
                                       .size = {180, 80},
                                       .pos = {28, 0},
                                       .fontSize = 40,
                                       .text = "IN USE",
                                       .color = kGreen,
                                       .bold = true});
    item->inuseImage = inuse;
    // The item starts in the unowned, unselected state, with the price strip showing. The three
    // strips share one place at y = -118, so leaving these active would stack them on each other.
    use->gameObject()->SetActive(false);
    inuse->gameObject()->SetActive(false);
    frame->gameObject()->SetActive(false);

    // The listeners capture a checked reference instead of the raw pointer: a click that arrives
    // after the item is gone then does nothing.
    Ref<BallGridItem> ref(item);
    btn->onClick.AddListener([ref] {
        if (ref) ref->OnTouch();
    });
    buy->onClick.AddListener([ref] {
        if (ref) ref->PressBuyBall();
    });
    use->onClick.AddListener([ref] {
        if (ref) ref->UseBall();
    });
    return item;
}

// A category the store shows but does not sell: its pieces laid out, dimmed.
GameObject* LaidOutPanel(GameObject* parent, const std::string& name, DressType type) {
    // The panel sits 260 below its parent's centre, whereas SlotPos is meant for a parent at the
    // centre. The pieces therefore take that offset off again: slot 0 is at -105 + 260 = 155
    // inside the panel, which is -105 in the store, level with the first ball. Change both offsets
    // together.
    auto* rt = UIKit::Node(name, parent, {1040, 800}, {0, -260});
    GameObject* panel = rt->gameObject();
    for (int slot = 0; slot < 6; ++slot) {
        Image* bg = UIKit::Panel("piece" + std::to_string(slot), panel, kItemSize, kInset,
                                 SlotPos(slot) - Vector2{0, -260});
        // The icon's number is the enum value of the type, so renumbering DressType changes which
        // sprite is loaded. The temporary string lives until the call ends, which keeps its
        // c_str() valid for the call.
        Image* pic = UIKit::Icon("icon", bg->gameObject(),
                                 ("Sprites/ui/shop_tab_" + std::to_string(static_cast<int>(type))).c_str(), 170,
                                 {0, 40});
        // The first piece is drawn in full and marked as in use, the other five are faded. None
        // gets a button, so nothing here reacts to a press.
        pic->color = Color{1, 1, 1, slot == 0 ? 1.0f : 0.35f};
        UIKit::Label(bg->gameObject(), {.name = "state",
                                        .size = {260, 70},
                                        .pos = {0, -118},
                                        .fontSize = 36,
                                        .text = slot == 0 ? "IN USE" : "SOON",
                                        .color = slot == 0 ? kGreen : kGrey,
                                        .bold = true});
    }
    return panel;
}

}  // namespace

StoreLayerManagerView::View StoreLayerManagerView::Build(GameObject* canvas, const Actions& actions) {
    View v;
    auto* rootRt = RectTransform::Create("StoreLayer", canvas);
    rootRt->Stretch();
    v.root = rootRt->gameObject();
    UIKit::Panel("bg", v.root, {0, 0}, kBack, {}, UIKit::kWhite)->rectTransform()->Stretch();
    // The layer's components come after its children exist (Awake runs now).
    GameObject* root = v.root;

    // Header: back, title, purse, held to the screen's top.
    GameObject* header = UIKit::EdgeLayer("header", root, {1080, 1920}, 1);
    v.closeButton = UIKit::MakeButton(header, {.name = "back",
                                             .pos = {-440, 850},
                                             .size = {130, 110},
                                             .color = kGrey,
                                             .onClick = actions.onClose,
                                             .icon = "Sprites/ui/icon_back"});
    // An empty function means there is nowhere to go back to, so the button is hidden but still
    // exists for users of the View.
    if (!actions.onClose) v.closeButton->gameObject()->SetActive(false);
    UIKit::Label(header, {.name = "title", .size = {500, 120}, .pos = {0, 850}, .fontSize = 84, .text = "STORE",
                        .color = kGold, .bold = true});
    Image* purse = UIKit::Panel("purse", header, {270, 90}, kInset, {380, 850});
    UIKit::Icon("coin", purse->gameObject(), "Sprites/ui/coin_icon", 64, {-94, 0});
    v.coins = UIKit::Label(purse->gameObject(), {.name = "coins", .size = {190, 80}, .pos = {30, 0}, .fontSize = 44,
                                                 .text = "0", .align = TextAnchor::MiddleRight, .bold = true});
    // Keeps a long balance on one line instead of breaking it inside the purse.
    v.coins->wrap = false;
    root->AddComponent<StoreCoins>()->label = v.coins;

    // Preview: the chosen ball in front of its hoop, under the header.
    Image* stage = UIKit::Panel("previewStage", header, {1000, 440}, kPanel, {0, 540});
    UIKit::Icon("hoop", stage->gameObject(), "Sprites/ui/shop_tab_2", 400, {250, 10})->color = Color{1, 1, 1, 0.5f};
    v.preview = UIKit::Icon("ball", stage->gameObject(), "Sprites/ball/1", 330, {-120, -10});

    // Tabs, centred on their count.
    const float tabsX = -120.0f * static_cast<float>(actions.types.empty() ? 0 : actions.types.size() - 1);
    GameObject* nodeTabs = UIKit::Node("nodeTabs", root, {0, 0}, {tabsX, 235})->gameObject();

    // The ball pages, turned by the arrows.
    GameObject* shopBall = UIKit::Node("nodeShopBall", root, {1080, 900}, {0, 0})->gameObject();
    GameObject* pageView = UIKit::Node("pageView", shopBall, {1040, 800}, {0, 0})->gameObject();
    // The manager sits on nodeShopBall itself, with the arrows and page text as children, so
    // hiding that node hides the whole pager. Its fields are filled only after AddComponent
    // returns, so its Awake cannot count on them.
    auto* page = shopBall->AddComponent<StorePageManager>();
    page->pageView = pageView;
    page->defPage = [](GameObject* parent) {
        return UIKit::Node("page", parent, {1040, 800}, {})->gameObject();
    };
    page->gridItem = MakeBallItem;
    Ref<StorePageManager> pageRef(page);
    v.prevPage = UIKit::MakeButton(shopBall, {.name = "prevPage", .pos = {-300, -735}, .size = {150, 100},
                                              .caption = "<", .color = kGrey, .onClick = [pageRef] {
                                                  if (pageRef) pageRef->PrevPage();
                                              }, .fontSize = 60, .captionInset = 0});
    v.nextPage = UIKit::MakeButton(shopBall, {.name = "nextPage", .pos = {300, -735}, .size = {150, 100},
                                              .caption = ">", .color = kGrey, .onClick = [pageRef] {
                                                  if (pageRef) pageRef->NextPage();
                                              }, .fontSize = 60, .captionInset = 0});
    Text* pageText = UIKit::Label(shopBall, {.name = "pageText", .size = {300, 80}, .pos = {0, -735}, .fontSize = 44,
                                             .text = "1 / 4", .color = kSoft, .bold = true});
    Ref<Text> pageTextRef(pageText);
    // The page index counts from zero and is shown from one: index 0 of 4 reads "1 / 4".
    page->onPageChanged = [pageTextRef](int p, int count) {
        if (pageTextRef) pageTextRef->SetText(std::to_string(p + 1) + " / " + std::to_string(count));
    };

    GameObject* shopPole = LaidOutPanel(root, "nodeShopPole", DressType::MACHINE);
    GameObject* shopDecor = LaidOutPanel(root, "nodeShopDecor", DressType::DECOR);
    GameObject* shopEnv = LaidOutPanel(root, "nodeShopEnv", DressType::ENV);

    // Added once the panels and preview exist, then given each of them along with the tab factory.
    auto* layer = root->AddComponent<StoreLayerManager>();
    layer->ball = v.preview;
    layer->nodeTabs = nodeTabs;
    layer->nodeShopBall = shopBall;
    layer->nodeShopPole = shopPole;
    layer->nodeShopDecor = shopDecor;
    layer->nodeShopEnv = shopEnv;
    layer->tabTemplate = MakeTab;
    Ref<StoreLayerManager> layerRef(layer);
    GameObject* footer = UIKit::EdgeLayer("footer", root, {1080, 1920}, 0);  // held to the bottom
    v.adButton = UIKit::MakeButton(footer, {.name = "adButton", .pos = {0, -860}, .size = {640, 120},
                                          .caption = "FREE +180", .color = kGreen, .onClick = [layerRef] {
                                              if (layerRef) layerRef->PressAdButton();
                                          }, .icon = "Sprites/ui/icon_video", .fontSize = 50});
    UIKit::Icon("coin", v.adButton->gameObject(), "Sprites/ui/coin_icon", 64, {268, 0});
    // Unsold panels start hidden; InitTypes shows the chosen one.
    shopPole->SetActive(false);
    shopDecor->SetActive(false);
    shopEnv->SetActive(false);
    // Has to follow both the wiring and the hiding above: a panel it shows would vanish again if
    // the SetActive(false) calls came later.
    layer->InitTypes(actions.types);

    v.layer = layer;
    v.page = page;
    // Lets a caller find a category's panel by its type, including the ones that are hidden.
    v.panels = {{DressType::BALL, shopBall},
                {DressType::MACHINE, shopPole},
                {DressType::DECOR, shopDecor},
                {DressType::ENV, shopEnv}};
    return v;
}

namespace {
// The camera and root canvas that both store scenes need. The camera clears to the store's own
// background colour, so any area the layer leaves uncovered matches it.
GameObject* SceneCanvas(const char* name) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>()->backgroundColor = kBack;
    auto* rt = RectTransform::Create(name, nullptr);
    rt->gameObject()->AddComponent<Canvas>()->sortingOrder = 10;
    return rt->gameObject();
}
}  // namespace

void StoreLayerManagerView::RegisterScenes() {
    SceneManager::Register(kBallScene, [] {
        // On the first scene of a process this builds the start scene instead, and nothing more
        // may be added to it. The start scene later loads this scene by name; by then the
        // process-wide objects exist, the call returns false and the store is built.
        if (StartSceneBuilder::BuildIfFirst(kBallScene)) return;
        GameObject* canvas = SceneCanvas("CanvasStore");
        Actions a;
        a.types = {DressType::BALL};
        // Built before the layer exists: the back button finds it by instance.
        a.onClose = [] {
            if (auto* l = StoreLayerManager::s_instance.get()) l->TouchReturn();
        };
        Build(canvas, a);
    });
    SceneManager::Register(kPreviewScene, [] {
        if (StartSceneBuilder::BuildIfFirst(kPreviewScene)) return;
        GameObject* canvas = SceneCanvas("CanvasHome");
        Actions a;
        // Does nothing, but is not an empty function, so Build keeps the back button visible.
        a.onClose = [] {};
        Build(canvas, a);
    });
}

}  // namespace swish
