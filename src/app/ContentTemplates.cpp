// Registers the collectable templates beside the shooting content, under
// the "content" start hook that --check-data runs too.
#include "app/AppCommands.h"
#include "content/CollectTemplates.h"

namespace swish {
namespace {
AppRegistrar reg([] {
    AppCommands::AddStartHook("content", [](Engine&, const AppOptions&) { CollectTemplates::RegisterAll(); });
});
}  // namespace
}  // namespace swish
