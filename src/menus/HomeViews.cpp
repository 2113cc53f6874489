/*
 * Switches the home between its views: an opener calls hideAll, then shows what its view needs.
 * The status, where an opener records it, lets a touch see whether its view is already open and
 * tells LeaveView where back should lead. Two more memories serve the way back: screenOpenedFrom_
 * for the view under the store or the settings, and the PREF_LAST_UI preference for the list to
 * fall back on, levels or mini games. The challenge, update and login panels open on top without a
 * switch.
 */
#include "menus/HomeViews.h"

#include "ads/EventController.h"
#include "foundation/Const.h"
#include "foundation/NotificationCenter.h"
#include "menus/PanelSettings.h"
#include "menus/SoundController.h"
#include "menus/StoreLayerManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ui/Image.h"

namespace swish {

namespace {
const Color kSelected{0.5f, 0.5f, 0.5f, 1};
const Color kUnselected{1, 1, 1, 1};

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

// The button's own picture, or with inside the first picture below it.
Image* TintTarget(GameObject* button, bool inside) {
    if (!button) return nullptr;
    if (inside) {
        // The search can also return the button's own picture, which is skipped. With no picture
        // below it, the button's own is used after all.
        for (Image* img : button->GetComponentsInChildren<Image>(true))
            if (img->gameObject() != button) return img;
    }
    return button->GetComponent<Image>();
}

void Tint(const Ref<GameObject>& button, bool inside, const Color& c) {
    if (Image* img = TintTarget(button.get(), inside)) img->color = c;
}

void Report(const std::string& view) { EventController::openUI(view); }

void PlayButtonSound() {
    if (SoundController* s = SoundController::instance.get()) s->playButton();
}
}  // namespace

void HomeViews::hideAll() {
    LogLine() << "MenuController.hideAll";
    // Buttons in this list come back only when the next view shows them again, as openLevels does
    // for btnPractice. btnAchieve and btnConfig are not in it and only lose their tint below.
    for (const Ref<GameObject>* o :
         {&v_.mainSingle, &v_.logoLayer, &v_.btnPractice, &v_.panelLevels, &v_.btnStages, &v_.btnFunky, &v_.panelMini,
          &v_.panelMulti, &v_.panelShop, &v_.btnShop, &v_.panelAchieve, &v_.panelChallenge, &v_.btnChallenge,
          &v_.btnVsChallenge, &v_.panelSettings, &v_.panelVsRecords, &v_.panelRankSingle, &v_.panelRankStage,
          &v_.panelRankVs, &v_.panelVsChallenge, &v_.panelRankFunky, &v_.btnRankSingle, &v_.btnRankStage,
          &v_.btnRankVs})
        Show(*o, false);
    Tint(v_.btnAchieve, false, kUnselected);
    Tint(v_.btnChallenge, false, kUnselected);
    Tint(v_.btnConfig, false, kUnselected);
    Tint(v_.btnRankSingle, true, kUnselected);
    Tint(v_.btnRankStage, true, kUnselected);
    Tint(v_.btnRankFunky, true, kUnselected);
    Tint(v_.btnRankVs, true, kUnselected);
    Show(v_.gemNode, true);
    Show(v_.coinNode, false);
}

void HomeViews::touchAchieve() {
    // A second touch on the open tab only sounds: no rebuild and no second report.
    if (v_.status != Status::ACHIEVE) {
        hideAll();
        Show(v_.panelAchieve, true);
        Tint(v_.btnAchieve, false, kSelected);
        v_.status = Status::ACHIEVE;
        Report("achieve");
    }
    PlayButtonSound();
}

void HomeViews::touchShop() {
    if (v_.status != Status::SHOP) {
        // Store and settings can be opened from each other, and neither may overwrite the view
        // beneath. From ACHIEVE to the store and on to the settings, screenOpenedFrom_ stays
        // ACHIEVE, and back returns there.
        if (v_.status != Status::CONFIG) screenOpenedFrom_ = v_.status;
        hideAll();
        // Every opening starts on the store's first tab.
        if (auto* store = v_.panelShop ? v_.panelShop->GetComponent<StoreLayerManager>() : nullptr)
            store->InitTypes({DressType::BALL, DressType::MACHINE});
        Show(v_.panelShop, true);
        Show(v_.btnShop, false);
        v_.status = Status::SHOP;
        Report("shop");
    }
    PlayButtonSound();
}

void HomeViews::touchConfig() {
    if (v_.status != Status::CONFIG) {
        // The same rule from the other side: coming from the store keeps the view noted when the
        // store opened.
        if (v_.status != Status::SHOP) screenOpenedFrom_ = v_.status;
        hideAll();
        Show(v_.panelSettings, true);
        Tint(v_.btnConfig, false, kSelected);
        v_.status = Status::CONFIG;
        Report("config");
    }
    PlayButtonSound();
}

void HomeViews::touchRankSingle() {
    if (v_.status != Status::RANK_SINGLE) {
        hideAll();
        Show(v_.panelRankSingle, true);
        Tint(v_.btnRankSingle, true, kSelected);
        v_.status = Status::RANK_SINGLE;
        Report("rank_single");
    }
    PlayButtonSound();
}

void HomeViews::touchRankStage() {
    if (v_.status == Status::RANK_STAGE) {
        // This tab toggles: touched while its ranking is open, it returns to the levels.
        openLevels();
    } else {
        hideAll();
        Show(v_.panelRankStage, true);
        Tint(v_.btnRankStage, true, kSelected);
        v_.status = Status::RANK_STAGE;
        Report("rank_stage");
    }
    PlayButtonSound();
}

void HomeViews::touchRankVs() {
    if (v_.status != Status::RANK_MULTI) {
        hideAll();
        Show(v_.panelRankVs, true);
        Tint(v_.btnRankVs, true, kSelected);
        v_.status = Status::RANK_MULTI;
        Report("rank_vs");
    }
    PlayButtonSound();
}

void HomeViews::touchRankFunky() {
    hideAll();
    Show(v_.panelRankFunky, true);
    Tint(v_.btnRankFunky, false, kSelected);
    Report("rank_funky");
    PlayButtonSound();
}

void HomeViews::touchLevels() {
    Report("levels");
    openLevels();
    PlayButtonSound();
}

void HomeViews::touchMiniGames() {
    Report("mini");
    openMiniGames();
    PlayButtonSound();
}

void HomeViews::touchChallenge() {
    openChallenge();
    PlayButtonSound();
}

void HomeViews::touchVsChallenge() {
    openVsChallenge();
    Report("vs_challenge");
    PlayButtonSound();
}

void HomeViews::touchUpdate() {
    Show(v_.panelUpdate, true);
    PlayButtonSound();
}

void HomeViews::touchMulti() {
    Report("multi");
    PlayButtonSound();
}

void HomeViews::touchPlayWithFriends() {
    Report("playwithfriends");
    PlayButtonSound();
}

void HomeViews::CloseMatchPanel() { Show(v_.uiTopBottom, true); }
void HomeViews::ShowFbLoginPanel() { Show(v_.panelFbLogin, true); }
void HomeViews::ShowFbLogoutPanel() { Show(v_.panelFbLogout, true); }

void HomeViews::openLevels() {
    hideAll();
    Show(v_.panelLevels, true);
    Show(v_.logoLayer, true);
    Show(v_.btnPractice, true);
    Show(v_.btnRankStage, true);
    Show(v_.btnChallenge, true);
    v_.status = Status::LEVELS;
    // Remembered so that LeaveView can come back to this list; openMiniGames stores its own status
    // in the same place.
    PlayerPrefs::SetInt(Const::PREF_LAST_UI, static_cast<int>(Status::LEVELS));
    // Sent last, when the panel is active and the status set, so listeners find the levels view in
    // place.
    NotificationCenter::getInstance().Notify(NotificationCenter::HOME_ENTER_STAGE);
}

void HomeViews::openMiniGames() {
    hideAll();
    v_.status = Status::MINI_GAMES;
    PlayerPrefs::SetInt(Const::PREF_LAST_UI, static_cast<int>(Status::MINI_GAMES));
    Show(v_.panelMini, true);
    Show(v_.logoLayer, true);
    Show(v_.btnShop, true);
    Show(v_.btnChallenge, true);
}

// Opens over the current view and leaves status alone, so closing the panel uncovers that view
// unchanged.
void HomeViews::openChallenge() { Show(v_.panelChallenge, true); }
void HomeViews::openVsChallenge() { Show(v_.panelVsChallenge, true); }

bool HomeViews::LeaveView() {
    // Comes before any switch, because hideAll deactivates the settings panel and the
    // activeInHierarchy test would then skip Close.
    if (v_.status == Status::CONFIG)
        // The profile goes to the server when it changed.
        if (auto* s = v_.panelSettings ? v_.panelSettings->GetComponent<PanelSettings>() : nullptr)
            if (v_.panelSettings->activeInHierarchy()) s->Close();
    if (v_.status == Status::CONFIG || v_.status == Status::SHOP) {
        // The store and the settings cover the view they were opened from: back to it.
        switch (screenOpenedFrom_) {
            // The status still says CONFIG or SHOP here, so the touch does a full switch, its
            // sound and report included.
            case Status::ACHIEVE: touchAchieve(); return true;
            case Status::RANK_SINGLE: touchRankSingle(); return true;
            case Status::RANK_STAGE: touchRankStage(); return true;
            case Status::RANK_MULTI: touchRankVs(); return true;
            default: break;
        }
    }
    switch (v_.status) {
        case Status::CONFIG:
        case Status::ACHIEVE:
        case Status::SHOP:
        case Status::RANK_SINGLE:
        case Status::RANK_STAGE:
        case Status::RANK_MULTI:
            // With nothing stored, the 0 does not match and the levels open. A stored 13, the code
            // of MINI_GAMES, brings back the mini games.
            if (PlayerPrefs::GetInt(Const::PREF_LAST_UI, 0) == static_cast<int>(Status::MINI_GAMES)) openMiniGames();
            else openLevels();
            return true;
        // On a list or MAIN there is nothing to leave, and false tells the back key that the press
        // went unused.
        default: return false;
    }
}

}  // namespace swish
