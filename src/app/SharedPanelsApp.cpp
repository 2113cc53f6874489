// The shared panels' templates ("ui_gift_panel", "ui_gift_item") and their
// preview scenes ("--scene sharedPanels", "--scene sharedGift").
#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "content/SharedPanelsPreview.h"

namespace swish {
void StartSharedPanelsApp(Engine&, const AppOptions&) {
    SharedPanelsPreview::Register();
}

}  // namespace swish
