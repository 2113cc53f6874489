// The templates the data names (machines, balls, effects, dialogs,
// collectables) are registered under the "content" start hook, which
// --check-data runs too, so the check sees what a game run sees.
#include "app/AppCommands.h"
#include "content/CollectTemplates.h"
#include "content/ShootingSceneBuilder.h"

namespace swish {
namespace {
AppRegistrar reg([] {
    AppCommands::AddStartHook("content", [](Engine&, const AppOptions&) {
        ShootingSceneBuilder::RegisterTemplates();
        CollectTemplates::RegisterAll();
    }, -10);
});
}  // namespace
}  // namespace swish
