// Sets the hooks between layers before anything else starts.
#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "app/LayerWiring.h"

namespace swish {
void StartWiringStartup(Engine&, const AppOptions&) {
    LayerWiring::Install();
}

}  // namespace swish
