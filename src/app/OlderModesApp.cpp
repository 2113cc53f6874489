// The older score modes' scenes ("--scene StartScene") and the scene map's
// second names.
#include "app/AppCommands.h"
#include "content/OlderModeScenes.h"
#include "menus/SceneMap.h"

namespace swish {
namespace {
AppRegistrar reg([] {
    AppCommands::AddStartHook("oldermodes", [](Engine&, const AppOptions&) {
        OlderModeScenes::Register();
        SceneMap::InstallAliases();
    });
});
}  // namespace
}  // namespace swish
