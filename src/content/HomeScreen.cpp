#include "content/HomeScreen.h"

#include <algorithm>
#include <vector>

#include "config/BSKGameConfig.h"
#include "content/ChallengePanelView.h"
#include "content/HomeAchievePanelView.h"
#include "content/HomeLabels.h"
#include "content/PanelPopIn.h"
#include "content/FacebookRankLayerView.h"
#include "content/RankLevelPanelView.h"
#include "content/RankPracticePanelView.h"
#include "content/RankStagePanelView.h"
#include "content/HomeModeButtons.h"
#include "content/HomeTabBar.h"
#include "content/PanelSettingsView.h"
#include "content/StoreLayerManagerView.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "menus/PanelLocked.h"
#include "menus/UpdateNotice.h"
#include "foundation/Const.h"
#include "foundation/MiniGameMode.h"
#include "foundation/SingleMode.h"
#include "menus/GameNotificationsManager.h"
#include "menus/MenuController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

using namespace palette;

// The game's look (as the level panels), canvas units at 1080 x 1920 with
// the origin at the centre.
const Color kBar{0.09f, 0.11f, 0.2f, 1};
const Color kHomeOrange{0.93f, 0.45f, 0.18f, 1};
const Color kClear{1, 1, 1, 0.001f};  // takes presses, draws nothing

// Bars and rows. The bars hold to the screen's top and bottom edges, so a
// taller phone gets its extra height between them; on 1080 x 1920 their
// centres are at 875 and -865.
constexpr float kTopH = 170;
constexpr float kTabH = 190;
constexpr float kTabW = 1080.0f / 7;  // seven tabs across the bar
const Color kTabPlate{0.2f, 0.26f, 0.46f, 1};
constexpr float kLogoY = 600;
constexpr float kChapterY = -215, kStageY = -320, kPlayY = -490, kSingleY = -665;
constexpr float kStripY = -95;
// At this scale a 300-high mode button becomes 180 high. With the row centred at kSingleY - 15 =
// -680 it covers -590 to -770, which leaves 20 units below Play (it ends at -570) and meets the
// tab bar's top edge at -770.
constexpr float kSingleScale = 0.6f;
constexpr int kPanelsSorting = 30;  // above the home (20), below dialogs (50)
constexpr int kFlightsSorting = 60;  // above dialogs

// Wraps a controller call as a click handler. The handler keeps a Ref instead of the bare pointer
// and asks it at each press, so a press that finds no controller does nothing.
template <class F>
std::function<void()> OnMenu(MenuController* m, F f) {
    Ref<MenuController> r = m;
    return [r, f] {
        if (MenuController* x = r.get()) f(*x);
    };
}

// Makes an empty layer that fills its parent. Layers nested this way share one centre, so the y
// constants above mean the same place in each view and popup.
GameObject* Stretched(const std::string& name, GameObject* parent) {
    auto* rt = RectTransform::Create(name, parent);
    rt->Stretch();
    return rt->gameObject();
}

// A tab: a clear button the width of its slot with its picture and caption,
// and the plate that marks it while its view is shown. HomeTabBar places it.
HomeTabBar::Tab Tab(GameObject* bar, const std::string& name, const char* icon, const std::string& caption,
                    std::function<void()> onClick, GameObject* view) {
    HomeTabBar::Tab t;
    GameObject* b = UIKit::Panel(name, bar, {kTabW, kTabH}, kClear, {}, UIKit::kWhite)->gameObject();
    Image* plate = UIKit::Panel("selected", b, {kTabW - 12, kTabH - 14}, kTabPlate);
    plate->raycastTarget = false;
    UIKit::Panel("strip", plate->gameObject(), {kTabW - 56, 8}, kGold, {0, kTabH / 2 - 20})->raycastTarget = false;
    plate->gameObject()->SetActive(false);
    UIKit::Icon("icon", b, icon, 92, {0, 20});
    t.caption = UIKit::Label(b, "caption", {0, -52}, {kTabW, 40}, 26, caption, kSoft, true);
    b->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
    t.button = b;
    t.mark = plate->gameObject();
    t.view = view;
    return t;
}

// A full-screen modal layer with a shade and a popping box.
GameObject* Modal(GameObject* parent, const std::string& name, Vector2 box, GameObject*& boxOut) {
    // The caller adds its contents to boxOut, which is set here, and switches the returned layer
    // on and off. Shade and box are both children of that layer, so they appear and vanish
    // together.
    GameObject* layer = Stretched(name, parent);
    Image* s = UIKit::Panel("shade", layer, {0, 0}, kShade, {}, UIKit::kWhite);
    s->rectTransform()->Stretch();
    boxOut = UIKit::Panel("box", layer, box, kPanel)->gameObject();
    // The pop-in component sits on the layer, whose active state changes, and is told to animate
    // only the box, so the shade does not scale with it.
    layer->AddComponent<PanelPopIn>()->box = boxOut;
    layer->SetActive(false);
    return layer;
}

void BuildTopBar(GameObject* root, MenuController* m, HomeLabels* labels, HomeScreen::Made& out) {
    Image* bar = UIKit::Panel("topBar", root, {1080, kTopH}, kBar, {}, UIKit::kWhite);
    bar->rectTransform()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {1080, kTopH}, {0, -kTopH / 2});
    GameObject* b = bar->gameObject();
    // The avatar opens the settings, where the profile will be edited.
    Image* frame = UIKit::Panel("avatar", b, {128, 128}, kGold, {-460, 0}, "Sprites/ui/circle");
    frame->gameObject()->AddComponent<Button>()->onClick.AddListener(OnMenu(m, [](MenuController& x) { x.touchConfig(); }));
    Image* avatar = UIKit::Panel("imageProfile", frame->gameObject(), {116, 116}, Color::white(), {}, "Sprites/avatars/1");
    avatar->raycastTarget = false;
    m->imageProfile = avatar;
    out.buttons["avatar"] = frame->gameObject();
    labels->nameText = UIKit::Label(b, "name", {-225, 0}, {320, 70}, 42, "Player", Color::white(), true,
                                    TextAnchor::MiddleLeft);

    Image* gem = UIKit::Panel("gemNode", b, {230, 66}, kInset, {110, 37});
    UIKit::Icon("icon", gem->gameObject(), "Sprites/ui/gem_icon", 70, {-95, 0});
    labels->gemText = UIKit::Label(gem->gameObject(), "textGem", {18, 0}, {170, 60}, 40, "0", Color::white(), true);
    labels->gemText->wrap = false;
    m->gemNode = gem->gameObject();
    m->iconGemMoney = gem->gameObject()->FindInDescendants("icon");
    Button* free = UIKit::MakeButton(b, {.name = "btnFreeGem",
                                         .pos = {262, 37},
                                         .size = {66, 66},
                                         .color = kGreen,
                                         .onClick = OnMenu(m, [](MenuController& x) { x.touchWatchAd(); })});
    UIKit::Icon("icon", free->gameObject(), "Sprites/ui/icon_plus", 52, {});
    m->nodeFreeGem = free->gameObject();
    out.buttons["btnFreeGem"] = free->gameObject();

    Image* coin = UIKit::Panel("coinNode", b, {230, 66}, kInset, {110, -40});
    UIKit::Icon("icon", coin->gameObject(), "Sprites/ui/coin_icon", 62, {-95, 0});
    labels->coinText = UIKit::Label(coin->gameObject(), "textCoin", {18, 0}, {170, 60}, 40, "0", Color::white(), true);
    labels->coinText->wrap = false;
    m->coinNode = coin->gameObject();

    Image* cfg = UIKit::Panel("btnConfig", b, {104, 104}, Color::white(), {462, 0}, "Sprites/ui/icon_settings");
    cfg->preserveAspect = true;
    cfg->gameObject()->AddComponent<Button>()->onClick.AddListener(OnMenu(m, [](MenuController& x) { x.touchConfig(); }));
    m->btnConfig = cfg->gameObject();
    out.buttons["btnConfig"] = cfg->gameObject();
}

// Every tab stays in every view, so a player finds each where it always is
// and any view is one touch away; the bar's tabs are therefore not the
// controller's buttons to hide and tint.
void BuildTabBar(GameObject* root, MenuController* m, HomeScreen::Made& out) {
    Image* plate = UIKit::Panel("tabBar", root, {1080, kTabH}, kBar, {}, UIKit::kWhite);
    plate->rectTransform()->Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {1080, kTabH}, {0, kTabH / 2});
    GameObject* bar = plate->gameObject();
    struct T {
        const char* name;
        const char* icon;
        const char* caption;
        void (MenuController::*op)();
        Ref<GameObject> MenuController::*view;  // null: a panel over the view
    };
    const std::vector<T> tabs = {
        {"tabLevels", "Sprites/ui/icon_levels", "Levels", &MenuController::touchLevels, &MenuController::panelLevels},
        {"tabMini", "Sprites/ui/9811", "Games", &MenuController::touchMiniGames, &MenuController::panelMini},
        {"tabAchieve", "Sprites/ui/shop_tab_3", "Awards", &MenuController::touchAchieve, &MenuController::panelAchieve},
        {"tabShop", "Sprites/ui/icon_shop", "Store", &MenuController::touchShop, &MenuController::panelShop},
        {"tabChallenge", "Sprites/ui/icon_gift", "Daily", &MenuController::touchChallenge, nullptr},
        {"tabRankStage", "Sprites/ui/icon_rank", "Levels Top", &MenuController::touchRankStage,
         &MenuController::panelRankStage},
        {"tabRankSingle", "Sprites/ui/icon_rank", "Arcade Top", &MenuController::touchRankSingle,
         &MenuController::panelRankSingle},
    };
    auto* tabBar = bar->AddComponent<HomeTabBar>();
    for (const T& t : tabs) {
        auto op = t.op;
        HomeTabBar::Tab tab = Tab(bar, t.name, t.icon, t.caption, OnMenu(m, [op](MenuController& x) { (x.*op)(); }),
                                  t.view ? (m->*t.view).get() : nullptr);
        out.buttons[t.name] = tab.button.get();
        tabBar->tabs.push_back(tab);
    }
    tabBar->Refresh();
}

void BuildLevelView(GameObject* root, MenuController* m, HomeLabels* labels, const HomeScreen::Actions& a,
                    HomeScreen::Made& out) {
    GameObject* v = Stretched("panelLevels", root);
    out.levelView = v;
    m->panelLevels = v;
    out.chapterText = UIKit::Label(v, "chapterText", {0, kChapterY}, {900, 60}, 42, "", kSoft, true);
    labels->chapterText = out.chapterText;
    Image* pill = UIKit::Panel("levelBack", v, {450, 110}, kPanel, {-125, kStageY});
    pill->raycastTarget = false;
    out.levelText = UIKit::Label(pill->gameObject(), "levelText", {}, {430, 100}, 60, "", Color::white(), true);
    // Wide enough for every star of the table on one line ("180/180").
    Image* stars = UIKit::Panel("starsBack", v, {300, 110}, kPanel, {265, kStageY});
    stars->raycastTarget = false;
    UIKit::Icon("star", stars->gameObject(), "Sprites/ui/star", 70, {-105, 2});
    out.starNum = UIKit::Label(stars->gameObject(), "starNum", {36, 0}, {212, 100}, 42, "0/0", kGold, true);
    out.starNum->wrap = false;
    m->starNum = out.starNum;
    // The current level's board, over the machine's floor.
    RankLevelPanelView::Build(v, {0, kStripY});
    out.playButton = UIKit::MakeButton(v, {.name = "playButton",
                                           .pos = {0, kPlayY},
                                           .size = {600, 160},
                                           .caption = "PLAY",
                                           .color = kGreen,
                                           .onClick = a.play,
                                           .icon = "Sprites/ui/icon_play",
                                           .fontSize = 72})
                         ->gameObject();

    // The two score modes with their best scores and locks, at 0.6 of
    // their size so the row fits between Play and the tab bar.
    GameObject* single = UIKit::Node("singleModeButtons", v, {1000, 180}, {0, kSingleY - 15})->gameObject();
    out.singleModeButtons = single;
    for (auto [mode, x] : {std::pair{SingleMode::ARCADE, -250.0f}, std::pair{SingleMode::TIME, 250.0f}}) {
        HomeModeButtons::SingleButton b = HomeModeButtons::MakeSingleModeButton(single, {x, 0}, mode);
        b.root->transform.localScale = Vector3::one() * kSingleScale;
        b.root->name = mode == SingleMode::ARCADE ? "btnArcade" : "btnTimeAttack";
        out.modeButtons[static_cast<int>(mode)] = b.root;
    }
}

void BuildMiniView(GameObject* root, MenuController* m, HomeLabels* labels, HomeScreen::Made& out) {
    GameObject* v = Stretched("panelMini", root);
    out.miniView = v;
    m->panelMini = v;
    UIKit::Label(v, "title", {0, 380}, {900, 100}, 70, "Mini Games", Color::white(), true);
    GameObject* list = UIKit::Node("miniGameList", v, {1000, 940}, {0, -170})->gameObject();
    out.miniGameList = list;
    // Two columns of the mini-game buttons, each with its own state and count-down.
    const MiniGameMode games[] = {MiniGameMode::ROULETTE, MiniGameMode::DROP, MiniGameMode::PINBALL,
                                  MiniGameMode::SCRATCH, MiniGameMode::DUNK};
    // Even indexes go left and odd ones right, and the integer division i / 2 gives the row: index
    // 4 lands at (-250, -320). With 300-high buttons, three rows reach from 470 down to -470,
    // exactly the 940 height of the list, so a sixth game fits but a seventh would not.
    for (size_t i = 0; i < std::size(games); ++i) {
        const Vector2 pos{i % 2 == 0 ? -250.0f : 250.0f, 320.0f - 320.0f * static_cast<float>(i / 2)};
        HomeModeButtons::MiniButton b = HomeModeButtons::MakeMiniGameButton(list, pos, games[i]);
        b.root->name = "mini" + std::to_string(static_cast<int>(games[i]));
        out.modeButtons[static_cast<int>(games[i])] = b.root;
    }
    (void)labels;
}

void BuildAchieveView(GameObject* root, MenuController* m, HomeScreen::Made& out) {
    GameObject* v = Stretched("panelAchieve", root);
    m->panelAchieve = v;
    out.achieve = HomeAchievePanelView::Build(v);
    v->SetActive(false);
}

void BuildScreens(GameObject* root, MenuController* m) {
    // The store and the settings sit on a canvas of their own over the
    // home's bars, each with its own purse and way back.
    auto* over = RectTransform::Create("CanvasHomePanels", nullptr);
    over->gameObject()->AddComponent<Canvas>()->sortingOrder = kPanelsSorting;
    // The tab opens the store itself; its back button returns to the view under it.
    StoreLayerManagerView::View store = StoreLayerManagerView::Build(
        over->gameObject(), {.onClose = OnMenu(m, [](MenuController& x) { x.LeaveView(); })});
    store.root->SetActive(false);
    m->panelShop = store.root;
    // The settings open the profile itself, with rating the game and the
    // publisher's page beside its close.
    PanelSettingsView::Made settings = PanelSettingsView::Build(
        over->gameObject(), {.rate = OnMenu(m, [](MenuController& x) { x.ClickRate(); }),
                             .moreGames = OnMenu(m, [](MenuController& x) { x.ClickMoreGames(); })});
    settings.closeButton->GetComponent<Button>()->onClick.AddListener(
        OnMenu(m, [](MenuController& x) { x.LeaveView(); }));
    m->panelSettings = settings.root;
    m->panelRankStage =
        RankStagePanelView::Build(root, OnMenu(m, [](MenuController& x) { x.touchRankSingle(); })).view;
    m->panelRankSingle =
        RankPracticePanelView::Build(root, OnMenu(m, [](MenuController& x) { x.touchRankStage(); })).view;
    // Built for the social login, which the desktop has not: nothing opens it.
    FacebookRankLayerView::Build(over->gameObject());
}

// Opens over the current view: the daily challenges are a panel, not a view.
void BuildChallengePanel(GameObject* root, MenuController* m) { m->panelChallenge = ChallengePanelView::Build(root).root; }

void BuildPopups(GameObject* root, MenuController* m, HomeScreen::Made& out) {
    GameObject* box = nullptr;
    GameObject* soon = Modal(root, "panelComingSoon", {800, 560}, box);
    UIKit::Icon("icon", box, "Sprites/ui/icon_clock", 150, {0, 170});
    m->comingSoonTitle = UIKit::Label(box, "title", {0, 50}, {740, 100}, 66, "", Color::white(), true);
    UIKit::Label(box, "soon", {0, -50}, {740, 80}, 56, "Coming soon", kGold, true);
    UIKit::MakeButton(box, {.name = "closeButton", .pos = {0, -190}, .size = {360, 120}, .caption = "OK", .color = kGreen,
                            .onClick = OnMenu(m, [](MenuController& x) { x.CloseComingSoon(); })});
    m->panelComingSoon = soon;
    out.comingSoon = soon;

    // "Pass Level N to Unlock" with a way to the level to play.
    HomeModeButtons::Locked lp = HomeModeButtons::MakeLockedPanel(root);
    GameObject* locked = lp.root;
    m->lockedHint = lp.panel->textHint;
    // The hand points at the panel's way to the level to pass.
    m->imagePointer = lp.pointer;
    m->panelLocked = locked;
    out.locked = locked;
}

}  // namespace

HomeScreen::Made HomeScreen::Build(GameObject* canvas, const Actions& actions) {
    Made out;
    if (!GameNotificationsManager::instance) {
        GameObject* n = GameObject::Create("GameNotificationsManager");
        DontDestroyOnLoad(n);
        n->AddComponent<GameNotificationsManager>();
    }
    GameObject* root = Stretched("Home", canvas);
    out.root = root;
    // The views and bars are in place before the controller wakes.
    auto* m = root->AddComponent<MenuController>();
    out.menu = m;
    auto* labels = root->AddComponent<HomeLabels>();
    Image* shade = UIKit::Panel("shade", root, {0, 0}, {0, 0, 0, 0.4f}, {}, UIKit::kWhite);
    shade->rectTransform()->Stretch();
    shade->raycastTarget = false;

    GameObject* logo = Stretched("logoLayer", root);
    UIKit::Label(logo, "title", {0, kLogoY}, {1000, 220}, 170, "SWISH", kGold, true);
    UIKit::Label(logo, "subtitle", {0, kLogoY - 125}, {900, 70}, 46, "Flick. Score. Clear the stages.");
    m->logoLayer = logo;

    BuildLevelView(root, m, labels, actions, out);
    BuildMiniView(root, m, labels, out);
    BuildAchieveView(root, m, out);
    BuildScreens(root, m);

    GameObject* bars = Stretched("uiTopBottom", root);
    m->uiTopBottom = bars;
    BuildTopBar(bars, m, labels, out);
    BuildTabBar(bars, m, out);
    BuildChallengePanel(root, m);
    BuildPopups(root, m, out);
    // Money flies over everything, the "Received" message included.
    auto* flights = RectTransform::Create("CanvasHomeFlights", nullptr);
    flights->gameObject()->AddComponent<Canvas>()->sortingOrder = kFlightsSorting;
    m->panelOverlay = flights->gameObject();
    // Opened on the login answer when the server has a newer version.
    HomeModeButtons::Update update = HomeModeButtons::MakeUpdatePanel(root);
    m->panelUpdate = update.root;
    root->AddComponent<UpdateNotice>()->panel = update.root;

    // The list the player was on last time.
    const bool mini = PlayerPrefs::GetInt(Const::PREF_LAST_UI, 0) == static_cast<int>(MenuController::Status::MINI_GAMES);
    out.levelView->SetActive(!mini);
    out.miniView->SetActive(mini);
    return out;
}

}  // namespace swish
