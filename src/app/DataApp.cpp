// The save's option: a save that cannot be used stops the game with exit
// code 3 unless --move-bad-save is given. (The start scene makes the save's
// process-wide object.)
#include "app/AppCommands.h"
#include "data/DBController.h"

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
        },
        -40);
});

}  // namespace
}  // namespace swish
