// The older modes' store scene ("BallScene") and the store preview
// ("--scene storePreview").
#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "content/StorePanel.h"

namespace swish {
void StartStoreApp(Engine&, const AppOptions&) {
    StorePanel::RegisterScenes();
}

}  // namespace swish
