/*
 * Starts one routine that waits until a profile controller exists and reports a login, then hands
 * the panel and this build's version to PanelUpdate.
 */
#include "menus/UpdateNotice.h"

#include "menus/PanelUpdate.h"
#include "online/ProfileController.h"
#include "platform/engine/Device.h"
#include "platform/engine/Routine.h"

namespace swish {

void UpdateNotice::Start() { StartRoutine(WaitForLogin()); }

Routine UpdateNotice::WaitForLogin() {
    co_await WaitUntil([] { return ProfileController::instance && ProfileController::instance->isLoggedIn(); });
    PanelUpdate::ShowIfNeeded(panel.get(), Device::appVersion());
}

}  // namespace swish
