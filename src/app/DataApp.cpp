// The save's option: a save that cannot be used stops the game with exit
// code 3 unless --move-bad-save is given. (The start scene makes the save's
// process-wide object.)
#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "data/DBController.h"

namespace swish {
void RegisterDataApp() {
    AppCommands::AddOption({"move-bad-save", "",
                            "move an unreadable or damaged save aside (kept under a dated name) and start a new one",
                            {}});
}

void StartDataApp(Engine&, const AppOptions& o) {
    DBController::moveAsideBadSave = o.Has("move-bad-save");
}

}  // namespace swish
