// Registers the collectable templates beside the shooting content, under
// the "content" start hook that --check-data runs too.
#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "content/CollectTemplates.h"

namespace swish {
void StartContentTemplates(Engine&, const AppOptions&) {
    CollectTemplates::RegisterAll();
}

}  // namespace swish
