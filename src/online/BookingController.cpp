#include "online/BookingController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessState.h"

namespace swish {

Ref<BookingController> BookingController::instance;

namespace {
ProcessStateRegistrar resetInstance([] { BookingController::instance.reset(); });
}

void BookingController::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void BookingController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

bool BookingController::TryReportLevel() { return false; }

}  // namespace swish
