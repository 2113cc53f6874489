// Sets the hooks between layers before anything else starts.
#include "app/AppCommands.h"
#include "app/LayerWiring.h"

namespace swish {
namespace {

AppRegistrar registerWiring([] {
    AppCommands::AddStartHook("wiring", [](Engine&, const AppOptions&) { LayerWiring::Install(); }, -100);
});

}  // namespace
}  // namespace swish
