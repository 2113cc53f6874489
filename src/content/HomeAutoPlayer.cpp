#include "content/HomeAutoPlayer.h"

#include "content/LevelAutoPlayer.h"
#include "menus/MenuController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/UITest.h"

namespace swish {

bool HomeAutoPlayer::walkRoute = false;
std::vector<std::string> HomeAutoPlayer::viewsOpened;

namespace {
bool walked = false;  // the route is walked once per run, not on every return home
// These values outlive any scene, so they are put back together here; leaving walked set would
// suppress the route in the next run.
ProcessStateRegistrar resetHomeBot([] {
    HomeAutoPlayer::walkRoute = false;
    HomeAutoPlayer::viewsOpened.clear();
    walked = false;
});

const char* ViewName(MenuController::Status s) {
    using S = MenuController::Status;
    switch (s) {
        case S::ACHIEVE: return "achieve";
        case S::SHOP: return "shop";
        case S::CONFIG: return "config";
        case S::RANK_SINGLE: return "rank_single";
        case S::RANK_STAGE: return "rank_stage";
        case S::LEVELS: return "levels";
        case S::MINI_GAMES: return "mini";
        case S::RANK_MULTI: return "rank_vs";
        default: return "main";
    }
}

bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
}  // namespace

const std::vector<std::string>& HomeAutoPlayer::Route() {
    // Each button is on screen in the view the one before it opens.
    // The store and the settings cover the bar: their back and close lead out.
    static const std::vector<std::string> route = {"tabMini",   "tabShop",   "back",         "tabAchieve",
                                                   "btnConfig", "close",     "tabLevels",    "tabRankStage",
                                                   "toRankSingle", "tabLevels"};
    return route;
}

void HomeAutoPlayer::Start() {
    walking_ = walkRoute && !walked;
    // Keeps the level bot off the home during the walk; Finish has to release it again.
    if (walking_) LevelAutoPlayer::holdHome = true;
    at_ = Time::unscaledTime() + thinkSeconds;
}

// Only this sets walked, so a route cut short is still due at the next Start.
void HomeAutoPlayer::Finish() {
    walking_ = false;
    walked = true;
    LevelAutoPlayer::holdHome = false;
}

void HomeAutoPlayer::Update() {
    if (!Shown(homeUI)) return;
    const double now = Time::unscaledTime();
    if (now < at_) return;
    at_ = now + thinkSeconds;
    GameObject* home = homeUI.get();
    if (!walking_) {
        // The level bot presses Play: bring the level view up when it is not.
        if (playButton && !playButton->activeInHierarchy())
            if (GameObject* b = home->FindInDescendants("tabLevels")) UITest::Click(b);
        return;
    }
    const auto& route = Route();
    if (step_ >= route.size()) {
        Finish();
        return;
    }
    MenuController* m = MenuController::instance.get();
    GameObject* b = home->FindInDescendants(route[step_]);
    // The screens opened over the home.
    for (GameObject* screen : {m ? m->panelShop.get() : nullptr, m ? m->panelSettings.get() : nullptr})
        if (!b && screen && screen->activeInHierarchy()) b = screen->FindInDescendants(route[step_]);
    if (b && UITest::Click(b)) {
        const char* view = m ? ViewName(m->status) : "main";
        viewsOpened.push_back(view);
        LogLine() << "HomeAutoPlayer opened " << view;
        ++step_;
        misses_ = 0;
        return;
    }
    LogLine() << "HomeAutoPlayer press missed " << route[step_];
    if (++misses_ >= 3) {
        ++step_;
        misses_ = 0;
    }
}

}  // namespace swish
