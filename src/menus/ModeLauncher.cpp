/*
 * Takes a mode code from a button press to a loaded scene. A start first passes the lock, a mini
 * game then passes the availability check, and LoadOrComingSoon finally looks for the scene. The
 * player is told of a refusal by the locked panel, a message or the coming-soon card, depending on
 * the step that stopped it. Both pointers may be null, and each use of them allows for that.
 */
#include "menus/ModeLauncher.h"

#include "foundation/GenericDictionary.h"
#include "foundation/MiniGameMode.h"
#include "foundation/NotificationCenter.h"
#include "foundation/SingleMode.h"
#include "menus/MiniGameAvailability.h"
#include "menus/ModeEntryRefs.h"
#include "menus/ModeLocks.h"
#include "menus/SoundController.h"
#include "menus/UIController.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {
// Used for the log only; a code that no case names is written as its number.
std::string MiniGameName(int mode) {
    switch (static_cast<MiniGameMode>(mode)) {
        case MiniGameMode::DUNK: return "DUNK";
        case MiniGameMode::DROP: return "DROP";
        case MiniGameMode::PINBALL: return "PINBALL";
        case MiniGameMode::ROULETTE: return "ROULETTE";
        case MiniGameMode::SCRATCH: return "SCRATCH";
    }
    return std::to_string(mode);
}

std::string MiniGameTitle(int mode) {
    switch (static_cast<MiniGameMode>(mode)) {
        case MiniGameMode::DROP: return "Drop Ball";
        case MiniGameMode::PINBALL: return "Pinball";
        case MiniGameMode::ROULETTE: return "Lucky Shot";
        case MiniGameMode::SCRATCH: return "Scratch";
        case MiniGameMode::DUNK: return "Dunk";
    }
    return "This game";
}

// With no UI controller up the text goes to the log, so a refused start still leaves a trace.
void Message(const std::string& text) {
    if (UIController* ui = UIController::instance.get()) ui->ShowMsgDialog(text, 0);
    else LogLine() << "MenuController message " << text;
}
}  // namespace

// With a home this is more than a test: CheckLocked also opens the locked panel, so call it once
// per press.
bool ModeLauncher::Locked(int mode) { return locks_ ? locks_->CheckLocked(mode) : ModeLocks::isModeLocked(mode); }

void ModeLauncher::LoadOrComingSoon(const std::string& scene, const std::string& what) {
    if (SceneManager::Exists(scene)) {
        SceneManager::Load(scene);
        return;
    }
    if (card_) ShowComingSoon(what);
    else LogLine() << "MenuController no scene " << scene;
}

void ModeLauncher::ShowComingSoon(const std::string& what) {
    if (!card_) return;
    // The title is set before the panel is activated, so the card does not come up with the name
    // from an earlier call.
    if (card_->comingSoonTitle) card_->comingSoonTitle->text = what;
    if (GameObject* g = card_->panelComingSoon.get()) g->SetActive(true);
    LogLine() << "MenuController.ShowComingSoon " << what;
}

void ModeLauncher::CloseComingSoon() {
    if (!card_) return;
    if (GameObject* g = card_->panelComingSoon.get()) g->SetActive(false);
}

void ModeLauncher::StartSingleMode(int mode) {
    if (Locked(mode)) return;
    const char* scene = nullptr;
    if (mode == static_cast<int>(SingleMode::ARCADE)) scene = "gameArcade";
    else if (mode == static_cast<int>(SingleMode::TIME)) scene = "gameTimeAttack";
    // A mode that is unlocked but is neither ARCADE nor TIME ends here, with no notice sent and no
    // card shown.
    if (!scene) return;
    GenericDictionary bag;
    bag.Add("mode", SingleModeName(static_cast<SingleMode>(mode)));
    // The notice goes out before the scene is looked up, so listeners also get it when the
    // coming-soon card is shown instead. It tells that the mode was asked for, not that it
    // started.
    NotificationCenter::getInstance().Notify(NotificationCenter::HOME_ENTER_SINGLE, bag);
    LoadOrComingSoon(scene, mode == static_cast<int>(SingleMode::ARCADE) ? "Arcade" : "Time Attack");
}

void ModeLauncher::StartMiniGame(int mode, const MiniGameAvailability& check) {
    // The lock comes before the availability check, so a locked player sees the stage limit and
    // not a network message.
    if (Locked(mode)) return;
    const int st = check.CouldStatus(mode);
    LogLine() << "MenuController.StartMiniGame " << MiniGameName(mode) << " status "
              << MiniGameAvailability::StatusName(st);
    switch (st) {
        case MiniGameAvailability::COULD_NET:
        case MiniGameAvailability::COULD_QUERY: Message("Server unreachable, please check your network"); return;
        case MiniGameAvailability::COULD_NOT_OPEN: Message("Not open yet"); return;
        // COULD_AD loads the scene just as COULD_OK does. A mode other than PINBALL and DROP does
        // nothing here: ROULETTE, for one, gets COULD_OK from the base check but starts through
        // touchLuckyshot.
        case MiniGameAvailability::COULD_OK:
        case MiniGameAvailability::COULD_AD:
            if (mode == static_cast<int>(MiniGameMode::PINBALL)) LoadOrComingSoon("gamePinball", MiniGameTitle(mode));
            else if (mode == static_cast<int>(MiniGameMode::DROP)) LoadOrComingSoon("gameDropball", MiniGameTitle(mode));
            return;
        default: return;
    }
}

void ModeLauncher::touchLuckyshot() { LoadOrComingSoon("gameLuckyshot", "Lucky Shot"); }

void ModeLauncher::touchTestBtn() {
    LoadOrComingSoon("gameLuckyShot", "Lucky Shot");
    if (SoundController* s = SoundController::instance.get()) s->playButton();
}

}  // namespace swish
