// The older score modes' scenes ("--scene StartScene"), the scene map's
// second names and the preview of the home's mode buttons ("--scene homeButtons").
#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "content/HomeButtonsPreview.h"
#include "content/OlderModeScenes.h"
#include "menus/SceneMap.h"

namespace swish {
void StartOlderModesApp(Engine&, const AppOptions&) {
    OlderModeScenes::Register();
    SceneMap::InstallAliases();
    HomeButtonsPreview::Register();
}

}  // namespace swish
