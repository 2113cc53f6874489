// The save and the records' start-up: the process-wide object with the
// database controller, the server clock and the profile controller, made
// before the first scene. A save that cannot be used stops the game with
// exit code 3 unless --move-bad-save is given.
#include "app/AppCommands.h"
#include "data/DBController.h"
#include "online/ProfileController.h"

namespace swish {
namespace {

AppRegistrar registerData([] {
    AppCommands::AddOption({"move-bad-save", "",
                            "move an unreadable or damaged save aside (kept under a dated name) and start a new one",
                            {}});
    AppCommands::AddStartHook(
        "data",
        [](Engine&, const AppOptions& o) {
            DBController::moveAsideBadSave = o.Has("move-bad-save");
            ProfileController::CreateProcessObjects();
        },
        -40);
});

}  // namespace
}  // namespace swish
