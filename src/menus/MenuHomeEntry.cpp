/*
 * Passes the mode buttons' requests on to the home, turning the enum modes into the plain ints it
 * takes.
 */
#include "menus/MenuHomeEntry.h"

#include "menus/MenuController.h"

namespace swish {

void MenuHomeEntry::StartSingleMode(SingleMode mode) { MenuController::StartSingleMode(static_cast<int>(mode)); }

void MenuHomeEntry::StartMiniGame(MiniGameMode mode) {
    // Roulette must branch off before StartMiniGame, which applies the lock and availability check
    // and has no scene for it.
    if (mode == MiniGameMode::ROULETTE) {
        if (MenuController* m = MenuController::instance.get()) m->touchLuckyshot();
        return;
    }
    MenuController::StartMiniGame(static_cast<int>(mode));
}

void MenuHomeEntry::ShowLockedPanel(int levelLimit) {
    if (MenuController* m = MenuController::instance.get()) m->ShowLockedLevel(levelLimit);
}

void MenuHomeEntry::ShowImagePointer() {
    if (MenuController* m = MenuController::instance.get()) m->ShowImagePointer();
}

}  // namespace swish
