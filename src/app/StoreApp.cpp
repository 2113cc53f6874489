// The older modes' store scene ("BallScene") and the store preview
// ("--scene storePreview").
#include "app/AppCommands.h"
#include "content/StorePanel.h"

namespace swish {
namespace {
AppRegistrar reg([] {
    AppCommands::AddStartHook("store", [](Engine&, const AppOptions&) { StorePanel::RegisterScenes(); });
});
}  // namespace
}  // namespace swish
