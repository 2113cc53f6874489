// Registers the collectable templates with the rest of the content.
#include "app/AppCommands.h"
#include "content/CollectTemplates.h"

namespace swish {
namespace {
AppRegistrar reg([] {
    AppCommands::AddStartHook("content", [](Engine&, const AppOptions&) { CollectTemplates::RegisterAll(); });
});
}  // namespace
}  // namespace swish
