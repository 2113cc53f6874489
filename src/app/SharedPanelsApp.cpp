// The shared panels' templates ("ui_gift_panel", "ui_gift_item") and their
// preview scenes ("--scene sharedPanels", "--scene sharedGift").
#include "app/AppCommands.h"
#include "content/SharedPanelsPreview.h"

namespace swish {
namespace {
AppRegistrar reg([] {
    AppCommands::AddStartHook("sharedpanels", [](Engine&, const AppOptions&) { SharedPanelsPreview::Register(); });
});
}  // namespace
}  // namespace swish
