// The older modes' store scene ("BallScene") and the store preview
// ("--scene storePreview").
#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "content/StoreLayerManagerView.h"

namespace swish {
void StartStoreApp(Engine&, const AppOptions&) {
    StoreLayerManagerView::RegisterScenes();
}

}  // namespace swish
